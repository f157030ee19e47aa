// The player's walking: each physics step the rig moves from an input direction,
// falls under gravity, jumps when asked and is kept on the ground (the active
// terrain, or any collider a ray finds under it). The rig's position is the
// centre of its capsule: a CapsuleCollider on the same object, added at creation
// when the object has none, so that triggers notice the player. The motor only
// walks over things; nothing stops it sideways.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class CapsuleCollider;

class CharacterMotor : public Component {
public:
    float speed_multiplier = 1;            // scales max_speed (the look controller slows the player)
    glm::vec3 input_move_direction{0.0f};  // world axes; only x and z count, length up to 1
    bool jump = false;                     // while set, jumps whenever on the ground
    float max_speed = 6;                   // world units per second at full input
    float gravity = 20;                    // world units per second squared
    float jump_height = 1;                 // world units of a jump's rise
    float max_fall_speed = 20;             // world units per second
    float snap_distance = 0.5f;            // walking off a drop this high keeps it on the ground

    // The character's velocity over the last physics step, world units per second.
    const glm::vec3& velocity() const { return velocity_; }
    bool grounded() const { return grounded_; }

    void on_create() override;
    void on_physics_step() override;

private:
    // Height of the ground under (x, z), looking down from `top` for `reach` units.
    std::optional<float> ground_height(float x, float z, float top, float reach);
    float half_height() const;
    glm::vec3 checked_input();

    Ref<CapsuleCollider> capsule_;
    glm::vec3 velocity_{0.0f};
    float vertical_speed_ = 0;
    bool grounded_ = false;
    bool bad_input_logged_ = false;
};

}  // namespace engine
