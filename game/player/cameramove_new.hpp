// The orbiting camera of the menu scenes: it circles a target at `distance`
// units, looking down at 42 degrees, one turn per 1200 frames. The target is
// process-wide so that the quarry selection can hand it another animal.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace game {

class Cameramove_New : public engine::Component {
public:
    // The object whose transform the camera circles; a removed object reads as none and the
    // camera then holds still.
    static engine::Ref<engine::SceneObject> target;

    engine::Ref<engine::SceneObject> targetobject;  // becomes `target` at creation
    float distance = 6;                             // units from the target
    float x = 0;                                    // current orbit angle, degrees

    void on_create() override;
    void on_frame() override;
};

}  // namespace game
