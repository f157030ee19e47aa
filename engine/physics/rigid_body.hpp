// A rigid body moves its object under gravity, forces and collisions, and carries
// every collider on that object. Dynamic bodies write their pose to the object's
// transform after each physics step; kinematic ones follow their transform and
// push dynamic bodies without being pushed. It can be added at run time (a shot
// bird gets one and falls).
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyState;
}

enum class ForceMode {
    force,    // acts over the next physics step: velocity changes by force × step / mass
    impulse,  // an instant change of momentum: velocity changes by impulse / mass at once
};

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // Kilograms; zero, negative or non-finite is logged and becomes 0.001.
    float mass() const { return mass_; }
    void set_mass(float kilograms);

    // World units per second.
    glm::vec3 velocity() const;
    void set_velocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(const glm::vec3& radians_per_second);

    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    // Kinematic: moved only by its transform; forces and collisions leave it be.
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool on);
    // Keeps the body upright: collisions and torques no longer turn it.
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool on);

    // Newtons (force) or newton-seconds (impulse), world axes, through the centre of mass.
    void add_force(const glm::vec3& force, ForceMode mode = ForceMode::force);
    // Newton-metres (force) or their impulse, world axes.
    void add_torque(const glm::vec3& torque, ForceMode mode = ForceMode::force);

    void on_create() final;
    void on_destroy() final;

private:
    friend class PhysicsWorld;
    // A finite vector, or false after one log line naming `what`.
    bool finite_input(const glm::vec3& v, const char* what) const;
    // Its settings changed: applied before the next query or step.
    void settings_changed();

    std::unique_ptr<detail::BodyState> state_;
    PhysicsWorld* world_ = nullptr;
    std::size_t slot_ = 0;  // index in the world's body table
    float mass_ = 1.0f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    bool freeze_rotation_ = false;
};

}  // namespace engine
