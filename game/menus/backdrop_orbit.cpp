#include "game/menus/backdrop_orbit.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/transform.hpp"

namespace game {

void BackdropOrbit::on_start() { place(); }

void BackdropOrbit::on_frame() {
    // Kept within one turn so a menu left open for hours loses no precision.
    angle = std::fmod(angle + degrees_per_second * runtime().time.delta_time, 360.0f);
    place();
}

void BackdropOrbit::place() {
    const float a = glm::radians(angle);
    transform().set_position(centre + glm::vec3(std::sin(a) * distance, height, -std::cos(a) * distance));
    transform().look_at(centre);
}

}  // namespace game
