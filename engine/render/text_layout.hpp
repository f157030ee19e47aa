// Where each character of a GUI string goes: lines broken at line feeds and,
// with word wrap, between words (a word wider than the box is broken between
// letters), each line aligned in the box by the style's anchor. Pure maths
// over a font's advances, so tests run it without a GPU or a font file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gui/gui.hpp"

namespace engine {

struct FontMetrics {
    float ascent = 0;       // pixels from the top of a line to its baseline
    float line_height = 0;  // pixels from one baseline to the next
    std::function<float(char32_t)> advance;  // pen movement after a character, pixels
};

struct PlacedGlyph {
    char32_t code;
    glm::vec2 pen;  // where its baseline starts: screen pixels, origin top left, whole pixels
};

struct TextLine {
    std::size_t first = 0;  // index into TextLayout::glyphs
    std::size_t count = 0;
    float width = 0;        // pixels
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    Rect bounds;  // around every line's advance box
};

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::u32string decode_utf8(std::string_view text);

// Lays `text` out in `box` (screen pixels, origin top left). Without word wrap, or in a box of
// no width, only line feeds break lines. Tabs count as spaces, other control characters are
// left out; spaces at a wrapped line's end are dropped.
TextLayout layout_text(std::string_view text, const Rect& box, TextAnchor anchor, bool word_wrap,
                       const FontMetrics& metrics);

}  // namespace engine
