/*
 * Passes a component's mass, velocities and pushes on to the Bullet body it owns. Until on_create
 * joins the object to its runtime's physics world, world_ is null and changes touch only this
 * object. Mass and the kinematic flag reach Bullet at once through apply_mass, while gravity and
 * rotation freezing are only stored here, and settings_changed tells the world to take them up.
 * Vector input goes through finite_input first, since one NaN would spoil the body's motion for
 * good.
 */
#include "engine/physics/rigid_body.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/physics/detail/bullet.hpp"

namespace engine {

namespace detail {

// Bullet keeps the pointer to compound without owning it, so compound has to outlive body. The
// starting mass of 1 matches RigidBody's default.
BodyState::BodyState() : compound(true, 0), body(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &compound)) {}

void BodyState::apply_mass(float mass, bool kinematic) {
    btVector3 inertia(0, 0, 0);
    // Inertia left at zero counts as infinite for Bullet, so a kinematic body or one without
    // colliders can't be turned by torque.
    if (!kinematic && !children.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(kinematic ? 0 : mass, inertia);
    // Refreshes the world-space inertia, which would otherwise stay stale until the next step.
    body.updateInertiaTensor();
}

}  // namespace detail

namespace {

// Keeps the inverse mass at 1000 or below; a mass of zero would make Bullet treat the body as
// static.
constexpr float min_mass = 0.001f;  // kilograms

}  // namespace

RigidBody::RigidBody() : state_(std::make_unique<detail::BodyState>()) {
    state_->body.setUserPointer(this);
    state_->body.setUserIndex(detail::user_body);
}

RigidBody::~RigidBody() {
    // Runs before state_ is freed, so the world lets go of the Bullet body while it still exists.
    if (world_) world_->remove(*this);
}

void RigidBody::on_create() {
    world_ = &PhysicsWorld::of(runtime());
    world_->add(*this);
}

void RigidBody::on_destroy() {
    if (world_) world_->remove(*this);
}

void RigidBody::set_mass(float kilograms) {
    // NaN fails every comparison, so it needs the isfinite test.
    if (!std::isfinite(kilograms) || kilograms <= 0) {
        runtime().log.write("RigidBody on \"" + object().name + "\": mass " + std::to_string(kilograms) +
                            " is not positive; using " + std::to_string(min_mass));
        kilograms = min_mass;
    }
    // Raises small positive masses without a log line: 0.0005 becomes 0.001.
    mass_ = std::max(kilograms, min_mass);
    // At once, so that an impulse given right after sees the new mass.
    state_->apply_mass(mass_, kinematic_);
    settings_changed();
}

glm::vec3 RigidBody::velocity() const { return detail::to_glm(state_->body.getLinearVelocity()); }

void RigidBody::set_velocity(const glm::vec3& velocity) {
    if (!finite_input(velocity, "velocity")) return;
    state_->body.setLinearVelocity(detail::to_bt(velocity));
    // Bullet puts resting bodies to sleep and doesn't move them, so the body must be woken for the
    // new velocity to show.
    state_->body.activate(true);
}

glm::vec3 RigidBody::angular_velocity() const { return detail::to_glm(state_->body.getAngularVelocity()); }

void RigidBody::set_angular_velocity(const glm::vec3& radians_per_second) {
    if (!finite_input(radians_per_second, "angular velocity")) return;
    state_->body.setAngularVelocity(detail::to_bt(radians_per_second));
    state_->body.activate(true);
}

void RigidBody::set_use_gravity(bool on) {
    if (use_gravity_ == on) return;
    use_gravity_ = on;
    settings_changed();
}

void RigidBody::set_kinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    // mass_ is kept while Bullet holds a mass of zero, so leaving kinematic mode restores it.
    state_->apply_mass(mass_, kinematic_);
    settings_changed();
}

void RigidBody::set_freeze_rotation(bool on) {
    if (freeze_rotation_ == on) return;
    freeze_rotation_ = on;
    settings_changed();
}

void RigidBody::add_force(const glm::vec3& force, ForceMode mode) {
    if (!finite_input(force, "force")) return;
    // Bullet sums forces until the end of the next step and then clears them.
    if (mode == ForceMode::force)
        state_->body.applyCentralForce(detail::to_bt(force));
    else
        state_->body.applyCentralImpulse(detail::to_bt(force));
    state_->body.activate(true);
}

void RigidBody::add_torque(const glm::vec3& torque, ForceMode mode) {
    if (!finite_input(torque, "torque")) return;
    // Turning needs the inertia of the colliders, which a body made this frame may not
    // have taken on yet.
    if (world_) world_->prepare(*this);
    if (mode == ForceMode::force)
        state_->body.applyTorque(detail::to_bt(torque));
    else
        state_->body.applyTorqueImpulse(detail::to_bt(torque));
    state_->body.activate(true);
}

bool RigidBody::finite_input(const glm::vec3& v, const char* what) const {
    if (detail::finite(v)) return true;
    runtime().log.write("RigidBody on \"" + object().name + "\": " + what + " is not finite; ignored");
    return false;
}

void RigidBody::settings_changed() {
    if (world_) world_->body_changed(*this);
}

}  // namespace engine
