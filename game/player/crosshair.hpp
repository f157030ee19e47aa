// The centre crosshair: a texture at its own pixel size in the middle of the
// screen, slightly see-through. The rifle draws its hip crosshair the same way;
// the component serves scenes that show one without a rifle.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/texture.hpp"

namespace engine {
class Gui;
}

namespace game {

// Draws `image` centred on the screen in screen pixels, at alpha 0.8, then puts the tint back
// to opaque white. Nothing for a null image.
void draw_centre_crosshair(engine::Gui& gui, const engine::TextureRef& image);

class Crosshair : public engine::Component {
public:
    engine::TextureRef CrosshairImg;

    void on_gui(engine::Gui& gui) override { draw_centre_crosshair(gui, CrosshairImg); }
};

}  // namespace game
