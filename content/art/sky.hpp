// The look of the sky and the light of a level, as plain data: day, night and
// snow. A level scene applies one to the runtime's render settings and its sun.
//
// The sky material uses the "Skybox/Gradient" shader with the colours
// "_TopColor" (zenith) and "_HorizonColor", the vectors "_SunDirection" (unit,
// the way the light travels) and "_SunColor", and a white "_Tint" that the
// atmosphere triggers fade.
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Light;
class Material;
struct RenderSettings;
}  // namespace engine

namespace content::art {

struct SkyLook {
    glm::vec3 top;             // colour overhead, RGB 0..1
    glm::vec3 horizon;         // colour at the horizon
    glm::vec3 sun_direction;   // unit vector the sunlight (or moonlight) travels along, pointing down
    glm::vec3 sun_color;       // RGB 0..1
    float sun_intensity;       // about 1 for daylight
    glm::vec3 ambient;         // light added to every surface, RGB 0..1
    glm::vec3 fog_color;       // usually close to the horizon colour
    float fog_density;         // per metre, exponential squared; 0.004 is a clear day
};

// A clear summer day.
const SkyLook& day_sky();
// Moonlit: dark blue, dim cold light, fog that hides the far trees.
const SkyLook& night_sky();
// An overcast snowy day: white-grey sky, soft light, thick pale fog.
const SkyLook& snow_sky();

// A new sky material for `look`.
std::shared_ptr<engine::Material> make_sky_material(const SkyLook& look);
// Sets ambient, fog and a sky material for `look`, and turns `sun` (when given) along its light.
void apply_sky(const SkyLook& look, engine::RenderSettings& settings, engine::Light* sun = nullptr);

}  // namespace content::art
