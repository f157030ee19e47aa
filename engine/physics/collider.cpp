/*
 * Keeps a collider registered with its scene's physics world from creation to destruction. Setters
 * store the new value, then report through `shape_changed`, which reaches the world only once
 * `on_create` has set `world_`; earlier changes just stay in the fields. Bad sizes and centres are
 * logged, not thrown.
 */
#include "engine/physics/collider.hpp"

#include <cmath>
#include <new>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/physics/detail/bullet.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine {

// Pairs with the placement new in the constructor: the destructor must be run by hand, and the
// size must match the one allocated.
void detail::FreeColliderState::operator()(ColliderState* state) const noexcept {
    state->~ColliderState();
    free_scene_memory(state, sizeof(ColliderState));
}

Collider::Collider() : state_(new (detail::allocate_scene_memory(sizeof(detail::ColliderState))) detail::ColliderState) {}

Collider::~Collider() {
    // on_destroy has normally taken it out already; this covers a collider never destroyed.
    if (world_) world_->remove(*this);
}

void Collider::on_create() {
    world_ = &PhysicsWorld::of(runtime());
    world_->add(*this);
}

void Collider::on_destroy() {
    if (world_) world_->remove(*this);
}

void Collider::set_trigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    shape_changed();
}

void Collider::set_material(std::shared_ptr<PhysicsMaterial> material) {
    material_ = std::move(material);
    shape_changed();
}

void Collider::set_centre(const glm::vec3& centre) {
    if (!detail::finite(centre)) {
        log(describe() + ": centre is not finite; kept at its previous value");
        return;
    }
    centre_ = centre;
    shape_changed();
}

// Null before `on_create`, and also when the world's entry for `slot_` names a body that is dead
// or disabled.
RigidBody* Collider::attached_body() const {
    if (!world_) return nullptr;
    RigidBody* body = world_->impl_->colliders[slot_].body;
    return body && body->alive() && body->enabled() ? body : nullptr;
}

void Collider::shape_changed() {
    if (world_) world_->collider_changed(*this);
}

float Collider::checked_length(float value, std::string_view what) {
    // Infinity would pass the `> 0` test alone. A positive value below `min_length` is raised
    // silently; 0, -2 or NaN is logged first.
    if (std::isfinite(value) && value > 0) return std::max(value, min_length);
    log(describe() + ": " + std::string(what) + " " + std::to_string(value) +
        " is not a positive size; using " + std::to_string(min_length));
    return min_length;
}

std::string Collider::describe() const { return std::string(kind()) + " on \"" + object().name + "\""; }

void Collider::log(std::string_view line) const { runtime().log.write(line); }

}  // namespace engine
