// The base of the action camera's presets: the choreography one bullet drives
// through five calls while it flies, and the ray lengths it flies with. The base
// keeps the camera's flags up to date (a target detected, a target hit, a
// detected target missed) and offers the placements the presets share; the
// presets themselves are in action_presets.hpp.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class AS_ActionCamera;
class AS_BulletHiter;

class AS_ActionPreset : public engine::Component {
public:
    engine::Ref<AS_ActionCamera> ActionCam;  // found by Initialize
    // Replace the bullet's own values (world units; the hit ray before time scaling).
    float BulletRaylength = 20;
    float RunningRaylength = 40;
    float FirstRaylength = 2000;

    // Finds the scene's first action camera.
    void Initialize();

    // The bullet was fired.
    virtual void Shoot(engine::SceneObject& bullet);
    // The long look-ahead at the shot found a receiver on the line of fire.
    virtual void FirstDetected(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter);
    // The running look-ahead found a receiver just ahead.
    virtual void TargetDetected(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter);
    // A hit step in flight struck a receiver.
    virtual void TargetHited(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter);
    // The bullet ended: without a hit, time goes back to normal, and a detected target that was
    // missed ends the cinematic at once.
    virtual void OnBulletDestroy();

    // The ground under `position`: a record at `position` itself when there is no terrain (logged
    // as "No Terrain") or the ray down meets nothing.
    engine::RayHit PositionOnTerrain(const glm::vec3& position);
    // `position`, lifted to 1 world unit above the ground when the ground there is higher.
    glm::vec3 TerrainFloor(const glm::vec3& position);

    // How far beside its target the camera stands for the shots that frame it (world units,
    // along the target's forward axis).
    static constexpr float beside_distance = 5;
    // How high above the ground a lifted camera stands, and from how high the ground is looked for.
    static constexpr float floor_clearance = 1;
    static constexpr float floor_probe_height = 100;
};

}  // namespace game
