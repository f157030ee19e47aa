/*
 * Moves a character one physics step at a time by setting its position directly, from the wanted
 * walk direction and a vertical speed it keeps itself. Each step works out a target position,
 * looks for ground beneath it, then either stands the capsule on that ground or leaves it in the
 * air. Whether it stood on ground carries over and decides if the next step may jump or follow a
 * slope down.
 */
#include "engine/world/character_motor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/terrain.hpp"

namespace engine {

void CharacterMotor::on_create() {
    CapsuleCollider* capsule = object().get_component<CapsuleCollider>();
    capsule_ = capsule ? capsule : &object().add_component<CapsuleCollider>();
}

float CharacterMotor::half_height() const {
    const CapsuleCollider* capsule = capsule_.get();
    if (!capsule) return 1.0f;
    // The absolute value keeps a mirrored object's half height positive.
    return 0.5f * capsule->height() * std::abs(transform().lossy_scale().y);
}

glm::vec3 CharacterMotor::checked_input() {
    glm::vec3 input(input_move_direction.x, 0.0f, input_move_direction.z);
    const bool finite = std::isfinite(input.x) && std::isfinite(input.z) && std::isfinite(speed_multiplier);
    if (!finite) {
        if (!bad_input_logged_)
            runtime().log.write("CharacterMotor on \"" + object().name +
                                "\": move direction or speed multiplier is not finite; standing still");
        bad_input_logged_ = true;
        return glm::vec3(0.0f);
    }
    const float length = glm::length(input);
    // Only longer input is shortened: (3, 0, 4) becomes (0.6, 0, 0.8), while half-length input
    // walks at half speed.
    return length > 1 ? input / length : input;
}

// Terrain counts whatever its distance, while colliders count only within `reach` below `top`.
// Empty when neither is found.
std::optional<float> CharacterMotor::ground_height(float x, float z, float top, float reach) {
    std::optional<float> ground;
    if (const Terrain* terrain = Terrain::active(scene())) ground = terrain->height(x, z);
    // The nearest solid collider below that is not part of the rig itself.
    const Transform& rig = transform();
    for (const RayHit& hit : PhysicsWorld::of(runtime()).raycast_all({x, top, z}, {0, -1, 0}, reach)) {
        if (hit.collider->is_trigger() || hit.transform == &rig || hit.transform->is_child_of(rig)) continue;
        ground = std::max(ground.value_or(hit.point.y), hit.point.y);
    }
    return ground;
}

void CharacterMotor::on_physics_step() {
    const float dt = runtime().time.delta_time;  // the fixed step, inside physics steps
    // The step divides by dt at the end to get the velocity.
    if (!(dt > 0)) return;
    const float half = half_height();
    const glm::vec3 from = transform().position();

    const glm::vec3 walk = checked_input() * max_speed * speed_multiplier;
    if (grounded_ && jump)
        vertical_speed_ = std::sqrt(2 * std::max(gravity, 0.0f) * std::max(jump_height, 0.0f));
    else
        vertical_speed_ = std::max(vertical_speed_ - gravity * dt, -max_fall_speed);
    glm::vec3 to = from + glm::vec3(walk.x, vertical_speed_, walk.z) * dt;

    const float top = std::max(from.y, to.y);
    // The ray ends snap_distance below the new feet, wherever it starts.
    const std::optional<float> ground = ground_height(to.x, to.z, top, top - to.y + half + snap_distance);
    const float feet = to.y - half;
    const bool lands = ground && feet <= *ground;
    // A rising character is not pulled back, so a jump can leave the ground.
    const bool follows_down = ground && grounded_ && vertical_speed_ <= 0 && feet - *ground <= snap_distance;
    grounded_ = lands || follows_down;
    if (grounded_) {
        to.y = *ground + half;
        vertical_speed_ = 0;
    }
    velocity_ = (to - from) / dt;
    transform().set_position(to);
}

}  // namespace engine
