// A line of text pinned to a point of the world and drawn on the screen over
// it, rising for a moment and then gone: what a killed stag leaves above itself
// to show what the shot paid.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/gui/gui.hpp"

namespace game {

class ScreenText : public engine::Component {
public:
    std::string text;       // may hold line breaks
    engine::GuiStyle style; // its look; the draw list records its name
    glm::vec2 box{220, 70}; // screen pixels, centred on the object's place on the screen
    float rise_speed = 0.6f;  // world units per second of scaled time, straight up
    float lifetime = 2.5f;    // seconds of scaled time until the object goes

    void on_start() override;
    void on_frame() override;
    // Drawn only while the object is in front of the main camera.
    void on_gui(engine::Gui& gui) override;
};

}  // namespace game
