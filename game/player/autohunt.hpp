// A steady marksman for scripts: each frame it aims at the nearest living
// animal whose death counts towards the mission's target and holds the fire
// button while there is one, so that a level can be played to its end with
// no hand on the controls. It prefers an animal it can see over a nearer one
// behind a tree, and reloads when the rifle runs dry.
#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace game {

class Autohunt {
public:
    struct Step {
        bool finished = false;  // the success or failure panel shows
        std::string error;      // why the hunt cannot go on
    };

    // Aims and holds the fire button for the coming frame; call before each frame.
    Step frame(engine::Runtime& runtime);

    // The touch id of the held fire button, apart from the ids scripts use.
    static constexpr int fire_touch = 900;

private:
    void hold_fire(engine::Runtime& runtime, bool held);
    bool holding_ = false;
};

}  // namespace game
