#include "content/art/gui_skin.hpp"

#include <cmath>
#include <iostream>
#include <iterator>

#include "content/art/gui_icons.hpp"
#include "content/art/gui_palette.hpp"
#include "content/art/gui_raster.hpp"
#include "content/art/gui_textures.hpp"

namespace content::art {

namespace {

using engine::Color;
using engine::TextAnchor;

// What a style is for decides its colours and alignment.
enum class Role {
    primary,    // moves the player on: amber with dark text
    secondary,  // goes back or aside: dark slate with light text
    danger,     // closes a notice
    chosen,     // the state already chosen (the equipped rifle)
    gilded,     // numbers and arrows: dark slate with gold
    locked,     // not yet open: a padlock on a dim panel, the caption under it
    frame,      // a faint frame around a picture drawn by other means
    pictured,   // the look is a picture; the caption sits under it
    priced,     // a primary button whose picture carries a coin beside the price it shows
    pictogram,  // the look is a round button with a mark saying what it does; no caption
    heading,    // a title, centred
    body,       // running text from the top left, wrapped
    line,       // a line of text from the left
    note,       // short lines, centred and wrapped
    label,      // a muted caption beside a figure
    value,      // a light figure beside its caption
    figure,     // cash and rewards: gold, from the left
    price,      // a price: gold, centred
    hud,        // a HUD figure over its panel, centred
};

struct Look {
    Color background, text;
    TextAnchor alignment;
    bool word_wrap;
};

Look look_of(Role role) {
    using namespace palette;
    constexpr TextAnchor centre = TextAnchor::middle_center, left = TextAnchor::middle_left;
    switch (role) {
    case Role::primary: return {accent, ink_dark, centre, true};
    case Role::secondary: return {button, ink, centre, true};
    case Role::danger: return {danger, ink, centre, false};
    case Role::chosen: return {good, ink, centre, true};
    case Role::gilded: return {button, gold, centre, false};
    case Role::locked: return {clear, ink_muted, TextAnchor::lower_center, false};
    case Role::frame: return {{1, 1, 1, 0.07f}, ink, centre, false};
    case Role::pictured: return {clear, ink, TextAnchor::lower_center, false};
    case Role::priced: return {accent, ink_dark, centre, false};
    case Role::pictogram: return {clear, ink, centre, false};
    case Role::heading: return {clear, ink, centre, false};
    case Role::body: return {clear, ink, TextAnchor::upper_left, true};
    case Role::line: return {clear, ink, left, false};
    case Role::note: return {clear, ink, centre, true};
    case Role::label: return {clear, ink_muted, left, false};
    case Role::value: return {clear, ink, left, false};
    case Role::figure: return {clear, gold, left, false};
    case Role::price: return {clear, gold, centre, false};
    case Role::hud: return {clear, ink, centre, false};
    }
    return {button, ink, centre, false};
}

struct Row {
    std::string name;
    Role role;
    std::string caption;
    int font_size;  // pixels at scale 1
};

constexpr int campaign_levels = 25;  // the campaign's map buttons; the quarry menus use the first 8

std::vector<Row> make_rows() {
    std::vector<Row> rows{
        // The main menu and its exit dialogue.
        {"playstyle", Role::primary, "PLAY", 36},
        {"ratestyle", Role::secondary, "RATE US", 30},
        {"morestyle", Role::secondary, "MORE GAMES", 28},
        {"freecoins", Role::gilded, "FREE COINS", 28},
        {"yesstyle", Role::primary, "YES", 30},
        {"nostyle", Role::secondary, "NO", 30},
        // The quarry selection.
        {"huntbtn", Role::primary, "HUNT", 30},
        {"LeftArrowStyle", Role::gilded, "<", 40},
        {"RightArrowStyle", Role::gilded, ">", 40},
        {"backbutton", Role::secondary, "BACK", 28},
        {"quarrynamestyle", Role::heading, "", 44},
        // The level menus (the level buttons follow below) and the simple level page.
        {"lockedstyle", Role::locked, "LOCKED", 18},
        {"menustyle", Role::secondary, "BACK", 24},
        {"coinstyle", Role::figure, "", 26},
        {"SelectLevelStyle", Role::heading, "", 40},
        {"homestyle", Role::secondary, "HOME", 26},
        {"NextButton", Role::gilded, ">", 40},
        // The campaign menu.
        {"headlinestyle", Role::heading, "", 40},
        {"Labelstyle", Role::line, "", 22},
        {"rewardstyle", Role::figure, "", 20},
        {"buytyle", Role::priced, "BUY", 28},
        {"warningstyle", Role::note, "", 18},
        {"coinboxstyle", Role::line, "", 22},
        {"closestyle", Role::danger, "X", 32},
        // The weapon shop.
        {"nextbtn", Role::gilded, ">", 40},
        {"previousbtn", Role::gilded, "<", 40},
        {"backbtn", Role::secondary, "BACK", 26},
        {"cashstyle", Role::figure, "", 26},
        {"lblstyle", Role::heading, "", 26},
        {"Descriptionstyle", Role::label, "", 20},
        {"DescriptionTextstyle", Role::value, "", 20},
        {"equipStyle", Role::primary, "EQUIP", 28},
        {"equipedStyle", Role::chosen, "EQUIPPED", 24},
        {"buyStyle1", Role::primary, "BUY", 28},
        {"priceStyle", Role::price, "", 28},
        // The mission HUD.
        {"startstyle", Role::primary, "START", 32},
        {"textstyle", Role::body, "", 24},
        {"Timerstyle", Role::hud, "", 24},
        {"countstyle", Role::hud, "", 32},
        {"pausebtn", Role::secondary, "PAUSE", 24},
        {"resumestyle", Role::primary, "RESUME", 26},
        {"retrystyle", Role::secondary, "RETRY", 26},
        {"nextstyle", Role::primary, "NEXT", 26},
        {"upgradebtn", Role::primary, "UPGRADE WEAPON", 28},
        // The touch controls.
        {"zoomButton", Role::pictured, "ZOOM", 20},
        {"shootstyle", Role::frame, "", 16},
        // The night levels.
        {"nightstyle", Role::pictogram, "", 16},
        // The advertisements shown over the game.
        {"adclosestyle", Role::danger, "X", 32},
        {"adcountdownstyle", Role::heading, "", 28},
    };
    for (int n = 1; n <= campaign_levels; ++n)
        rows.push_back({"levelstyle" + std::to_string(n), Role::gilded, std::to_string(n), 36});
    return rows;
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = make_rows();
    return table;
}

// The marks of the pictogram buttons, by style name.
using Mark = void (*)(Raster&, glm::vec2, float, Color);
struct Pictogram {
    std::string_view name;
    Mark mark;
};
constexpr Pictogram pictograms[] = {
    {"nightstyle", draw_goggles_mark},
};
constexpr int pictogram_side = 112;  // pixels: the button's size on the canvas at scale 1

// A dark round button with the mark on it, named for its style.
engine::TextureRef paint_pictogram(const Pictogram& p) {
    Raster r(pictogram_side, pictogram_side);
    const glm::vec2 c{pictogram_side * 0.5f, pictogram_side * 0.5f - 1};
    const float radius = pictogram_side * 0.45f;
    r.fill([&](glm::vec2 q) { return circle(q, c + glm::vec2(0, 2.5f), radius); }, palette::shade);
    r.fill([&](glm::vec2 q) { return circle(q, c, radius); }, palette::button);
    r.fill([&](glm::vec2 q) { return std::abs(circle(q, c, radius - 1.5f)) - 1.5f; }, palette::ink_muted);
    p.mark(r, c, radius * 1.6f, palette::ink_muted);
    return r.finish(std::string(p.name));
}

// The pictogram of style `name`, painted once and shared; null for a style that has none.
engine::TextureRef pictogram_of(std::string_view name) {
    static const std::vector<engine::TextureRef> painted = [] {
        std::vector<engine::TextureRef> pictures;
        for (const Pictogram& p : pictograms) pictures.push_back(paint_pictogram(p));
        return pictures;
    }();
    for (std::size_t i = 0; i < std::size(pictograms); ++i)
        if (pictograms[i].name == name) return painted[i];
    return nullptr;
}

engine::GuiStyle style_of(const Row& row) {
    const Look look = look_of(row.role);
    engine::GuiStyle style;
    style.name = row.name;
    style.background = look.background;
    style.caption = row.caption;
    style.text_color = look.text;
    style.font_size = row.font_size;
    style.alignment = look.alignment;
    style.word_wrap = look.word_wrap;
    if (row.role == Role::pictured || row.role == Role::priced) style.background_texture = gui_texture(row.name);
    if (row.role == Role::pictogram) style.background_texture = pictogram_of(row.name);
    if (row.role == Role::locked) style.background_texture = gui_texture("locked");
    return style;
}

}  // namespace

const std::vector<StyleEntry>& gui_style_table() {
    static const std::vector<StyleEntry> entries = [] {
        std::vector<StyleEntry> e;
        for (const Row& r : rows()) e.push_back({r.name, r.caption});
        return e;
    }();
    return entries;
}

engine::GuiStyle gui_style(std::string_view name) {
    for (const Row& row : rows())
        if (row.name == name) return style_of(row);
    std::cerr << "gui skin: no style named \"" << name << "\"; a plain button look stands in\n";
    return style_of({std::string(name), Role::secondary, "", 24});
}

}  // namespace content::art
