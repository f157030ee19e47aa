#include "game/player/mouse_looking.hpp"

#include "engine/core/runtime.hpp"

namespace game {

void MouseLooking::on_start() {
    start_look();
    const glm::vec2 screen = runtime().screen_size;
    const float half = static_cast<float>(static_cast<int>(screen.x) / 2);  // whole pixels, as the area is laid out
    touch.emplace(runtime(), engine::Rect{half, 0, screen.x, screen.y});
}

void MouseLooking::on_frame() {
    sensitivityY = sensitivityX;
    settle_recoil_and_noise();
    const float dt = runtime().time.delta_time;
    // Two reads in one frame: the second finds the smoothed point already halfway to the
    // finger, so the pitch turns about half as fast as the yaw.
    const glm::vec2 d1 = touch->OnDragDirection(true);
    const glm::vec2 d2 = touch->OnDragDirection(true);
    turn(d1.x * sensitivityX * dt, d2.y * sensitivityY * dt);
}

}  // namespace game
