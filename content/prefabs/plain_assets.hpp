// Plain stand-ins for the game's pictures, looks and sounds: one flat colour per
// texture, a coloured box with its caption per style, a short beep per sound.
// Each carries the name of the field it is bound to, so the draw list and the
// sound records say what was drawn and played.
#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"

namespace content {

// A small texture of one colour (components 0..1).
engine::TextureRef flat_texture(std::string name, engine::Color color);

// A style with a background colour, a caption, a text colour and a font size (pixels at scale 1).
engine::GuiStyle plain_style(std::string name, std::string caption, engine::Color background,
                             engine::Color text = {1, 1, 1, 1}, int font_size = 24,
                             engine::TextAnchor alignment = engine::TextAnchor::middle_center);

// A sine beep of `frequency` Hz lasting `seconds`, faded in and out so it does not click.
engine::ClipPtr beep(std::string name, float frequency, float seconds);

}  // namespace content
