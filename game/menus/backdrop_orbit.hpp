// The camera behind the main menu: it circles a point of the landscape at a
// fixed distance and height, always looking at it, a few degrees a second of
// scaled time, so the hunting ground slowly turns behind the buttons.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace game {

class BackdropOrbit : public engine::Component {
public:
    glm::vec3 centre{0.0f};         // the world point it circles and looks at
    float distance = 40;            // metres from the centre, along the ground
    float height = 8;               // metres above the centre
    float degrees_per_second = 3;   // about two minutes a turn
    float angle = 0;                // degrees round the centre; 0 stands on its -z side

    void on_start() override;
    void on_frame() override;

private:
    void place();
};

}  // namespace game
