/*
 * Lists a joint with the physics world and delists it; the world's sync makes and drops the
 * constraint.
 */
#include "engine/physics/joint.hpp"

#include "engine/core/runtime.hpp"
#include "engine/physics/detail/bullet.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine {

Joint::Joint() : state_(std::make_unique<detail::JointState>()) {}

Joint::~Joint() {
    // Already null after on_destroy or the world's own destruction, so the joint is removed once.
    if (world_) world_->remove(*this);
}

void Joint::on_create() {
    world_ = &PhysicsWorld::of(runtime());
    world_->add(*this);
}

void Joint::on_destroy() {
    if (world_) world_->remove(*this);
}

bool Joint::holding() const { return state_->constraint != nullptr; }

}  // namespace engine
