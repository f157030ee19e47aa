// Plain looks for what has no picture of its own: one flat colour per texture, and a
// coloured box with its caption per style. Each carries the name of the field it is
// bound to, so the draw list says what was drawn.
#pragma once

#include <string>

#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"

namespace content {

// A small texture of one colour (components 0..1).
engine::TextureRef flat_texture(std::string name, engine::Color color);

// A style with a background colour, a caption, a text colour and a font size (pixels at scale 1).
engine::GuiStyle plain_style(std::string name, std::string caption, engine::Color background,
                             engine::Color text = {1, 1, 1, 1}, int font_size = 24,
                             engine::TextAnchor alignment = engine::TextAnchor::middle_center);


}  // namespace content
