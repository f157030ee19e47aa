// The kill tally of a run and the mission's target test. Stags are counted by how
// they died (head or body), every other animal once in `killedanimals`; the two
// groups are tested against the target separately, never added together.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class DragonCounter : public engine::Component {
public:
    // Kills that complete the mission; set by a level menu before it loads the level.
    static int totalanimals;
    // This run's kills: animals other than stags, stags by a head hit, stags by a body hit.
    static int killedanimals;
    static int headshoots;
    static int bodyshoots;

    // Seconds of scaled game time between meeting the target and the success.
    static constexpr float completion_wait = 2.0f;

    // Stags killed so far, recomputed every frame.
    int totalkilled = 0;

    // Zeroes the tally.
    void on_start() override;
    // The target test: stags at or past the target, or other kills exactly at it, stop the
    // clock and start one more completion wait. It holds in every frame once met.
    void on_frame() override;

    // After the wait: success, and no failure.
    engine::Task waitcomplete();

private:
    void target_met();
};

}  // namespace game
