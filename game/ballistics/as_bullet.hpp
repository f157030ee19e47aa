// A bullet in flight. Its rigid body carries it; rays cast along its forward
// axis decide what it hits. At the shot: a first hit step from the muzzle, and,
// when that hits nothing, a long look-ahead that finds the receivers on the
// line of fire (the one it may steer to). Every frame until it ends: a hit step
// whose ray is BulletRaylength scaled by the time scale (so slow motion keeps
// the ray in step with the slowed flight), and a running look-ahead that tells
// the action camera once what is about to be hit. A hit on a receiver records
// it there and ends the bullet; a hit on anything else raises the impact effect
// and counts a miss.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
class Camera;
class MeshRenderer;
class RigidBody;
}  // namespace engine

namespace game {

class AS_ActionPreset;
class AS_BulletHiter;

// What a rifle gives its bullets: the push of the shot (newtons, one physics step), the push
// given to what is hit, and the reach of the long look-ahead (world units).
struct RiflePower {
    float ForceShoot;
    int HitForce;
    float FirstRaylength;
};
// By the "Gun" key 1..7; any other value leaves the template's own values.
inline constexpr std::array<RiflePower, 7> rifle_powers{{
    {300, 200, 1000},
    {400, 250, 1200},
    {500, 300, 1400},
    {800, 350, 1500},
    {1200, 400, 1700},
    {1500, 500, 2000},
    {2000, 650, 2500},
}};
// The row of `gun`, or null for a value outside 1..7.
const RiflePower* rifle_power(int gun);

class AS_Bullet : public engine::Component {
public:
    engine::Prefab ParticleHit;  // impact effect for hits on things without a receiver
    float ForceShoot = 1500;     // newtons along the forward axis, applied once at the shot
    int LifeTime = 3;            // seconds of scaled game time before the bullet is removed
    int HitForce = 3000;         // newtons given to the rigid body of whatever is hit
    int HitCountMax = 10;        // hits after which the bullet ends
    bool DestroyWhenHit = true;  // the bullet ends at its first hit; off, it passes through
    float BulletRaylength = 20;  // world units of the hit ray per frame at time scale 1
    float RunningRaylength = 40; // world units of the running look-ahead
    float FirstRaylength = 2000; // world units of the long look-ahead at the shot
    bool TargetLocked = false;   // steer toward the detected target at every physics step

    std::vector<engine::Ref<engine::SceneObject>> objectHittedList;  // hit already, never again
    engine::Ref<engine::SceneObject> targetLookat;  // the detected target
    glm::vec3 targetLookatOffset{0.0f};            // the point to steer to, from the target's position
    bool hited = false;       // the bullet has ended: no more hit steps
    bool cameraLook = false;  // the running look-ahead has found something (it looks until then)
    int hitcount = 0;         // valid hits so far
    int targetcount = 0;      // receivers the long look-ahead found
    engine::Ref<AS_ActionPreset> actionPreset;  // the action camera's preset for this bullet, if any

    // The hit ray is never shorter than this (world units), however slow the time runs.
    static constexpr float shortest_hit_ray = 0.5f;
    // The bullet shows once it is this far from the main camera (world units): never in the
    // player's eye.
    static constexpr float show_distance = 5.0f;
    // Seconds of scaled game time an impact effect lives.
    static constexpr float effect_life = 5.0f;

    // The shot: the rifle's power, the action camera's preset, the first hit step or the long
    // look-ahead, the push, the removal after LifeTime, and the renderer hidden.
    void on_start() override;
    // A hit step and the running look-ahead until the bullet ends; the action camera let go
    // once every detected target is hit; the renderer shown once clear of the eye.
    void on_frame() override;
    // Homing: turned toward the target, the speed kept.
    void on_physics_step() override;

    // One hit step; true when at least one valid hit was processed.
    bool RayShoot(bool first);
    // The long look-ahead: counts the receivers on the line of fire and takes the last as target.
    void FirstDetectTarget();
    // The running look-ahead: the nearest thing ahead, once.
    void RunningDetectTarget();
    // True when this bullet has hit `obj` already.
    bool hittedObjectCheck(const engine::SceneObject& obj) const;
    void addHitedObject(engine::SceneObject& obj);

private:
    // The runtime's physics, looked up once.
    engine::PhysicsWorld& physics();
    void apply_rifle_power();
    void take_action_preset();
    void show_when_clear();
    // A hit that counts: on a collider that is neither the player's nor a bullet's.
    bool shootable(const engine::RayHit& hit) const;
    // Remembers `hiter` as the target, at the point where `hit` met it.
    void lock_on(const engine::RayHit& hit, AS_BulletHiter& hiter);
    // Processes one valid hit of a hit step; false when it was on an object hit before.
    bool take_hit(const engine::RayHit& hit, AS_BulletHiter* hiter, bool first);
    void push(const engine::RayHit& hit) const;
    // The effect at the hit, facing `facing`, removed after effect_life.
    void raise_effect(const engine::Prefab& effect, const engine::RayHit& hit, const glm::vec3& facing);

    engine::PhysicsWorld* physics_ = nullptr;
    engine::Ref<engine::RigidBody> body_;
    engine::Ref<engine::MeshRenderer> renderer_;
    glm::vec3 looked_to_{0.0f};  // how far along its path the last hit ray reached
    bool looked_ = false;        // a hit ray has been cast
};

}  // namespace game
