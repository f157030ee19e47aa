/*
 * Draws a texture centred at its own size, leaving the GUI tint opaque white.
 */
#include "game/player/crosshair.hpp"

#include "engine/gui/gui.hpp"

namespace game {

namespace {
constexpr float crosshair_alpha = 0.8f;
}

void draw_centre_crosshair(engine::Gui& gui, const engine::TextureRef& image) {
    if (!image) return;
    const glm::vec2 screen = gui.screen_size();
    const auto w = static_cast<float>(image->width), h = static_cast<float>(image->height);
    gui.color = {1, 1, 1, crosshair_alpha};
    // A 64-pixel-wide image on a 1024-pixel-wide screen starts at x = 480.
    gui.draw_texture({(screen.x - w) / 2, (screen.y - h) / 2, w, h}, image);
    gui.color = {1, 1, 1, 1};
}

}  // namespace game
