// A touch area that turns a finger's movement inside it into a smoothed drag
// per frame: the aiming half of the screen. A plain object, owned by the
// component that reads it.
#pragma once

#include <glm/glm.hpp>

#include "engine/gui/gui.hpp"

namespace engine {
class Runtime;
}

namespace game {

class TouchScreenVal {
public:
    // `position` is the area in screen pixels, origin at the lower left (as touches report).
    TouchScreenVal(const engine::Runtime& runtime, const engine::Rect& position);

    engine::Rect AreaTouch;                       // screen pixels, origin lower left, edges included
    glm::vec2 controllerPositionTemp{0.0f};       // the smoothed touch point, origin top left
    glm::vec2 controllerPositionNext{0.0f};       // the latest touch point, origin top left

    // This frame's drag of the last touch inside the area, in pixels (x right, y down). With
    // `fixdrag` the smoothed point moves halfway to the finger on every read, so a finger that
    // rests yields half the last gap, then a quarter, ...; a second read in one frame gives half
    // of the first.
    glm::vec2 OnDragDirection(bool fixdrag);

private:
    bool inside(glm::vec2 touch_position) const;

    const engine::Runtime* runtime_;
};

}  // namespace game
