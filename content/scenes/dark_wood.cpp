#include "content/scenes/dark_wood.hpp"

#include <string>

#include "content/scenes/level_kit.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "game/atmosphere/atmo_xfade.hpp"

namespace content {

namespace {

// The wood's middle lies this far behind the stand, and its trees within wood_radius of it, so
// the stand is well inside with trees at its back and on either hand; a lane ahead stays open.
constexpr float behind_stand = 9;   // metres
constexpr float wood_radius = 24;   // metres
constexpr int wood_trees = 90;
constexpr float lane_width = 6;     // metres of open ground either side of the stand's lane
constexpr float trigger_height = 60; // metres: the volume reaches well over the slopes it covers

// Inside the wood: the sky seen through the crowns, the light under them, and a dim green haze.
constexpr glm::vec4 sky_under_crowns{0.3f, 0.36f, 0.32f, 1};
constexpr glm::vec3 light_under_crowns{0.45f, 0.55f, 0.45f};  // times the sun's colour
constexpr float intensity_under_crowns = 0.35f;               // times the sun's intensity
constexpr glm::vec4 haze_under_crowns{0.09f, 0.12f, 0.09f, 1};
constexpr float haze_density = 0.009f;  // per metre: a stag 80 m off still shows through it

}  // namespace

game::AtmoXfade& add_dark_wood(const LevelSite& site, const Stand& stand, unsigned seed) {
    engine::Scene& scene = *site.scene;
    const glm::vec2 middle = towards(stand.at, stand.yaw + 180, behind_stand);
    engine::SceneObject& wood = scene.create("DarkWood");
    wood.transform().set_position(site.on_ground(middle.x, middle.y));
    scatter_scenery(site,
                    {.kind = art::Scenery::conifer, .count = wood_trees, .centre = middle, .inner = 0,
                     .outer = wood_radius, .seed = seed, .min_scale = 1.3f, .max_scale = 2.0f,
                     .keep_clear = lane_width},
                    {stand.at, towards(stand.at, stand.yaw, lane_width), towards(stand.at, stand.yaw, 2 * lane_width),
                     towards(stand.at, stand.yaw, 3 * lane_width)},
                    &wood);

    auto& volume = wood.add_component<engine::BoxCollider>();
    volume.set_size({2 * wood_radius, trigger_height, 2 * wood_radius});
    volume.set_trigger(true);

    auto& fade = wood.add_component<game::AtmoXfade>();
    engine::RenderSettings& settings = engine::RenderSettings::of(scene.runtime());
    fade.skyMat = settings.sky;
    fade.skyBright = settings.sky ? settings.sky->colors.get("_Tint", glm::vec4(1)) : glm::vec4(1);
    fade.skyDark = sky_under_crowns;
    engine::Light& sun = *site.sun->get_component<engine::Light>();
    fade.dirLight = sun;
    fade.lightBright = sun.color;
    fade.lightDark = glm::vec4(glm::vec3(sun.color) * light_under_crowns, 1);
    fade.maxLightIntensity = sun.intensity;
    fade.minLightIntensity = sun.intensity * intensity_under_crowns;
    fade.useRenderFog = true;
    fade.fogBright = settings.fog_color;
    fade.fogDark = haze_under_crowns;
    fade.minFog = settings.fog_density;
    fade.maxFog = haze_density;
    return fade;
}

}  // namespace content
