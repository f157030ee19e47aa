/*
 * Builds one scene object holding a disabled camera and audio listener, the action camera
 * component, its four presets and HowTo. The presets live on that same object and are also listed
 * in ActionPresets.
 */
#include "content/prefabs/action_camera.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/camera.hpp"
#include "game/ballistics/action_presets.hpp"
#include "game/ballistics/as_action_camera.hpp"
#include "game/ballistics/how_to.hpp"
#include "game/ballistics/layers.hpp"

namespace content {

namespace {

constexpr float action_field_of_view = 50;  // degrees: a little closer than the player's eye

template <class Preset>
void add_preset(engine::SceneObject& object, game::AS_ActionCamera& camera) {
    camera.ActionPresets.emplace_back(object.add_component<Preset>());
}

}  // namespace

game::AS_ActionCamera& add_action_camera(engine::Scene& scene) {
    engine::SceneObject& object = scene.create("ActionCamera");
    object.tag = "MainCamera";
    auto& lens = object.add_component<engine::Camera>();
    lens.field_of_view = action_field_of_view;
    lens.near_plane = 0.1f;
    // Clears the single bit numbered weapon_view, so this camera draws every layer except that
    // one.
    lens.culling_mask = engine::all_layers & ~(1u << game::layers::weapon_view);
    // The lens and the listener are each disabled separately; the object's other components stay
    // as created.
    lens.set_enabled(false);
    object.add_component<engine::AudioListener>().set_enabled(false);

    auto& camera = object.add_component<game::AS_ActionCamera>();
    camera.PositionFollowOffset = follow_offset;
    // The order of these calls is the order of the entries in ActionPresets.
    add_preset<game::AP_BulletFollowPreset>(object, camera);
    add_preset<game::AP_FastHit>(object, camera);
    add_preset<game::AP_HitSlowPreset>(object, camera);
    add_preset<game::AP_SlowHitPreset>(object, camera);
    object.add_component<game::HowTo>();
    return camera;
}

}  // namespace content
