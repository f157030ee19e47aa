// A joint holds its object's rigid body to another body like a shoulder or a
// knee: a ball and socket at the joint object's origin, whose swing away from
// the pose the two bodies had when the joint took hold, and whose twist about
// the joint object's forward axis, are limited. Ragdolls are made of them. The
// joint takes hold once both bodies are in the world, and lets go while either
// of them is away (switched off, inactive, destroyed); two jointed bodies never
// collide with each other.
#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct JointState;
}

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // The body this object's body is held to (a thigh's joint holds it to the torso).
    Ref<RigidBody> connected_body;
    // Degrees the joint may swing away from its first pose, and twist about its forward axis;
    // negative or non-finite values count as 0 (a stiff joint).
    float swing_limit = 45;
    float twist_limit = 20;

    // The joint is holding the two bodies together now.
    bool holding() const;

    void on_create() final;
    void on_destroy() final;

private:
    friend class PhysicsWorld;
    std::unique_ptr<detail::JointState> state_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
