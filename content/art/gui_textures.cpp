#include "content/art/gui_textures.hpp"

#include <cmath>
#include <iostream>
#include <map>
#include <mutex>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "content/art/gui_icons.hpp"
#include "content/art/gui_palette.hpp"
#include "content/art/gui_pixel_font.hpp"
#include "content/art/gui_raster.hpp"
#include "content/art/gui_reticles.hpp"
#include "content/art/noise.hpp"

namespace content::art {

namespace {

using engine::Color;

// The menus' canvas and the HUD's (a full-screen picture is painted at a quarter of it).
constexpr glm::vec2 menu_canvas{1024, 768}, hud_canvas{1024, 728};
constexpr float largest_cell = 9;  // pixels: the biggest letters a picture gets

glm::vec2 size_of(const Raster& r) { return {static_cast<float>(r.width()), static_cast<float>(r.height())}; }

// `c` with `amount` added to (lighter) or taken from (darker) each channel.
Color lighter(Color c, float amount) {
    const auto shift = [amount](float v) { return std::clamp(v + amount, 0.0f, 1.0f); };
    return {shift(c.r), shift(c.g), shift(c.b), c.a};
}
Color darker(Color c, float amount) { return lighter(c, -amount); }

// The skin's panel: a soft shadow, a fill a shade lighter at the top, and an edge line,
// laid in one pass.
void panel(Raster& r, glm::vec2 lo, glm::vec2 hi, Color fill, Color edge, float radius, float edge_width) {
    const glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const Color top = lighter(fill, 0.07f);
    r.paint(
        [&](glm::vec2 p) {
            const float shape = rounded_box(p, centre, half, radius);
            const float t = std::clamp((p.y - lo.y) / std::max(1.0f, hi.y - lo.y), 0.0f, 1.0f);
            Color c =
                faded(palette::shade, 0.6f * cover(rounded_box(p, centre + glm::vec2(0, 2), half, radius) - 1.5f));
            c = over(faded(mix(top, fill, t), cover(shape)), c);
            if (edge_width > 0)
                c = over(faded(edge, cover(std::abs(shape + edge_width * 0.5f) - edge_width * 0.5f)), c);
            return c;
        },
        lo - 4.0f, hi + 6.0f);
}

// A panel over the whole raster, inset a little for its shadow.
void full_panel(Raster& r, Color fill, Color edge, float radius, float edge_width) {
    panel(r, {2, 2}, size_of(r) - glm::vec2(2, 4), fill, edge, radius, edge_width);
}

// `text` as large as fits `width` × `height` (up to `largest`), centred on `centre`.
void caption(Raster& r, std::string_view text, glm::vec2 centre, glm::vec2 box, Color color,
             float largest = largest_cell) {
    draw_text(r, text, centre, fitting_cell(text, box.x, box.y, largest), color);
}

// A canvas point as a point of a raster that covers the whole canvas.
glm::vec2 on(const Raster& r, glm::vec2 canvas_point, glm::vec2 canvas) { return canvas_point / canvas * size_of(r); }

// Black that deepens toward the edges: the dimming behind a full-screen panel.
void dimming(Raster& r, float centre_alpha, float edge_alpha) {
    const glm::vec2 c = size_of(r) * 0.5f;
    r.paint([&](glm::vec2 p) {
        const float d = glm::length((p - c) / c) / std::numbers::sqrt2_v<float>;
        return Color{0, 0, 0, centre_alpha + (edge_alpha - centre_alpha) * d * d};
    });
}

// --- the HUD ---------------------------------------------------------------------

void paint_upgrade_prompt(Raster& r) {
    full_panel(r, palette::panel_deep, palette::accent, 14, 3);
    draw_up_arrow(r, {58, size_of(r).y * 0.5f}, 76, palette::accent);
    draw_text(r, "UPGRADE", {175, 52}, 3.6f, palette::ink);
    draw_text(r, "YOUR RIFLE", {175, 90}, 2.6f, palette::gold);
}

void paint_start_panel(Raster& r) {
    full_panel(r, palette::panel, palette::panel_edge, 18, 2);
    draw_text(r, "MISSION", {size_of(r).x * 0.5f, 60}, 6, palette::ink);
    r.fill([&](glm::vec2 p) { return segment(p, {40, 104}, {size_of(r).x - 40, 104}) - 1.5f; }, palette::accent);
}

// Behind the time left (upper half) and the health (lower half).
void paint_counter_panel(Raster& r) {
    full_panel(r, palette::panel, palette::panel_edge, 14, 2);
    draw_clock(r, {45, 45}, 44);
    r.fill(
        [&](glm::vec2 p) {
            return segment(p, {18, 88}, {size_of(r).x - 18, 88}) - 0.75f;
        },
        faded(palette::panel_edge, 0.6f));
    draw_heart(r, {26, 125}, 28);
}

// Behind the kills against the target.
void paint_kills_panel(Raster& r) {
    full_panel(r, palette::panel, palette::panel_edge, 14, 2);
    draw_target(r, {50, size_of(r).y * 0.5f}, 52);
}

void paint_pause_dimming(Raster& r) { dimming(r, 0.45f, 0.8f); }

void title(Raster& r, std::string_view text) {
    full_panel(r, palette::panel, palette::panel_edge, std::min(16.0f, size_of(r).y * 0.3f), 2);
    caption(r, text, size_of(r) * 0.5f, size_of(r) * glm::vec2(0.88f, 0.6f), palette::ink);
}
void paint_paused_title(Raster& r) { title(r, "PAUSED"); }

// The dimming of an outcome panel with a panel behind its title and figures, and the caption
// of each figure beside its slot, top to bottom. The panel reaches `half_width` canvas units
// either side of the middle, so that a button the panel has beside it stays clear of it.
void paint_outcome_backdrop(Raster& r, std::span<const std::string_view> captions, float half_width) {
    constexpr float first_row = -45, row_step = 55;  // canvas units from the middle, as the figures
    constexpr float caption_inset = 35, widest_slot = 210;  // canvas units
    constexpr float caption_cell = 3;                        // canvas units a font cell: 21 high
    dimming(r, 0.4f, 0.75f);
    const glm::vec2 half = hud_canvas * 0.5f;
    const float bottom = first_row + row_step * static_cast<float>(captions.size() - 1) + 40;  // under the last slot
    panel(r, on(r, half + glm::vec2(-half_width, -150), hud_canvas),
          on(r, half + glm::vec2(half_width, bottom), hud_canvas), palette::panel, palette::panel_edge, 5, 1);
    const float cell = caption_cell * size_of(r).x / hud_canvas.x;
    const float slot_right = std::min(widest_slot, half_width - 12);
    for (std::size_t row = 0; row < captions.size(); ++row) {
        const float y = half.y + first_row + row_step * static_cast<float>(row);
        const glm::vec2 lo = on(r, {half.x + 40, y - 4}, hud_canvas);
        const glm::vec2 hi = on(r, {half.x + slot_right, y + 24}, hud_canvas);
        r.fill([&](glm::vec2 p) { return rounded_box(p, (lo + hi) * 0.5f, (hi - lo) * 0.5f, 2); }, {1, 1, 1, 0.06f});
        const float width = static_cast<float>(text_cells(captions[row])) * cell;
        const glm::vec2 left = on(r, {half.x - half_width + caption_inset, y + 10}, hud_canvas);
        draw_text(r, captions[row], left + glm::vec2(width * 0.5f, 0), cell, palette::ink_muted);
    }
}
void paint_success_backdrop(Raster& r) {
    constexpr std::array<std::string_view, 5> rows{"HEAD SHOTS", "OTHER KILLS", "TIME BONUS", "TOTAL", "CASH"};
    paint_outcome_backdrop(r, rows, 260);
}
// Narrower, round its title, so that the upgrade button beside it leaves its edge in sight.
void paint_failure_backdrop(Raster& r) {
    constexpr std::array<std::string_view, 4> rows{"KILLS", "TIME BONUS", "TOTAL", "CASH"};
    paint_outcome_backdrop(r, rows, 190);
}

// A coloured band with a word across it: the outcome titles.
void ribbon(Raster& r, std::string_view text, Color band) {
    full_panel(r, band, faded(palette::ink, 0.5f), size_of(r).y * 0.3f, 2);
    caption(r, text, size_of(r) * 0.5f, size_of(r) * glm::vec2(0.9f, 0.62f), palette::ink);
}
void paint_completed(Raster& r) { ribbon(r, "MISSION COMPLETE", palette::good); }
void paint_failed(Raster& r) { ribbon(r, "MISSION FAILED", palette::danger); }

// --- the menus ---------------------------------------------------------------------

void paint_logo(Raster& r) {
    const glm::vec2 c{size_of(r).x * 0.5f, 128};
    // A soft dark plate under the words, so they read over a bright sky as well as a dark one.
    r.fill([&](glm::vec2 p) { return rounded_box(p, {c.x, 178}, {size_of(r).x * 0.47f, 112}, 40) + 8; },
           faded(palette::panel_deep, 0.55f));
    r.fill([&](glm::vec2 p) { return std::abs(circle(p, c, 112)) - 3; }, faded(palette::accent, 0.55f));
    for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
        r.fill([&](glm::vec2 p) { return segment(p, c + d * 84.0f, c + d * 132.0f) - 2; },
               faded(palette::accent, 0.55f));
    caption(r, "WILDSCOPE", c, {size_of(r).x * 0.9f, 80}, palette::ink);
    draw_text(r, "SNIPER HUNTING", {c.x, 262}, 3.5f, palette::gold);
}

void paint_exit_dialogue(Raster& r) {
    full_panel(r, palette::panel_deep, palette::panel_edge, 20, 2);
    draw_text(r, "ENJOYING THE HUNT?", {size_of(r).x * 0.5f, 70}, 4, palette::ink);
    draw_text(r, "RATE US BEFORE YOU GO", {size_of(r).x * 0.5f, 130}, 3, palette::ink_muted);
}

// A frame around a 3D view: clear in the middle, dark bands at the top and bottom.
void paint_view_frame(Raster& r) {
    const glm::vec2 c = size_of(r) * 0.5f;
    const float band = size_of(r).y * 0.14f;
    r.paint([&](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - c) / c;
        const float edge = std::pow(std::max(q.x, q.y), 6.0f);
        const float bands = (p.y < band || p.y > size_of(r).y - band) ? 0.55f : 0.0f;
        return Color{0.02f, 0.03f, 0.025f, std::max(edge * 0.8f, bands)};
    });
}

// The campaign's hunting region, one map for all four pictures: a pine forest in the west, a
// lake country in the east, hills to the north and a snowfield to the south, laid round the map
// buttons of their levels. Each picture opens one region more; the rest lies under cloud.
enum class Region { forest, lake, hills, snow };
constexpr int region_count = 4;

struct RegionLook {
    glm::vec2 centre;      // canvas units: the middle of the region's map buttons
    std::string_view name;
    glm::vec2 name_place;  // canvas units: where the name sits clear of the buttons
    Color low, high;       // ground colours, lowest to highest
    Color name_color;      // dark on light ground, light on dark
};
constexpr std::array<RegionLook, region_count> region_looks{{
    {{130, 380}, "PINE FOREST", {120, 505}, {0.13f, 0.27f, 0.14f, 1}, {0.27f, 0.43f, 0.22f, 1}, palette::ink},
    {{760, 250}, "LAKE COUNTRY", {860, 550}, {0.38f, 0.52f, 0.25f, 1}, {0.58f, 0.64f, 0.34f, 1}, palette::ink},
    {{320, 110}, "THE HILLS", {200, 40}, {0.52f, 0.44f, 0.26f, 1}, {0.74f, 0.64f, 0.44f, 1}, palette::ink_dark},
    {{300, 600}, "SNOWFIELD", {470, 710}, {0.74f, 0.80f, 0.87f, 1}, {0.95f, 0.97f, 0.99f, 1}, palette::ink_dark},
}};
constexpr Color map_water{0.16f, 0.36f, 0.52f, 1}, map_shore{0.76f, 0.72f, 0.52f, 1};
constexpr Color cloud_dark{0.22f, 0.25f, 0.28f, 1}, cloud_light{0.42f, 0.45f, 0.48f, 1};
constexpr glm::vec2 lake_centre{860, 550};  // canvas units, in the lake country
constexpr float lake_radius = 130;

// The region a canvas point lies in (the nearest centre, with the borders warped by noise), and
// how far it is from the border, canvas units.
std::pair<Region, float> region_at(glm::vec2 c) {
    constexpr float warp = 40, warp_scale = 140;
    const glm::vec2 q = c + warp * (glm::vec2(fractal_noise(c / warp_scale, 21, 3), fractal_noise(c / warp_scale, 22, 3)) -
                                    0.5f) * 2.0f;
    float nearest = 1e9f, second = 1e9f;
    int found = 0;
    for (int i = 0; i < region_count; ++i) {
        const float d = glm::distance(q, region_looks[static_cast<std::size_t>(i)].centre);
        if (d < nearest) {
            second = nearest;
            nearest = d;
            found = i;
        } else {
            second = std::min(second, d);
        }
    }
    return {static_cast<Region>(found), (second - nearest) * 0.5f};
}

// The ground of `region` at canvas point `c`.
Color region_ground(Region region, glm::vec2 c) {
    const RegionLook& look = region_looks[static_cast<std::size_t>(region)];
    const float height = fractal_noise(c / 160.0f, 30 + static_cast<std::uint32_t>(region), 4);
    Color ground = mix(look.low, look.high, height);
    switch (region) {
    case Region::forest: {
        // Tree crowns: soft dark blots, thinning out in the clearings.
        const float crowns = value_noise(c / 14.0f, 41);
        const float woods = std::clamp((fractal_noise(c / 90.0f, 42, 2) - 0.3f) * 6.0f, 0.0f, 1.0f);
        const float crown = std::clamp((crowns - 0.45f) * 5.0f, 0.0f, 1.0f) * woods;
        ground = mix(ground, {0.06f, 0.16f, 0.08f, 1}, 0.65f * crown);
        break;
    }
    case Region::lake: {
        const float shore = glm::distance(c, lake_centre) - lake_radius * (0.75f + 0.5f * value_noise(c / 70.0f, 43));
        if (shore < 0) return mix(map_water, lighter(map_water, 0.1f), std::clamp(-shore / 60.0f, 0.0f, 1.0f));
        if (shore < 7) return map_shore;
        if (value_noise(c / 6.0f, 44) > 0.78f) ground = darker(ground, 0.1f);  // tussocks and reeds
        break;
    }
    case Region::hills:
    case Region::snow: {
        // Contour lines every tenth of the height.
        const float line = std::abs(std::fmod(height * 10.0f, 1.0f) - 0.5f);
        if (line > 0.44f) ground = darker(ground, region == Region::snow ? 0.16f : 0.2f);
        if (region == Region::snow && value_noise(c / 12.0f, 45) > 0.86f) ground = {0.45f, 0.48f, 0.52f, 1};  // rocks
        break;
    }
    }
    return ground;
}

// Cloud over the regions not yet open.
Color cloud(glm::vec2 c) { return mix(cloud_dark, cloud_light, fractal_noise(c / 120.0f, 50, 4)); }

void paint_campaign_map(Raster& r, int regions_open) {
    constexpr float border = 2.5f;  // canvas units either side of a border line
    r.paint([&](glm::vec2 p) {
        const glm::vec2 c = p / size_of(r) * menu_canvas;
        const auto [region, from_border] = region_at(c);
        const bool open = static_cast<int>(region) < regions_open;
        Color color = open ? region_ground(region, c) : cloud(c);
        if (from_border < border) color = mix(color, open ? palette::ink_dark : cloud_dark, 0.55f);
        // A faint grid of map squares over the open ground.
        if (open && (std::fmod(c.x, 128.0f) < 1.5f || std::fmod(c.y, 128.0f) < 1.5f))
            color = mix(color, palette::black, 0.12f);
        return color;
    });
    for (int i = 0; i < regions_open; ++i) {
        const RegionLook& look = region_looks[static_cast<std::size_t>(i)];
        draw_text(r, look.name, on(r, look.name_place, menu_canvas), 1.5f, faded(look.name_color, 0.85f));
    }
    dimming(r, 0.0f, 0.45f);
}
void paint_map1(Raster& r) { paint_campaign_map(r, 1); }
void paint_map2(Raster& r) { paint_campaign_map(r, 2); }
void paint_map3(Raster& r) { paint_campaign_map(r, 3); }
void paint_map4(Raster& r) { paint_campaign_map(r, 4); }

void paint_strip(Raster& r) {
    full_panel(r, palette::panel, palette::panel_edge, 12, 1.5f);
    r.fill(
        [&](glm::vec2 p) {
            return segment(p, {24, size_of(r).y - 9}, {size_of(r).x - 24, size_of(r).y - 9}) - 1.5f;
        },
        palette::accent);
}

void paint_cash_strip(Raster& r) {
    full_panel(r, palette::panel, faded(palette::gold, 0.7f), size_of(r).y * 0.5f, 1.5f);
}

void paint_cash_icon(Raster& r) { draw_coin(r, {45, size_of(r).y * 0.5f}, 70); }

void paint_plain_panel(Raster& r) { full_panel(r, palette::panel, palette::panel_edge, 14, 1.5f); }

// The campaign's description page: the figures down the right carry their labels here.
void paint_level_description(Raster& r) {
    dimming(r, 0.35f, 0.6f);
    panel(r, on(r, {40, 100}, menu_canvas), on(r, {984, 680}, menu_canvas), palette::panel, palette::panel_edge, 8, 1);
    const float x = menu_canvas.x - 210;
    const float rows[] = {menu_canvas.y / 2 - 160, menu_canvas.y / 2 - 127, menu_canvas.y / 2 - 92};
    const char* labels[] = {"TARGET", "REWARD", "TIME"};
    for (std::size_t i = 0; i < 3; ++i)
        draw_text(r, labels[i], on(r, {x, rows[i]}, menu_canvas), 1.6f, palette::ink_muted);
}

// The campaign's buy button: amber, with a coin at the left of the price the menu writes on it.
void paint_buy_button(Raster& r) {
    full_panel(r, palette::accent, palette::ink_dark, 12, 2);
    draw_coin(r, {size_of(r).y * 0.55f, size_of(r).y * 0.5f}, size_of(r).y * 0.62f);
}

void paint_warning_panel(Raster& r) { full_panel(r, palette::panel_deep, palette::accent, 18, 2.5f); }

void paint_success_word(Raster& r) { caption(r, "SUCCESS!", size_of(r) * 0.5f, size_of(r) * 0.9f, palette::gold); }

// A struck-through coin at `coin`, `size` pixels across.
void no_cash_mark(Raster& r, glm::vec2 coin, float size) {
    draw_coin(r, coin, size);
    const glm::vec2 half = glm::vec2(-1, 1) * size * 0.41f;
    r.fill([&](glm::vec2 p) { return segment(p, coin + half, coin - half) - size * 0.053f; }, palette::danger);
}

// The campaign's popup: its lines of text are drawn over the left part by the menu.
void paint_insufficient_cash(Raster& r) {
    full_panel(r, palette::panel_deep, palette::danger, 24, 3);
    draw_text(r, "NOT ENOUGH CASH", {size_of(r).x * 0.5f, 60}, 6, palette::ink);
    no_cash_mark(r, {size_of(r).x * 0.8f, size_of(r).y * 0.55f}, 170);
}

// The shop's notice carries its whole message: the shop draws no text over it.
void paint_shop_notice(Raster& r) {
    full_panel(r, palette::panel_deep, palette::danger, 22, 3);
    draw_text(r, "NOT ENOUGH CASH", {size_of(r).x * 0.5f, 52}, 4.5f, palette::ink);
    no_cash_mark(r, {size_of(r).x * 0.5f, size_of(r).y * 0.5f + 8}, 110);
    draw_text(r, "HUNT MORE TO EARN CASH", {size_of(r).x * 0.5f, size_of(r).y - 50}, 3.2f, palette::gold);
}

void paint_locked_level(Raster& r) {
    full_panel(r, palette::locked, faded(palette::panel_edge, 0.6f), 16, 2);
    draw_padlock(r, size_of(r) * 0.5f, size_of(r).x * 0.5f);
}

void paint_loading(Raster& r) {
    full_panel(r, palette::panel_deep, palette::panel_edge, 20, 2);
    draw_text(r, "LOADING...", {size_of(r).x * 0.5f, 100}, 5, palette::ink);
    for (int i = 0; i < 5; ++i) {
        const glm::vec2 c{size_of(r).x * 0.5f + 36.0f * static_cast<float>(i - 2), 175};
        r.fill([&](glm::vec2 p) { return circle(p, c, 9); },
               faded(palette::accent, 0.25f + 0.18f * static_cast<float>(i)));
    }
}

// Twelve dots in a ring, fading round: the renderer spins it while a scene loads.
void paint_busy(Raster& r) {
    constexpr int dots = 12;
    const glm::vec2 c = size_of(r) * 0.5f;
    for (int i = 0; i < dots; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / dots;
        const glm::vec2 at = c + glm::vec2(std::sin(angle), -std::cos(angle)) * size_of(r).x * 0.36f;
        r.fill([&](glm::vec2 p) { return circle(p, at, size_of(r).x * 0.06f); },
               faded(palette::ink, 0.12f + 0.88f * static_cast<float>(i) / (dots - 1)));
    }
}

// --- the splash ----------------------------------------------------------------------

// One row of hills across the picture: how far down its ridge lies (pixels), column by column.
struct Hills {
    float base, rise;  // fractions of the picture's height: the lowest ridge, and how far it climbs
    float feature;     // pixels across a hill
    std::uint32_t seed;
    Color color;
};
std::vector<float> ridge_line(const Raster& r, const Hills& h) {
    std::vector<float> line(static_cast<std::size_t>(r.width()));
    for (std::size_t x = 0; x < line.size(); ++x)
        line[x] = (h.base - h.rise * fractal_noise({static_cast<float>(x) / h.feature, 0.5f}, h.seed, 4)) *
                  size_of(r).y;
    return line;
}

// A conifer's silhouette: three stacked tiers narrowing to the top, standing on `foot`.
float conifer(glm::vec2 p, glm::vec2 foot, float height) {
    float d = segment(p, foot, foot - glm::vec2(0, height * 0.3f)) - height * 0.025f;  // the trunk
    for (int tier = 0; tier < 3; ++tier) {
        const float bottom = foot.y - height * (0.15f + 0.25f * static_cast<float>(tier));
        const float half = height * (0.28f - 0.07f * static_cast<float>(tier));
        const float top = bottom - height * 0.45f;
        d = std::min(d, convex_polygon(p, {{foot.x - half, bottom}, {foot.x + half, bottom}, {foot.x, top}}));
    }
    return d;
}

// A stag standing side on, facing left, its hooves on `foot`; `size` is its height to the
// antler tips.
float stag(glm::vec2 p, glm::vec2 foot, float size) {
    const auto at = [&](float x, float y) { return foot + glm::vec2(x, -y) * size; };
    const float leg = size * 0.03f, antler = size * 0.016f;
    float d = rounded_box(p, at(0.03f, 0.56f), glm::vec2(0.26f, 0.16f) * size, size * 0.12f);  // the body
    for (float x : {-0.17f, -0.1f, 0.14f, 0.21f}) d = std::min(d, segment(p, at(x, 0.5f), at(x, 0.0f)) - leg);
    d = std::min(d, segment(p, at(-0.15f, 0.6f), at(-0.27f, 0.82f)) - size * 0.075f);  // the neck
    d = std::min(d, segment(p, at(-0.28f, 0.82f), at(-0.41f, 0.76f)) - size * 0.045f);  // the head
    d = std::min(d, segment(p, at(0.27f, 0.6f), at(0.31f, 0.54f)) - leg);              // the tail
    // The antlers: two beams rising back from the head, each with three tines forward.
    for (float side : {0.0f, 0.06f}) {
        const glm::vec2 base = at(-0.28f + side, 0.86f), tip = at(-0.16f + side, 1.18f);
        d = std::min(d, segment(p, base, tip) - antler);
        for (float t : {0.35f, 0.65f, 1.0f}) {
            const glm::vec2 from = base + (tip - base) * t;
            d = std::min(d, segment(p, from, from + glm::vec2(-0.08f, -0.06f) * size) - antler);
        }
    }
    return d;
}

// The game's title over hills at dusk, the low sun in a scope's ring, a stag on the near
// ridge among conifers.
void paint_splash(Raster& r) {
    const glm::vec2 size = size_of(r);
    const glm::vec2 sun{size.x * 0.7f, size.y * 0.6f};
    constexpr Color zenith{0.08f, 0.12f, 0.24f, 1}, horizon{0.98f, 0.64f, 0.32f, 1}, glow{1.0f, 0.78f, 0.45f, 1};
    const std::array<Hills, 3> hills{{
        {0.66f, 0.18f, 300, 31, {0.42f, 0.34f, 0.42f, 1}},  // far, in the haze
        {0.76f, 0.14f, 200, 32, {0.22f, 0.2f, 0.26f, 1}},
        {0.88f, 0.1f, 150, 33, {0.07f, 0.08f, 0.08f, 1}},  // near, against the light
    }};
    std::array<std::vector<float>, 3> ridges;
    for (std::size_t i = 0; i < hills.size(); ++i) ridges[i] = ridge_line(r, hills[i]);

    r.paint([&](glm::vec2 p) {
        const float t = std::clamp(p.y / (size.y * 0.7f), 0.0f, 1.0f);
        Color c = mix(zenith, horizon, std::pow(t, 1.8f));
        c = mix(c, glow, 0.7f * std::exp(-glm::distance(p, sun) / (size.x * 0.12f)));
        c = mix(c, {1.0f, 0.93f, 0.74f, 1}, cover(circle(p, sun, size.y * 0.06f)));
        const std::size_t column = std::min(static_cast<std::size_t>(p.x), ridges[0].size() - 1);
        for (std::size_t i = 0; i < hills.size(); ++i) c = mix(c, hills[i].color, cover(ridges[i][column] - p.y));
        return c;
    });
    // The scope's ring round the sun, with the four posts of its reticle.
    const Color reticle = faded(palette::ink_dark, 0.7f);
    r.fill([&](glm::vec2 p) { return std::abs(circle(p, sun, size.y * 0.16f)) - 1.5f; }, reticle);
    for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
        r.fill([&](glm::vec2 p) { return segment(p, sun + d * size.y * 0.09f, sun + d * size.y * 0.2f) - 2; },
               reticle);

    const std::vector<float>& near = ridges.back();
    const auto ground = [&](float x) { return near[std::clamp(static_cast<std::size_t>(x), std::size_t{0}, near.size() - 1)]; };
    for (int i = 0; i < 26; ++i) {
        const float x = size.x * hash01(i, 0, 41);
        if (std::abs(x - size.x * 0.24f) < size.x * 0.06f) continue;  // the stag's clearing
        const float height = size.y * (0.1f + 0.12f * hash01(i, 1, 41));
        const glm::vec2 foot{x, ground(x) + 3};
        r.fill([&](glm::vec2 p) { return conifer(p, foot, height); }, hills.back().color,
               foot - glm::vec2(0.3f, 1.0f) * height, foot + glm::vec2(0.3f * height, 2));
    }
    const float stag_x = size.x * 0.24f, stag_size = size.y * 0.17f;
    const glm::vec2 hooves{stag_x, ground(stag_x) + 2};
    r.fill([&](glm::vec2 p) { return stag(p, hooves, stag_size); }, hills.back().color,
           hooves - glm::vec2(stag_size, stag_size * 1.3f), hooves + glm::vec2(stag_size, 2));

    const glm::vec2 title{size.x * 0.5f, size.y * 0.24f};
    draw_text(r, "WILDSCOPE", title, fitting_cell("WILDSCOPE", size.x * 0.72f, size.y * 0.2f, 14), palette::ink);
    draw_text(r, "SNIPER HUNTING", title + glm::vec2(0, size.y * 0.14f), size.y * 0.009f, palette::gold);
}

// --- touch buttons -------------------------------------------------------------------

// A round button with a mark; pressed, it sits lower and darker.
template <class Mark>
void round_button(Raster& r, Color fill, Color edge, bool pressed, Mark mark, std::string_view word, Color ink) {
    const glm::vec2 size = size_of(r);
    const float radius = std::min(size.x, size.y) * 0.45f;
    const glm::vec2 c{size.x * 0.5f, radius + 4 + (pressed ? 2.0f : 0.0f)};
    r.fill([&](glm::vec2 p) { return circle(p, c + glm::vec2(0, pressed ? 1.0f : 3.0f), radius); }, palette::shade);
    r.paint([&](glm::vec2 p) {
        const float t = std::clamp((p.y - c.y + radius) / (2 * radius), 0.0f, 1.0f);
        const Color top = pressed ? fill : lighter(fill, 0.12f);
        return faded(mix(top, pressed ? darker(fill, 0.1f) : fill, t), cover(circle(p, c, radius)));
    });
    r.fill([&](glm::vec2 p) { return std::abs(circle(p, c, radius - 1.5f)) - 1.5f; }, edge);
    mark(r, c - glm::vec2(0, word.empty() ? 0 : radius * 0.2f), radius * (word.empty() ? 1.0f : 0.85f), ink);
    if (!word.empty()) draw_text(r, word, c + glm::vec2(0, radius * 0.52f), radius * 0.045f, ink);
}

void fire_button(Raster& r, bool pressed) {
    round_button(r, pressed ? darker(palette::accent, 0.18f) : palette::accent, palette::ink_dark, pressed,
                 draw_reticle_mark, "FIRE", palette::ink_dark);
}
void zoom_button(Raster& r, bool pressed) {
    round_button(r, pressed ? lighter(palette::button, 0.12f) : palette::button,
                 pressed ? palette::accent : palette::ink_muted, pressed, draw_zoom_mark, "ZOOM", palette::ink);
}
// The zoom style's own picture: its caption is the style's, so the button is drawn bare.
void paint_zoom_style(Raster& r) {
    round_button(r, palette::button, palette::ink_muted, false, draw_zoom_mark, "", palette::ink);
}
void paint_fire_up(Raster& r) { fire_button(r, false); }
void paint_fire_pressed(Raster& r) { fire_button(r, true); }
void paint_zoom_up(Raster& r) { zoom_button(r, false); }
void paint_zoom_pressed(Raster& r) { zoom_button(r, true); }

void paint_crosshair(Raster& r) { paint_hip_crosshair(r); }
void paint_scope(Raster& r) { paint_scope_overlay(r, wide_screen); }

// --- the table -----------------------------------------------------------------------

struct Recipe {
    TextureEntry entry;
    void (*paint)(Raster&);
};

constexpr int full_width = 256, full_height = 192, hud_full_height = 182;  // a quarter of the canvas
// The whole HUD canvas, for the pictures whose words must read as clearly as the figures.
constexpr int hud_width = 1024, hud_height = 728;

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table{
        {{"CrosshairImg", "the hip crosshair", crosshair_size, crosshair_size}, paint_crosshair},
        {{"CrosshairZoom", "the scope overlay, for a 16:9 screen", scope_size, scope_size}, paint_scope},
        {{"upgradeweapongtexture", "the upgrade-your-rifle prompt", 280, 140}, paint_upgrade_prompt},
        {{"Startbg", "the start panel, headed MISSION", 500, 550}, paint_start_panel},
        {{"counterbg", "behind the time left and the health", 236, 170}, paint_counter_panel},
        {{"healthbg", "behind the kills against the target", 236, 96}, paint_kills_panel},
        {{"pausedTexture", "the dimming of the pause panel", full_width, hud_full_height}, paint_pause_dimming},
        {{"vormel", "the pause panel's title, PAUSED", 478, 84}, paint_paused_title},
        {{"gameoverTexture", "the success panel: dimming, panel and the captions of its figures", hud_width,
          hud_height},
         paint_success_backdrop},
        {{"failurebg", "the failure panel: dimming, panel and the captions of its figures", hud_width, hud_height},
         paint_failure_backdrop},
        {{"completedtext", "MISSION COMPLETE", 471, 65}, paint_completed},
        {{"failedtext", "MISSION FAILED", 370, 60}, paint_failed},
        {{"splash", "the game's title over hills at dusk, a stag on the ridge", 960, 540}, paint_splash},
        {{"logo", "the game's name over a scope ring", 542, 300}, paint_logo},
        {{"exitbg", "the exit dialogue, asking for a rating", 562, 350}, paint_exit_dialogue},
        {{"bg", "a frame around a 3D view", 640, 360}, paint_view_frame},
        {{"map1", "the campaign map: the forest open, the rest under cloud", 512, 384}, paint_map1},
        {{"map2", "the campaign map: forest and lake country", 512, 384}, paint_map2},
        {{"map3", "the campaign map: forest, lakes and hills", 512, 384}, paint_map3},
        {{"map4", "the campaign map: the whole region down to the snowfield", 512, 384}, paint_map4},
        {{"labelBG", "a title strip", 476, 67}, paint_strip},
        {{"cashbg", "behind the cash", 282, 70}, paint_cash_strip},
        {{"cashtexture", "a coin beside the cash", 220, 103}, paint_cash_icon},
        {{"DescriptionBG", "behind a rifle's figures", 230, 200}, paint_plain_panel},
        {{"lvldestex", "a campaign level's description page", full_width * 2, full_height * 2},
         paint_level_description},
        {{"buytyle", "the campaign's buy button, a coin at its left", 220, 70}, paint_buy_button},
        {{"warningpopup", "behind the unlock confirmation", 450, 300}, paint_warning_panel},
        {{"success", "SUCCESS!", 300, 40}, paint_success_word},
        {{"coinboxtexture", "the campaign's not-enough-cash popup", 929, 460}, paint_insufficient_cash},
        {{"notice", "the shop's not-enough-cash notice", 550, 324}, paint_shop_notice},
        {{"locked", "a locked level: a padlock", 140, 140}, paint_locked_level},
        {{"LoadingImage", "LOADING... on the way out of a menu", 512, 256}, paint_loading},
        {{"busyindicator", "the spinner shown while a scene loads", 128, 128}, paint_busy},
        {{"zoomButton", "the zoom button's picture, bare", 120, 140}, paint_zoom_style},
    };
    return table;
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, engine::TextureRef, std::less<>> pictures;
};
Cache& cache() {
    static Cache c;
    return c;
}

// Made once under `key`, then shared.
template <class Make>
engine::TextureRef cached(const std::string& key, Make make) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.pictures.find(key); it != c.pictures.end()) return it->second;
    engine::TextureRef picture = make();
    c.pictures.emplace(key, picture);
    return picture;
}

engine::TextureRef painted(std::string name, int width, int height, void (*paint)(Raster&)) {
    Raster r(width, height);
    paint(r);
    return r.finish(std::move(name));
}

}  // namespace

const std::vector<TextureEntry>& gui_texture_table() {
    static const std::vector<TextureEntry> entries = [] {
        std::vector<TextureEntry> e;
        for (const Recipe& r : recipes()) e.push_back(r.entry);
        return e;
    }();
    return entries;
}

engine::TextureRef gui_texture(std::string_view name) {
    for (const Recipe& r : recipes())
        if (r.entry.name == name)
            return cached(r.entry.name, [&] { return painted(r.entry.name, r.entry.width, r.entry.height, r.paint); });
    std::cerr << "gui skin: no picture named \"" << name << "\"; nothing is bound\n";
    return nullptr;
}

std::array<engine::TextureRef, 2> touch_button_pictures(TouchButton button) {
    constexpr int side = 128;
    const bool fire = button == TouchButton::fire;
    const std::string kind = fire ? "fire" : "zoom";
    return {cached(kind + " up",
                   [&] { return painted("btn_Textures[0]", side, side, fire ? paint_fire_up : paint_zoom_up); }),
            cached(kind + " pressed", [&] {
                return painted("btn_Textures[1]", side, side, fire ? paint_fire_pressed : paint_zoom_pressed);
            })};
}

std::pair<engine::TextureRef, engine::TextureRef> texture_button_pictures(std::string_view caption_text) {
    const auto make = [&](std::string name, bool hover) {
        Raster r(256, 96);
        full_panel(r, hover ? palette::accent : palette::button, hover ? palette::accent_light : palette::panel_edge,
                   22, 2);
        caption(r, caption_text, size_of(r) * 0.5f - glm::vec2(0, 1), {220, 56},
                hover ? palette::ink_dark : palette::ink, 6);
        return r.finish(std::move(name));
    };
    const std::string key(caption_text);
    return {cached("normal " + key, [&] { return make("normalTexture", false); }),
            cached("hover " + key, [&] { return make("hoverTexture", true); })};
}

std::vector<engine::TextureRef> level_pictures() {
    std::vector<engine::TextureRef> pictures;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "level[" + std::to_string(i) + "]";
        pictures.push_back(cached(name, [&] {
            Raster r(150, 150);
            full_panel(r, palette::button, palette::gold, 18, 2.5f);
            caption(r, std::to_string(i + 1), size_of(r) * 0.5f, {90, 90}, palette::gold, 12);
            return r.finish(name);
        }));
    }
    return pictures;
}

engine::TextureRef scope_overlay(float screen_aspect) {
    Raster r(scope_size, scope_size);
    paint_scope_overlay(r, screen_aspect);
    return r.finish("CrosshairZoom");
}

engine::TextureRef title_plate(std::string name, std::string_view text, int width, int height) {
    Raster r(width, height);
    title(r, text);
    return r.finish(std::move(name));
}

}  // namespace content::art
