// The base of every collider: a shape on a scene object that ray casts hit,
// that rigid bodies collide with and that triggers notice. A collider without a
// rigid body on its object is static and follows its object's transform; with
// one, it moves with the body. It belongs to its object's layer and tag.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/physics/physics_material.hpp"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct ColliderState;
struct ShapeBundle;
// Gives a collider's state back to the scene pool it came from.
struct FreeColliderState {
    void operator()(ColliderState* state) const noexcept;
};
}  // namespace detail

// Told to every live component of an object when one of its colliders begins touching
// another one (at least one of the two on a moving rigid body; triggers never touch).
struct Contact {
    Collider* other = nullptr;           // the collider touched; valid until the end of this frame
    SceneObject* other_object = nullptr;
    std::string other_tag;
    glm::vec3 point{0.0f};               // world position of the touch
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the other collider toward this object
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports on_trigger_enter / on_trigger_exit to both objects' components
    // instead of touching, for any other collider but the terrain and those on its own
    // object; rays still hit it.
    bool is_trigger() const { return trigger_; }
    void set_trigger(bool on);

    // Optional, shared between colliders; friction and bounciness apply when it is set.
    const std::shared_ptr<PhysicsMaterial>& material() const { return material_; }
    void set_material(std::shared_ptr<PhysicsMaterial> material);

    // Offset of the shape from the object's origin, in the object's local units
    // (the terrain collider takes its placement from the terrain instead).
    const glm::vec3& centre() const { return centre_; }
    void set_centre(const glm::vec3& centre);

    // True for the collider of a terrain (ray casts tell terrain from everything else).
    virtual bool is_terrain() const { return false; }
    // The rigid body that moves this collider, or null when it is static.
    RigidBody* attached_body() const;

    void on_create() final;
    void on_destroy() final;

protected:
    // Derived setters call this after changing the shape; it is rebuilt before the next query.
    void shape_changed();
    // One length of a shape: a zero, negative or non-finite value is logged once per call and
    // becomes `min_length`.
    float checked_length(float value, std::string_view what);
    static constexpr float min_length = 0.001f;  // world units
    // "BoxCollider on \"Rock\"", for log lines.
    std::string describe() const;
    void log(std::string_view line) const;

private:
    friend class PhysicsWorld;

    // Makes the Bullet shape for an object of this absolute scale; false (after one log line)
    // when the collider cannot make one, and it then stays out of the world.
    virtual bool build(detail::ShapeBundle& out, const glm::vec3& scale) = 0;
    // The class name, for log lines.
    virtual const char* kind() const = 0;

    // From the scene pool, beside the collider: the world's sync reads it for every collider
    // that moved.
    std::unique_ptr<detail::ColliderState, detail::FreeColliderState> state_;
    PhysicsWorld* world_ = nullptr;
    std::size_t slot_ = 0;  // index in the world's collider table
    bool trigger_ = false;
    glm::vec3 centre_{0.0f};
    std::shared_ptr<PhysicsMaterial> material_;
};

}  // namespace engine
