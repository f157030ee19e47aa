/*
 * Each frame the orbit angle grows by a fixed step and the camera is placed again from the
 * target's current position, so it also follows a moving target.
 */
#include "game/player/cameramove_new.hpp"

#include "engine/core/scene_object.hpp"

namespace game {

engine::Ref<engine::SceneObject> Cameramove_New::target;

namespace {
constexpr float orbit_step = 0.3f;  // degrees per frame
constexpr float look_down = 42;     // degrees
}  // namespace

void Cameramove_New::on_create() { target = targetobject; }

void Cameramove_New::on_frame() {
    x += orbit_step;
    const glm::quat rotation = engine::euler_to_quat({look_down, x, 0});
    transform().set_rotation(rotation);
    // Backing off along the rotated z axis keeps the distance constant.
    if (target) transform().set_position(target->transform().position() + rotation * glm::vec3(0, 0, -distance));
}

}  // namespace game
