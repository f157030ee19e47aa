/*
 * Measures drag as the gap between the finger and a smoothed point that trails it. That point is
 * kept between reads and shared by all touches in the area, so each read with fixdrag on changes
 * what the next one returns.
 */
#include "game/player/touch_screen_val.hpp"

#include "engine/core/runtime.hpp"

namespace game {

// Only the runtime's address is kept, so the runtime must outlive this object.
TouchScreenVal::TouchScreenVal(const engine::Runtime& runtime, const engine::Rect& position)
    : AreaTouch(position), runtime_(&runtime) {}

bool TouchScreenVal::inside(glm::vec2 p) const {
    return p.x >= AreaTouch.x && p.x <= AreaTouch.x + AreaTouch.width && p.y >= AreaTouch.y &&
           p.y <= AreaTouch.y + AreaTouch.height;
}

glm::vec2 TouchScreenVal::OnDragDirection(bool fixdrag) {
    glm::vec2 result{0.0f};
    const float screen_height = runtime_->screen_size.y;
    for (const engine::Touch& touch : runtime_->input.touches()) {
        if (!inside(touch.position)) continue;
        // Touches count y from the bottom; flipping it makes a downward drag positive. On a screen
        // 1080 high, y 200 becomes 880.
        const glm::vec2 p{touch.position.x, screen_height - touch.position.y};
        if (touch.phase == engine::TouchPhase::began) {
            // Both points jump to a new finger, so the distance from where the last drag ended is
            // not read as movement.
            controllerPositionNext = controllerPositionTemp = p;
            continue;
        }
        controllerPositionNext = p;
        // Assigned rather than summed: with two fingers moving in the area, the later one in the
        // list decides the result.
        result = p - controllerPositionTemp;
        if (fixdrag) controllerPositionTemp += (p - controllerPositionTemp) * 0.5f;
    }
    return result;
}

}  // namespace game
