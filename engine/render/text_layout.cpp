/*
 * Turns a UTF-8 string into glyph positions inside a box. The text is decoded to code points,
 * split into paragraphs at line feeds, and each paragraph is wrapped or kept as one line. Only
 * when all lines are known can the block be placed vertically, since its height depends on their
 * number. Each line is then aligned on its own and its glyphs are appended to one shared list, in
 * which the lines are consecutive ranges.
 */
#include "engine/render/text_layout.hpp"

#include <cmath>

namespace engine {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_space(char32_t c) { return c == U' '; }

float measure(std::u32string_view text, const FontMetrics& metrics) {
    float width = 0;
    for (char32_t c : text) width += metrics.advance(c);
    return width;
}

// One paragraph (no line feeds) broken into lines no wider than `width` where it can be.
void wrap(std::u32string_view paragraph, float width, const FontMetrics& metrics, std::vector<std::u32string>& lines) {
    std::u32string line;
    float line_width = 0;
    bool after_break = false;  // the line starts where this function broke one: no leading spaces
    const auto break_line = [&] {
        lines.push_back(std::move(line));
        line.clear();
        line_width = 0;
        after_break = true;
    };
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t end = i;
        const bool spaces = is_space(paragraph[i]);
        while (end < paragraph.size() && is_space(paragraph[end]) == spaces) ++end;
        const std::u32string_view run = paragraph.substr(i, end - i);
        const float run_width = measure(run, metrics);
        // Spaces are taken even past the width; they are removed again if the next word forces a
        // break.
        if (spaces || line_width + run_width <= width) {
            if (!(spaces && after_break && line.empty())) {
                line += run;
                line_width += run_width;
            }
            i = end;
            continue;
        }
        // The word does not fit after what the line holds: break before it, without the spaces.
        while (!line.empty() && is_space(line.back())) line.pop_back();
        if (!line.empty()) {
            break_line();
            // `i` has not moved, so the same word is tried again on the empty line.
            continue;
        }
        // A word wider than the whole box: as many letters as fit (at least one) per line.
        line_width = 0;
        for (; i < end && (line.empty() || line_width + metrics.advance(paragraph[i]) <= width); ++i) {
            line_width += metrics.advance(paragraph[i]);
            line += paragraph[i];
        }
        if (i < end) break_line();
    }
    // Runs for an empty paragraph too, so a blank line keeps its height.
    lines.push_back(std::move(line));
}

// With start 10, room 100 and used 40 the columns give 10, 40 and 70. Text larger than the room
// sticks out on both sides when centred, and before the start in the last case.
float aligned(float start, float room, float used, int column) {
    return column == 0 ? start : column == 1 ? start + (room - used) * 0.5f : start + room - used;
}

}  // namespace

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot
        // begin a sequence.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
            out += replacement;
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC, `extra` is 2, the mask is
        // 0x0F and the code grows from 0x2 to 0x82 to 0x20AC.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                good = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are broken sequences too.
        constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (!good || code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += replacement;
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still read. C0 80 therefore gives two replacements.
            ++i;
            continue;
        }
        out += code;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextLayout layout_text(std::string_view text, const Rect& box, TextAnchor anchor, bool word_wrap,
                       const FontMetrics& metrics) {
    std::vector<std::u32string> lines;
    std::u32string paragraph;
    const bool wraps = word_wrap && box.width > 0;
    const auto finish_paragraph = [&] {
        if (wraps)
            wrap(paragraph, box.width, metrics, lines);
        else
            lines.push_back(paragraph);
        paragraph.clear();
    };
    for (char32_t c : decode_utf8(text)) {
        if (c == U'\n') {
            finish_paragraph();
        } else if (c == U'\t') {
            paragraph += U' ';
        } else if (c >= 0x20 && c != 0x7F) {
            paragraph += c;
        }
    }
    // The last paragraph has no line feed to end it. Empty text thus gives one empty line, and a
    // trailing line feed adds one.
    finish_paragraph();

    // Relies on the anchors being numbered row by row: 5 is row 1, column 2.
    const int row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const float total_height = metrics.line_height * static_cast<float>(lines.size());
    const float top = std::round(aligned(box.y, box.height, total_height, row));

    TextLayout layout;
    float left = box.x + box.width, right = box.x;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::u32string& line = lines[n];
        TextLine placed{layout.glyphs.size(), line.size(), measure(line, metrics)};
        float pen = std::round(aligned(box.x, box.width, placed.width, column));
        // Rounds the whole offset of each line, so fractions do not pile up. An ascent of 14 and a
        // line height of 18.4 give 14, 32 and 51.
        const float baseline = top + std::round(metrics.ascent + metrics.line_height * static_cast<float>(n));
        left = std::min(left, pen);
        right = std::max(right, pen + placed.width);
        for (char32_t c : line) {
            layout.glyphs.push_back({c, {pen, baseline}});
            pen += metrics.advance(c);
        }
        layout.lines.push_back(placed);
    }
    if (right < left) left = right = box.x;
    layout.bounds = {left, top, right - left, total_height};
    return layout;
}

}  // namespace engine
