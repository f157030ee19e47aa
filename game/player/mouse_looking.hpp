// A stand-alone look component with the look controller's arithmetic, turned
// by a drag on the right half of the screen, which it reads itself. It has no
// sensitivity multipliers and no camera bob.
#pragma once

#include <optional>

#include "game/player/look_base.hpp"
#include "game/player/touch_screen_val.hpp"

namespace game {

class MouseLooking : public LookBase {
public:
    // The right half of the screen, made at start.
    std::optional<TouchScreenVal> touch;

    void on_start() override;
    void on_frame() override;
};

}  // namespace game
