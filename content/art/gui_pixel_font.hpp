// Capital letters, digits and a little punctuation on a 5 by 7 grid, for the
// words painted into pictures (MISSION COMPLETE, FIRE, LOADING). Text drawn by
// the GUI itself uses the renderer's font; this is only for pictures.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "content/art/gui_raster.hpp"

namespace content::art {

// Width of `text` in font cells: 5 a glyph and 1 between glyphs.
int text_cells(std::string_view text);
// The largest cell size (pixels, at most `largest`) at which `text` fits `width` × `height`.
float fitting_cell(std::string_view text, float width, float height, float largest);
// Paints `text` centred on `center`, each font cell `cell` pixels square, over a soft
// drop shadow. Lower-case letters are drawn as capitals; a character the font lacks is a space.
void draw_text(Raster& raster, std::string_view text, glm::vec2 center, float cell, engine::Color color);

}  // namespace content::art
