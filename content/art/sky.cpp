/*
 * Turns three fixed looks into render state. Each look is a function-local static, built on the
 * first call and returned by const reference, so callers share one instance. apply_sky writes
 * ambient, fog and a new sky material into the settings, then gives the sun the same colour,
 * strength and direction that the material received, so sky and light agree.
 */
#include "content/art/sky.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/world/light.hpp"
#include "engine/world/material.hpp"
#include "engine/world/render_settings.hpp"
#include "engine/world/shader.hpp"

namespace content::art {

const SkyLook& day_sky() {
    // Normalised because the material and look_at take the direction as it stands; the literals
    // only need the right proportions, here a length of about 0.997.
    static const SkyLook look{.top = {0.24f, 0.47f, 0.82f},
                              .horizon = {0.72f, 0.83f, 0.93f},
                              .sun_direction = glm::normalize(glm::vec3(-0.45f, -0.7f, 0.55f)),
                              .sun_color = {1.0f, 0.96f, 0.86f},
                              .sun_intensity = 1.05f,
                              .ambient = {0.36f, 0.39f, 0.43f},
                              .fog_color = {0.7f, 0.8f, 0.9f},
                              .fog_density = 0.0035f};
    return look;
}

const SkyLook& night_sky() {
    static const SkyLook look{.top = {0.01f, 0.02f, 0.06f},
                              .horizon = {0.06f, 0.09f, 0.17f},
                              .sun_direction = glm::normalize(glm::vec3(0.3f, -0.8f, -0.5f)),
                              .sun_color = {0.55f, 0.65f, 0.9f},
                              .sun_intensity = 0.35f,
                              .ambient = {0.08f, 0.1f, 0.16f},
                              .fog_color = {0.05f, 0.07f, 0.12f},
                              .fog_density = 0.009f};
    return look;
}

const SkyLook& snow_sky() {
    static const SkyLook look{.top = {0.62f, 0.67f, 0.74f},
                              .horizon = {0.86f, 0.88f, 0.91f},
                              .sun_direction = glm::normalize(glm::vec3(-0.2f, -0.6f, 0.75f)),
                              .sun_color = {0.95f, 0.96f, 1.0f},
                              .sun_intensity = 0.75f,
                              .ambient = {0.5f, 0.53f, 0.58f},
                              .fog_color = {0.85f, 0.87f, 0.9f},
                              .fog_density = 0.012f};
    return look;
}

std::shared_ptr<engine::Material> make_sky_material(const SkyLook& look) {
    auto sky = std::make_shared<engine::Material>(engine::Shader::find(engine::Shader::sky_gradient), "Sky");
    sky->colors.set("_TopColor", glm::vec4(look.top, 1));
    sky->colors.set("_HorizonColor", glm::vec4(look.horizon, 1));
    // Colour and intensity go in as one product, while the light gets them apart. By day red is
    // 1.0 × 1.05 = 1.05, so a component may pass 1.
    sky->colors.set("_SunColor", glm::vec4(look.sun_color * look.sun_intensity, 1));
    sky->colors.set("_Tint", glm::vec4(1));
    // w is 0 because this is a direction, not a point.
    sky->vectors.set("_SunDirection", glm::vec4(look.sun_direction, 0));
    return sky;
}

void apply_sky(const SkyLook& look, engine::RenderSettings& settings, engine::Light* sun) {
    settings.ambient_light = glm::vec4(look.ambient, 1);
    // A density of zero switches fog off altogether.
    settings.fog = look.fog_density > 0;
    settings.fog_color = glm::vec4(look.fog_color, 1);
    settings.fog_density = look.fog_density;
    // A new material each time, so a tint faded on the previous one does not carry over.
    settings.sky = make_sky_material(look);
    if (!sun) return;
    sun->color = glm::vec4(look.sun_color, 1);
    sun->intensity = look.sun_intensity;
    engine::Transform& t = sun->transform();
    // look_at takes a point, so the target lies one unit along the light from the sun's own
    // position.
    t.look_at(t.position() + look.sun_direction);
}

}  // namespace content::art
