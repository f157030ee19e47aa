#include "game/level/level_staging.hpp"

#include <glm/glm.hpp>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/world/render_settings.hpp"
#include "game/player/look_base.hpp"

namespace game {

namespace {
constexpr glm::vec4 night_ambient{0.074f, 0.073f, 0.073f, 1.0f};
constexpr glm::vec4 day_ambient{0.64f, 0.665f, 0.687f, 1.0f};
}  // namespace

void light_scene(engine::Runtime& runtime, Preset preset, const std::shared_ptr<engine::Material>& sky,
                 engine::SceneObject* mainlight, bool switches_fog) {
    if (preset == Preset::unchanged) return;
    const bool night = preset == Preset::night;
    engine::RenderSettings& settings = engine::RenderSettings::of(runtime);
    if (sky) settings.sky = sky;
    settings.ambient_light = night ? night_ambient : day_ambient;
    if (mainlight) mainlight->set_active(!night);
    if (switches_fog) settings.fog = !night;
}

void stand_at(engine::SceneObject& player, const engine::SceneObject& station) {
    engine::Transform& rig = player.transform();
    rig.set_position(station.transform().position());
    rig.set_rotation(station.transform().rotation());
    // A look that has started turns from the rest orientation it took then, which would turn the
    // rig back on its first frame; it turns from the new one instead.
    if (auto* look = player.get_component<LookBase>(); look && look->started())
        look->originalRotation = rig.local_rotation();
}

}  // namespace game
