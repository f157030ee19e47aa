// The player's health in a run; predators bite it down every frame they are in
// reach, and the run fails once it is gone.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class PlayerHealth : public engine::Component {
public:
    static constexpr float full_health = 100.0f;
    // 100 is full; at or below 0 the player is dead (the last bite can leave it a little below).
    static float playerhealth;

    void on_start() override;
    // While dead: failure, and no success, in every frame.
    void on_frame() override;
};

}  // namespace game
