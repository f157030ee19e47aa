// The player's touch controls own two records of the shots of a run, which the
// animals and the HUD read: whether the player has fired, and how many shots hit
// nothing. They live here, process-wide, so that every reader shares one copy.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class FPSInputController : public engine::Component {
public:
    // The player has fired at least once in this run (the shy animals take fright at it).
    static bool firestatus;
    // Shots whose ray ended on something that is not a hit receiver, since the last reset.
    static int firecount;
    // Moved-touch events seen over the whole process; never cleared.
    static float movingTime;
};

}  // namespace game
