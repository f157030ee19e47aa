// The skin: every style a component binds exists, reads clearly and fits the
// button it is drawn on; the pictures are painted at their sizes; the scope is
// black around a clear lens that comes out round on a wide screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/art/gui_palette.hpp"
#include "content/art/gui_skin.hpp"
#include "content/art/gui_textures.hpp"

namespace {

using content::art::gui_style;
using content::art::gui_texture;

// A style a component binds, the smallest rectangle it is drawn in (canvas units), and
// its caption: "" where the component supplies the text, "*" where any word will do.
struct Use {
    // The key handed to gui_style. It is compared as text, so case and spelling must match the
    // style table exactly.
    const char* name;
    float width, height;
    const char* caption;
};

// Read in both directions: each row's style is checked for legibility, and the style table is then
// compared with these names. A style added to the table therefore needs a row here too, and a row
// taken out here must leave the table as well. The names are gathered in a set for that, so a
// repeated name counts once.
constexpr Use uses[] = {
    // The main menu and its exit dialogue.
    {"playstyle", 220, 70, "*"},
    {"ratestyle", 278, 102, "*"},
    {"morestyle", 278, 102, "*"},
    {"freecoins", 232, 129, "*"},
    {"yesstyle", 230, 70, "*"},
    {"nostyle", 230, 70, "*"},
    // The quarry selection.
    {"huntbtn", 200, 62, "*"},
    {"LeftArrowStyle", 53, 71, "*"},
    {"RightArrowStyle", 53, 71, "*"},
    {"backbutton", 196, 62, "*"},
    {"quarrynamestyle", 400, 64, ""},
    // The level menus and the simple level page (the numbered level buttons are below).
    {"lockedstyle", 112, 112, "*"},
    {"menustyle", 91, 65, "*"},
    {"coinstyle", 158, 36, ""},
    {"SelectLevelStyle", 300, 100, ""},
    {"homestyle", 90, 64, "HOME"},
    {"NextButton", 75, 75, "*"},
    // The campaign menu.
    {"headlinestyle", 300, 80, ""},
    {"Labelstyle", 600, 100, ""},
    {"rewardstyle", 130, 20, ""},
    {"buytyle", 220, 70, "*"},
    {"warningstyle", 300, 100, ""},
    {"closestyle", 74, 78, "*"},
    {"coinboxstyle", 300, 100, ""},
    // The weapon shop.
    {"nextbtn", 53, 71, "*"},
    {"previousbtn", 53, 71, "*"},
    {"backbtn", 200, 65, "*"},
    {"cashstyle", 158, 36, ""},
    {"lblstyle", 150, 100, ""},
    {"Descriptionstyle", 100, 50, ""},
    {"DescriptionTextstyle", 100, 50, ""},
    {"equipStyle", 192, 68, "*"},
    {"equipedStyle", 192, 68, "*"},
    {"buyStyle1", 192, 68, "*"},
    {"priceStyle", 192, 68, ""},
    // The mission HUD.
    {"startstyle", 242, 64, "START"},
    {"textstyle", 600, 80, ""},
    {"Timerstyle", 60, 60, ""},
    {"countstyle", 50, 60, ""},
    {"pausebtn", 108, 96, "*"},
    {"resumestyle", 200, 64, "*"},
    {"retrystyle", 200, 64, "RETRY"},
    {"nextstyle", 200, 64, "NEXT"},
    {"upgradebtn", 300, 150, "*"},
    // The touch controls.
    {"zoomButton", 120, 140, "*"},
    {"shootstyle", 120, 140, ""},
    // The night-vision goggles of the night levels.
    {"nightstyle", 112, 112, ""},
    // The advertisements' close button and the rewarded video's countdown (screen pixels).
    {"adclosestyle", 48, 48, "*"},
    {"adcountdownstyle", 400, 40, ""},
};

// Numbered from 1, giving levelstyle1 to levelstyle25. These names are generated in the tests
// instead of being listed in the uses above.
constexpr int campaign_levels = 25;
constexpr float smallest_level_button[] = {67, 93};  // the campaign's last map buttons

// Relative luminance of a colour (sRGB channels 0..1).
float luminance(engine::Color c) {
    // Undoes the sRGB encoding, which is a straight line near black and a power curve above it.
    // The weights below apply to linear light and add up to 1, so black comes out as 0 and white
    // as 1.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
// `top` over an opaque `bottom`.
engine::Color over(engine::Color top, engine::Color bottom) {
    // Blends each channel by the alpha of the upper colour, which is taken as not yet multiplied
    // into its channels. White at alpha 0.25 over black gives 0.25 in each channel. The result is
    // opaque, so it can serve as the bottom of a further call.
    return {top.r * top.a + bottom.r * (1 - top.a), top.g * top.a + bottom.g * (1 - top.a),
            top.b * top.a + bottom.b * (1 - top.a), 1};
}
// The contrast ratio of a style's text against its fill, laid over the panels it sits on.
float contrast(const engine::GuiStyle& s) {
    const engine::Color behind = over(content::art::palette::panel, {0.3f, 0.35f, 0.3f, 1});  // a panel over a meadow
    // The 0.05 added to both sides keeps the ratio finite against black: white on black gives 1.05
    // / 0.05 = 21. Dividing the larger by the smaller makes light text on dark and dark text on
    // light score alike, with 1 meaning no difference. The alpha of the text colour plays no part.
    const float a = luminance(s.text_color) + 0.05f, b = luminance(over(s.background, behind)) + 0.05f;
    return std::max(a, b) / std::min(a, b);
}

// Checks a style's caption fits `width` × `height` and reads clearly (contrast 4.5 or more).
void expect_readable(const engine::GuiStyle& s, float width, float height) {
    constexpr float glyph_width = 0.7f;  // of the font size: a wide capital
    constexpr float padding = 8;         // canvas units kept clear inside a button
    EXPECT_GT(s.font_size, 0);
    EXPECT_LE(static_cast<float>(s.font_size), height) << "the text is taller than its box";
    // With no caption there is no known text to measure, so the width is left unchecked; the
    // height and contrast rules still hold. With one, five letters at font size 20 count as 0.7 *
    // 100 = 70 units, which fits any box at least 78 wide.
    if (!s.caption.empty()) {
        EXPECT_LE(glyph_width * static_cast<float>(s.font_size * static_cast<int>(s.caption.size())), width - padding)
            << "\"" << s.caption << "\" overflows its button";
    }
    EXPECT_GE(contrast(s), 4.5f) << "the text does not stand out from its fill";
}

TEST(GuiSkin, EveryStyleTheGameBindsIsReadableAndFitsItsButton) {
    for (const Use& use : uses) {
        SCOPED_TRACE(use.name);
        const engine::GuiStyle s = gui_style(use.name);
        EXPECT_EQ(s.name, use.name);
        // Held as a std::string so that the comparison with "*" looks at the characters; two plain
        // char pointers would compare addresses.
        const std::string wanted = use.caption;
        if (wanted == "*") {
            EXPECT_FALSE(s.caption.empty()) << "a captioned button without a word";
        } else {
            EXPECT_EQ(s.caption, wanted);
        }
        expect_readable(s, use.width, use.height);
    }
}

TEST(GuiSkin, LevelButtonsReadTheirNumbers) {
    for (int n = 1; n <= campaign_levels; ++n) {
        const std::string name = "levelstyle" + std::to_string(n);
        SCOPED_TRACE(name);
        const engine::GuiStyle s = gui_style(name);
        EXPECT_EQ(s.name, name);
        EXPECT_EQ(s.caption, std::to_string(n));
        // Every level is held to the smallest button, whatever size its own is. For two digits
        // that leaves 67 - 8 = 59 units: font size 42 needs 58.8 and fits, 43 needs 60.2 and does
        // not.
        expect_readable(s, smallest_level_button[0], smallest_level_button[1]);
    }
}

TEST(GuiSkin, TheTableHoldsOnlyStylesTheGameBinds) {
    std::set<std::string> bound;
    for (const Use& use : uses) bound.insert(use.name);
    for (int n = 1; n <= campaign_levels; ++n) bound.insert("levelstyle" + std::to_string(n));
    for (const auto& entry : content::art::gui_style_table()) EXPECT_TRUE(bound.contains(entry.name)) << entry.name;
    // The loop has shown that the table holds nothing unbound, so equal sizes mean that nothing
    // bound is missing, as long as no name is in the table twice. The lookups in the tests above
    // would not reveal a missing name by themselves, since gui_style answers an unknown one with a
    // style carrying that name.
    EXPECT_EQ(content::art::gui_style_table().size(), bound.size());
}

TEST(GuiSkin, AnUnknownStyleIsReportedAndStillDrawsUnderItsName) {
    // The capture has to start before the lookup and be collected after it, because the report is
    // written to stderr during the call.
    testing::internal::CaptureStderr();
    // Misspelt on purpose: two letters of the bound name startstyle are swapped, so it matches no
    // entry.
    const engine::GuiStyle s = gui_style("startstlye");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.name, "startstlye");
    EXPECT_GT(s.background.a, 0) << "nothing would show";
    EXPECT_NE(said.find("\"startstlye\""), std::string::npos) << said;
}

// --- pictures ------------------------------------------------------------------------

// Alpha (0..255) of the pixel at (x, y).
int alpha(const engine::Texture& t, int x, int y) {
    // Rows follow one another, four bytes to a pixel, alpha last. In a picture 64 wide, pixel (2,
    // 1) has its alpha at (64 + 2) * 4 + 3 = 267. The coordinates are not checked, so callers keep
    // them inside the picture.
    return t.rgba[static_cast<std::size_t>((y * t.width + x) * 4 + 3)];
}

TEST(GuiPictures, EveryPictureTheGameBindsIsPaintedUnderItsName) {
    const char* bound[] = {"CrosshairImg",
                           "CrosshairZoom",
                           "upgradeweapongtexture",
                           "Startbg",
                           "counterbg",
                           "healthbg",
                           "pausedTexture",
                           "vormel",
                           "gameoverTexture",
                           "failurebg",
                           "completedtext",
                           "failedtext",
                           "splash",
                           "logo",
                           "exitbg",
                           "bg",
                           "map1",
                           "map2",
                           "map3",
                           "map4",
                           "labelBG",
                           "cashbg",
                           "cashtexture",
                           "DescriptionBG",
                           "lvldestex",
                           "warningpopup",
                           "success",
                           "coinboxtexture",
                           "notice",
                           "locked",
                           "LoadingImage"};
    std::set<std::string> listed;
    for (const auto& entry : content::art::gui_texture_table()) listed.insert(entry.name);
    // Goes one way: every bound name must be listed, while the table may list more. The loop below
    // paints whatever the table holds, so extra entries are checked too.
    for (const char* name : bound) EXPECT_TRUE(listed.contains(name)) << name;

    for (const auto& entry : content::art::gui_texture_table()) {
        SCOPED_TRACE(entry.name);
        const engine::TextureRef t = gui_texture(entry.name);
        // Guards the dereferences that follow. A failed ASSERT ends the whole test, so the
        // remaining entries are then not looked at.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->name, entry.name);
        EXPECT_EQ(t->width, entry.width);
        EXPECT_EQ(t->height, entry.height);
        ASSERT_EQ(t->rgba.size(), static_cast<std::size_t>(t->width * t->height * 4));
        bool painted = false;
        // Visits the alpha bytes alone (3, 7, 11 and so on) and stops at the first pixel that
        // shows at all.
        for (std::size_t i = 3; i < t->rgba.size() && !painted; i += 4) painted = t->rgba[i] > 0;
        EXPECT_TRUE(painted) << "nothing was painted";
        // A second request must give back the same reference, not an equal copy, so that
        // everything using a picture shares one set of pixels.
        EXPECT_EQ(gui_texture(entry.name), t) << "made again instead of shared";
    }
}

TEST(GuiPictures, TheScopeIsBlackOutsideAClearLensThatIsRoundOnAWideScreen) {
    const engine::TextureRef scope = gui_texture("CrosshairZoom");
    ASSERT_TRUE(scope);
    const engine::Texture& t = *scope;
    // The code below relies on a square picture: last and c are used for both x and y.
    ASSERT_EQ(t.width, t.height);
    const int last = t.width - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        const std::size_t i = static_cast<std::size_t>((y * t.width + x) * 4);
        EXPECT_EQ(t.rgba[i + 3], 255) << "corner " << x << "," << y << " lets the view through";
        // The channels are unsigned bytes, so their sum is 0 exactly when all three are 0.
        EXPECT_EQ(t.rgba[i] + t.rgba[i + 1] + t.rgba[i + 2], 0) << "corner " << x << "," << y << " is not black";
    }
    const int c = t.width / 2;
    EXPECT_EQ(alpha(t, c, c), 0) << "the aiming point is covered";
    EXPECT_GT(alpha(t, c + t.width / 20, c), 128) << "no reticle line along the horizontal";

    // Stretched over a 1280 × 720 screen, the lens edge lies at one distance from the centre
    // in every direction (rays between the reticle's arms).
    constexpr float screen_w = 1280, screen_h = 720, pi = 3.14159265f;
    std::vector<float> radii;
    for (int k = 0; k < 8; ++k) {
        // The rays start at 22.5 degrees and go round in steps of 45, so none runs along a
        // horizontal, vertical or 45 degree line.
        const float angle = pi / 8 + static_cast<float>(k) * pi / 4;
        float r = 0;
        // Walks outward in half-pixel steps to the first fully opaque texel; a partly transparent
        // edge still counts as lens. If none is met, r ends at screen_h.
        for (; r < screen_h; r += 0.5f) {
            const float sx = screen_w / 2 + r * std::cos(angle), sy = screen_h / 2 + r * std::sin(angle);
            // Maps the screen point back to the texel stretched over it. 300 pixels sideways span
            // 300 / 1280 = 0.23 of the picture, but 300 pixels up or down span 300 / 720 = 0.42,
            // so a lens round on the screen has to be a narrow ellipse in the square picture. The
            // clamp keeps rays that leave the screen reading the border texels.
            const int tx = std::clamp(static_cast<int>(sx / screen_w * static_cast<float>(t.width)), 0, last);
            const int ty = std::clamp(static_cast<int>(sy / screen_h * static_cast<float>(t.height)), 0, last);
            if (alpha(t, tx, ty) == 255) break;
        }
        radii.push_back(r);
    }
    const auto [small, large] = std::minmax_element(radii.begin(), radii.end());
    // At least 288 of the 360 pixels from the centre to the top of the screen.
    EXPECT_GT(*small, 0.4f * screen_h) << "the lens is too small";
    // The spread allowed grows with the lens: 2% of a largest radius of 320 is 6.4 pixels, well
    // above the half-pixel step of the walk.
    EXPECT_LT(*large - *small, 0.02f * *large) << "the lens is not round on the screen";
}

TEST(GuiPictures, TheHipCrosshairHasADotAGapAndFourArms) {
    const engine::TextureRef cross = gui_texture("CrosshairImg");
    ASSERT_TRUE(cross);
    const engine::Texture& t = *cross;
    const int c = t.width / 2;
    EXPECT_GT(alpha(t, c, c), 200) << "no centre dot";
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        SCOPED_TRACE(testing::Message() << "arm " << dx << "," << dy);
        // With an even width the centre lies between texels c - 1 and c, so an offset to the left
        // or up needs one more texel to mirror the one to the right or down. For a width of 64, c
        // is 32 and the samples are 36 and 27, both 4.5 from the middle at 31.5. The comparison
        // turns into 0 or 1 for that.
        EXPECT_EQ(alpha(t, c + 4 * dx - (dx < 0), c + 4 * dy - (dy < 0)), 0) << "no gap between the dot and the arm";
        EXPECT_GT(alpha(t, c + 14 * dx - (dx < 0), c + 14 * dy - (dy < 0)), 200) << "no arm";
    }
    EXPECT_EQ(alpha(t, 2, 2), 0) << "the crosshair is not see-through around its arms";
}

TEST(GuiPictures, ButtonPicturesComeInPairsNamedForTheirFields) {
    using content::art::TouchButton;
    for (TouchButton b : {TouchButton::fire, TouchButton::zoom}) {
        const auto [up, pressed] = content::art::touch_button_pictures(b);
        ASSERT_TRUE(up && pressed);
        EXPECT_EQ(up->name, "btn_Textures[0]");
        EXPECT_EQ(pressed->name, "btn_Textures[1]");
        EXPECT_EQ(up->width, pressed->width);
        // Compares pixels because the names already differ within a pair and say nothing about the
        // look.
        EXPECT_NE(up->rgba, pressed->rgba) << "a press would not show";
    }
    // Both buttons use the same two picture names, so their pixels are what tells fire from zoom.
    EXPECT_NE(content::art::touch_button_pictures(TouchButton::fire)[0]->rgba,
              content::art::touch_button_pictures(TouchButton::zoom)[0]->rgba);

    const auto [normal, hover] = content::art::texture_button_pictures("PLAY");
    EXPECT_EQ(normal->name, "normalTexture");
    EXPECT_EQ(hover->name, "hoverTexture");
    EXPECT_NE(normal->rgba, hover->rgba) << "hovering would not show";

    const auto levels = content::art::level_pictures();
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels[0]->name, "level[0]");
    EXPECT_EQ(levels[7]->name, "level[7]");
    EXPECT_NE(levels[0]->rgba, levels[7]->rgba) << "two levels look the same";
}

TEST(GuiPictures, AnUnknownPictureIsReportedAndLeftUnbound) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gui_texture("CrosshairZooom"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"CrosshairZooom\""), std::string::npos);
}

}  // namespace
