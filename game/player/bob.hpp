// The walking bob that the view camera and the rifle model share: from its
// rest position a thing sways sideways and bounces up and down twice as fast,
// more and faster the quicker the player goes. Each of them picks its own
// amplitude and frequency for a pace.
#pragma once

#include <cmath>

#include <glm/glm.hpp>

namespace game {

struct Bob {
    float amplitude;  // world units, before the sway's 0.2 and the bounce's 0.3
    float frequency;  // 0 holds still: a steady lift of amplitude × 0.3
};

// The offset from the rest position at game time `t` seconds.
inline glm::vec3 bob_offset(const Bob& bob, float t) {
    const float sway = bob.amplitude * 0.2f * std::sin(bob.frequency * t * 5);
    const float bounce = bob.amplitude * 0.3f * std::cos(bob.frequency * t * 10);
    return {sway, bounce, 0};
}

}  // namespace game
