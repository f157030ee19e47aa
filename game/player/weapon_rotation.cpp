/*
 * Turns its object by an angle proportional to the frame's time, so the speed does not depend on
 * the frame rate.
 */
#include "game/player/weapon_rotation.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.hpp"

namespace game {

void Weapon_Rotation::on_frame() {
    const float turn = glm::radians(degrees_per_second * runtime().time.delta_time);
    // Multiplying from the left keeps the axis vertical in the world even when the object is
    // tilted.
    transform().set_rotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) * transform().rotation());
}

}  // namespace game
