/*
 * Records what happens to a bullet in the action camera's flags and finds camera positions above
 * the ground. Initialize comes first: without a camera in ActionCam the event calls do nothing.
 * OnBulletDestroy then reads Detected and HitTarget to choose how the cinematic ends.
 */
#include "game/ballistics/as_action_preset.hpp"

#include "engine/core/runtime.hpp"
#include "engine/world/terrain.hpp"
#include "game/ballistics/as_action_camera.hpp"
#include "game/ballistics/as_bullet_hiter.hpp"

namespace game {

namespace {

// The animal a receiver belongs to, as the camera records it.
engine::SceneObject* root_of(AS_BulletHiter& hiter) { return hiter.RootObject.get(); }

}  // namespace

void AS_ActionPreset::Initialize() { ActionCam = AS_ActionCamera::find(scene()); }

void AS_ActionPreset::Shoot(engine::SceneObject&) {}

void AS_ActionPreset::FirstDetected(engine::SceneObject&, engine::SceneObject&, AS_BulletHiter& hiter) {
    AS_ActionCamera* camera = ActionCam.get();
    if (!camera) return;
    camera->Detected = true;
    camera->ObjectTargetRoot = root_of(hiter);
}

void AS_ActionPreset::TargetDetected(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter) {
    // Named with its class so that the call is not virtual: a derived preset's own FirstDetected
    // must not run here.
    AS_ActionPreset::FirstDetected(target, bullet, hiter);
}

void AS_ActionPreset::TargetHited(engine::SceneObject&, engine::SceneObject&, AS_BulletHiter& hiter) {
    AS_ActionCamera* camera = ActionCam.get();
    if (!camera) return;
    camera->HitTarget = true;
    camera->ObjectTargetRoot = root_of(hiter);
}

void AS_ActionPreset::OnBulletDestroy() {
    AS_ActionCamera* camera = ActionCam.get();
    // After a hit, view and slow motion run on until their timers expire in the camera's on_frame.
    if (!camera || camera->HitTarget) return;
    camera->timeScaleTarget = 1;
    if (camera->Detected) camera->ClearTarget();
}

engine::RayHit AS_ActionPreset::PositionOnTerrain(const glm::vec3& position) {
    engine::RayHit ground;
    // TerrainFloor recognises a failed search by this unchanged point.
    ground.point = position;
    if (!scene().find_component<engine::Terrain>()) {
        runtime().log.write("No Terrain");
        return ground;
    }
    if (std::optional<engine::RayHit> hit = engine::PhysicsWorld::of(runtime()).raycast_down(position)) ground = *hit;
    return ground;
}

// With position.y 3 the probe starts at 103: ground at 7 gives 8, ground at 2.5 leaves 3.
glm::vec3 AS_ActionPreset::TerrainFloor(const glm::vec3& position) {
    const glm::vec3 probe = position + glm::vec3(0, floor_probe_height, 0);
    const engine::RayHit ground = PositionOnTerrain(probe);
    // No ground found (no terrain, or none under the probe) leaves the position as it is.
    if (ground.point == probe || ground.point.y <= position.y) return position;
    return {position.x, ground.point.y + floor_clearance, position.z};
}

}  // namespace game
