// The physics of a runtime: the world every collider and rigid body joins, the
// fixed step, contact and trigger callbacks, and ray casts. It registers itself
// on first use (PhysicsWorld::of), so neither tests nor the game set it up.
//
// Every query and every step first brings the world up to date with the scene:
// colliders whose object moved since the last look are moved (a ray cast right
// after a set_position sees the new pose). Colliders switched off, on inactive
// objects or destroyed are never hit and never touch or trigger anything; switched
// back on, they count again at once.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/system.hpp"

namespace engine {

class Collider;
class Joint;
class RigidBody;
class Runtime;
class SceneObject;
class Transform;

// Layer masks: bit i stands for layer i.
inline constexpr std::uint32_t all_layers = 0xffffffffu;
inline constexpr int ignore_raycast_layer = 2;  // objects no default ray sees
inline constexpr std::uint32_t default_raycast_layers = all_layers & ~(1u << ignore_raycast_layer);

// Where a ray met a collider. The pointers stay valid until the end of the frame.
struct RayHit {
    glm::vec3 point{0.0f};                // world position
    glm::vec3 normal{0.0f, 1.0f, 0.0f};   // unit surface normal, facing the ray's origin
    float distance = 0;                   // world units from the origin
    Collider* collider = nullptr;         // collider->is_terrain() tells terrain apart
    SceneObject* object = nullptr;        // the collider's object
    Transform* transform = nullptr;       // that object's transform
    RigidBody* body = nullptr;            // the body moving the collider, or null
};

class PhysicsWorld : public System {
public:
    // The runtime's world, made and registered the first time anyone asks.
    static PhysicsWorld& of(Runtime& runtime);

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Every collider the ray meets within `length` world units, one hit per collider (its
    // nearest point). The order is the broad phase's, not by distance: callers that care
    // must sort. A ray that starts inside a convex collider does not hit it; a zero or
    // negative length hits nothing. `direction` need not be unit length.
    std::vector<RayHit> raycast_all(const glm::vec3& origin, const glm::vec3& direction, float length,
                                    std::uint32_t layer_mask = default_raycast_layers);
    // The nearest hit, if any.
    std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float length,
                                  std::uint32_t layer_mask = default_raycast_layers);
    // Straight down with no length limit, on the default layers.
    std::optional<RayHit> raycast_down(const glm::vec3& origin);

    // World units per second squared; (0, -9.81, 0) unless set.
    glm::vec3 gravity() const;
    void set_gravity(const glm::vec3& gravity);

    // One step of `step` scaled seconds: the Bullet step, then the poses of dynamic bodies
    // go to their transforms, then contact and trigger callbacks.
    void physics_step(Scene& scene, float step) override;

    // The Bullet side (engine/physics/detail/bullet.hpp), named here only so that the
    // physics sources can reach it.
    struct Impl;

private:
    friend class Collider;
    friend class Joint;
    friend class RigidBody;

    void add(Collider& collider);
    void remove(Collider& collider);
    void collider_changed(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void body_changed(RigidBody& body);
    // Brings the world up to date if the body has changes waiting.
    void prepare(RigidBody& body);
    void add(Joint& joint);
    void remove(Joint& joint);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
