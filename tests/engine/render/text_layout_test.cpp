// Setting GUI text: line breaks, word wrap and the nine anchors, over a font
// whose every letter is 10 px wide and every space 5 px, and the real face.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/font.hpp"
#include "engine/render/text_layout.hpp"

namespace {

using engine::TextAnchor;

engine::FontMetrics even_font() {
    engine::FontMetrics m;
    m.ascent = 8;
    m.line_height = 12;
    m.advance = [](char32_t c) { return c == U' ' ? 5.0f : 10.0f; };
    return m;
}

// The layout's lines as UTF-32 strings.
std::vector<std::u32string> lines_of(const engine::TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (const engine::TextLine& line : layout.lines) {
        std::u32string text;
        for (std::size_t i = line.first; i < line.first + line.count; ++i) text += layout.glyphs[i].code;
        lines.push_back(text);
    }
    return lines;
}

TEST(TextLayout, EachAnchorPlacesTheBlockInTheBox) {
    struct Case {
        TextAnchor anchor;
        glm::vec2 first_pen;  // the box is 100 x 40 at (10, 20); "abc" is 30 x 12
    };
    const Case cases[] = {
        {TextAnchor::upper_left, {10, 28}},   {TextAnchor::upper_center, {45, 28}},
        {TextAnchor::upper_right, {80, 28}},  {TextAnchor::middle_left, {10, 42}},
        {TextAnchor::middle_center, {45, 42}}, {TextAnchor::middle_right, {80, 42}},
        {TextAnchor::lower_left, {10, 56}},   {TextAnchor::lower_center, {45, 56}},
        {TextAnchor::lower_right, {80, 56}},
    };
    for (const Case& c : cases) {
        const auto layout = engine::layout_text("abc", {10, 20, 100, 40}, c.anchor, false, even_font());
        ASSERT_EQ(layout.glyphs.size(), 3u);
        EXPECT_EQ(layout.glyphs[0].pen, c.first_pen) << static_cast<int>(c.anchor);
        EXPECT_EQ(layout.glyphs[2].pen.x, c.first_pen.x + 20);
        EXPECT_EQ(layout.bounds, (engine::Rect{c.first_pen.x, c.first_pen.y - 8, 30, 12}));
    }
}

TEST(TextLayout, LinesBreakAtLineFeedsAndWrapBetweenWords) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {"ab\ncd", 100, false, {U"ab", U"cd"}},
        {"aa bb cc", 55, true, {U"aa bb", U"cc"}},          // 45 px fit, 70 do not
        {"aa bb cc", 55, false, {U"aa bb cc"}},             // no wrap: one line, however long
        {"aa    bb", 30, true, {U"aa", U"bb"}},             // the spaces at the break go
        {"abcdefgh", 35, true, {U"abc", U"def", U"gh"}},    // a word wider than the box
        {"  aa", 100, true, {U"  aa"}},                      // a paragraph's own indent stays
        {"aa bb\n\ncc", 25, true, {U"aa", U"bb", U"", U"cc"}},
        {"aa bb", 0, true, {U"aa bb"}},                      // a box of no width wraps nothing
        {"a\tb\x01" "c", 100, false, {U"a bc"}},            // a tab is a space; control codes go
        {"", 100, true, {U""}},
    };
    for (const Case& c : cases) {
        const auto layout = engine::layout_text(c.text, {0, 0, c.width, 100}, TextAnchor::upper_left, c.wrap, even_font());
        EXPECT_EQ(lines_of(layout), c.lines) << c.text;
    }
}

TEST(TextLayout, WrappedLinesAreAlignedEachOnItsOwn) {
    const auto layout = engine::layout_text("aaaa bb", {0, 0, 50, 100}, TextAnchor::upper_center, true, even_font());
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].width, 40);
    EXPECT_EQ(layout.glyphs[0].pen, glm::vec2(5, 8));
    EXPECT_EQ(layout.glyphs[layout.lines[1].first].pen, glm::vec2(15, 20));  // next baseline, 12 px down
    EXPECT_EQ(layout.bounds, (engine::Rect{5, 0, 40, 24}));
}

TEST(TextLayout, PensLandOnWholePixels) {
    const auto layout = engine::layout_text("abc", {0.3f, 0.6f, 33, 13}, TextAnchor::middle_center, false, even_font());
    for (const auto& g : layout.glyphs) {
        EXPECT_EQ(g.pen.x, std::round(g.pen.x));
        EXPECT_EQ(g.pen.y, std::round(g.pen.y));
    }
}

TEST(TextLayout, Utf8DecodesAndBrokenBytesBecomeReplacements) {
    EXPECT_EQ(engine::decode_utf8("Ünï €"), U"Ünï €");
    EXPECT_EQ(engine::decode_utf8("a\xFF" "b"), U"a\uFFFDb");
    EXPECT_EQ(engine::decode_utf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // an overlong slash
    EXPECT_EQ(engine::decode_utf8("ok\xE2\x82"), U"ok\uFFFD\uFFFD");   // cut short at the end
    EXPECT_EQ(engine::decode_utf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a lone surrogate
}

TEST(Font, TheGuiFaceMeasuresLikeAProportionalFont) {
    std::string error;
    auto font = engine::Font::open(engine::Font::default_path, error);
    if (!font) GTEST_SKIP() << error;
    const engine::FontMetrics small = font->metrics(16);
    const engine::FontMetrics large = font->metrics(32);
    EXPECT_GE(small.line_height, 16);
    EXPECT_GT(small.advance(U'W'), small.advance(U'i'));
    const auto width = [](const engine::FontMetrics& m) {
        return engine::layout_text("Hunting season", {0, 0, 0, 0}, TextAnchor::upper_left, false, m).lines[0].width;
    };
    EXPECT_NEAR(width(large), 2 * width(small), 0.1f * width(large));
    const engine::Glyph& g = font->glyph(U'A', 32);
    EXPECT_GT(g.size.y, 15);
    EXPECT_GT(g.bearing.y, 15) << "a capital stands above the baseline";
    EXPECT_EQ(font->glyph(U' ', 32).size, glm::ivec2(0, 0));
}

TEST(Font, AMissingFileIsNamedInTheError) {
    std::string error;
    EXPECT_EQ(engine::Font::open("/no/such/font.ttf", error), nullptr);
    EXPECT_NE(error.find("font \"/no/such/font.ttf\" cannot be opened"), std::string::npos) << error;
}

}  // namespace
