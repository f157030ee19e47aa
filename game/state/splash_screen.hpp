// The first scene's one component: keeps the screen awake for the whole game and
// moves on to the main menu after a moment.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class SplashScreen : public engine::Component {
public:
    // Seconds of scaled game time the splash stays up.
    static constexpr float shown_for = 1.0f;

    void on_create() override;

private:
    engine::Task waitandload();
};

}  // namespace game
