// A turntable for showing a rifle: turns its object about the world's up axis
// at 100 degrees per second of game time.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class Weapon_Rotation : public engine::Component {
public:
    static constexpr float degrees_per_second = 100;

    void on_frame() override;
};

}  // namespace game
