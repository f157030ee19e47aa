/*
 * Paints the pictures for a fixed table of promotions, a wide strip and a larger poster for each,
 * and supplies the look of the screen they are shown on. A table row carries its texts, its band
 * colour and a pointer to the function that draws its pictogram, so both painters work for any
 * row. They paint back to front: background, pictogram, then the two texts. The finished textures
 * sit in function-local statics, so the first call does the painting and later calls share the
 * result.
 */
#include "content/art/house_ads.hpp"

#include <algorithm>
#include <string>

#include "content/art/gui_icons.hpp"
#include "content/art/gui_palette.hpp"
#include "content/art/gui_pixel_font.hpp"
#include "content/art/gui_raster.hpp"
#include "content/art/gui_skin.hpp"

namespace content::art {

namespace {

using engine::Color;

constexpr glm::ivec2 strip_size{1280, 64}, poster_size{960, 600};  // pixels

// A pictogram centred on a point, fitting a square of `size` pixels.
using Pictogram = void (*)(Raster&, glm::vec2 center, float size);

struct Promotion {
    const char* name;  // the pictures are "<name>_banner" and "<name>_poster"
    const char* headline;
    const char* subline;
    Color band;
    Pictogram mark;
};

// A scoped hunting rifle seen from the side, muzzle to the right.
void draw_rifle(Raster& r, glm::vec2 c, float size) {
    const float s = size * 0.5f;
    // Maps a design square running from -1 to 1, y downwards, onto pixels. On the poster `size` is
    // 372, so s is 186 and at(1, 0) lies 186 pixels right of the centre.
    const auto at = [&](float x, float y) { return c + glm::vec2(x, y) * s; };
    const Color wood{0.78f, 0.52f, 0.26f, 1}, steel{0.1f, 0.11f, 0.12f, 1};
    // Subtracting a radius from the distance to a segment thickens the line into a round-ended
    // bar. The fore-end filled later hides the barrel's start, from x -0.1 to 0.3.
    r.fill([&](glm::vec2 p) { return segment(p, at(-0.1f, -0.04f), at(1.0f, -0.04f)) - 0.035f * s; }, steel);
    r.fill([&](glm::vec2 p) { return convex_polygon(p, {at(-1, -0.05f), at(-0.35f, -0.12f), at(-0.35f, 0.1f), at(-0.95f, 0.26f)}); }, wood);
    r.fill([&](glm::vec2 p) { return convex_polygon(p, {at(-0.36f, -0.12f), at(0.3f, -0.1f), at(0.3f, 0.03f), at(-0.36f, 0.06f)}); }, wood);
    r.fill([&](glm::vec2 p) { return convex_polygon(p, {at(-0.3f, 0.03f), at(-0.17f, 0.03f), at(-0.25f, 0.27f), at(-0.38f, 0.24f)}); }, wood);
    // The mounts end at y -0.22, inside the scope tube, whose lower edge is at -0.205, so no gap
    // shows.
    for (float x : {-0.12f, 0.16f})
        r.fill([&](glm::vec2 p) { return segment(p, at(x, -0.12f), at(x, -0.22f)) - 0.03f * s; }, steel);
    r.fill([&](glm::vec2 p) { return rounded_box(p, at(0.02f, -0.27f), glm::vec2(0.34f, 0.065f) * s, 0.06f * s); }, steel);
    r.fill([&](glm::vec2 p) { return circle(p, at(0.36f, -0.27f), 0.045f * s); }, palette::gold);
}

// Snowy peaks behind a paw print: the campaign's bears and lions.
void draw_campaign(Raster& r, glm::vec2 c, float size) {
    const float s = size * 0.5f;
    const auto at = [&](float x, float y) { return c + glm::vec2(x, y) * s; };
    const Color rock{0.2f, 0.24f, 0.27f, 1};
    r.fill([&](glm::vec2 p) { return convex_polygon(p, {at(-1, 0.7f), at(-0.35f, -0.55f), at(0.3f, 0.7f)}); }, rock);
    r.fill([&](glm::vec2 p) { return convex_polygon(p, {at(-0.2f, 0.7f), at(0.45f, -0.8f), at(1, 0.7f)}); }, rock);
    // The snow cap repeats the right peak's apex and follows its slopes: at y -0.43 the left edge
    // is at 0.45 - 0.65 * 0.37 / 1.5, about 0.29. Move the peak and these corners must move too.
    r.fill([&](glm::vec2 p) { return convex_polygon(p, {at(0.45f, -0.8f), at(0.61f, -0.43f), at(0.29f, -0.43f)}); }, palette::ink);
    const glm::vec2 pad = at(0.05f, 0.35f);
    r.fill([&](glm::vec2 p) { return circle(p, pad, 0.26f * s); }, palette::accent);
    // The square term bends the toes into an arc: the inner pair sits at about -0.315 and the
    // outer pair lower, at about -0.277.
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
        r.fill([&](glm::vec2 p) { return circle(p, pad + glm::vec2(x, -0.32f + 0.12f * x * x * 4) * s, 0.09f * s); },
               palette::accent);
}

// Targets standing on a firing line: the practice range.
void draw_range(Raster& r, glm::vec2 c, float size) {
    const float s = size * 0.5f;
    r.fill([&](glm::vec2 p) { return segment(p, c + glm::vec2(-0.95f, 0.75f) * s, c + glm::vec2(0.95f, 0.75f) * s) - 0.03f * s; },
           palette::ink_muted);
    draw_target(r, c + glm::vec2(0.1f, -0.1f) * s, size * 0.9f);
    draw_target(r, c + glm::vec2(-0.62f, 0.35f) * s, size * 0.38f);
    draw_target(r, c + glm::vec2(0.75f, 0.4f) * s, size * 0.3f);
}

// Row order is the order of the list house_ad_creatives() returns.
constexpr Promotion promotions[] = {
    {"ad_rifle", "NEW RIFLE IN THE SHOP", "MORE ZOOM - LESS SWAY", {0.3f, 0.22f, 0.16f, 1}, draw_rifle},
    {"ad_campaign", "THE CAMPAIGN AWAITS", "BEARS AND LIONS IN THE HILLS", {0.14f, 0.27f, 0.36f, 1}, draw_campaign},
    {"ad_range", "PRACTICE RANGE", "SHARPEN YOUR AIM - NO TIME LIMIT", {0.2f, 0.36f, 0.17f, 1}, draw_range},
};

glm::vec2 size_of(const Raster& r) { return {static_cast<float>(r.width()), static_cast<float>(r.height())}; }

// The band's colour deepening downwards, under a thin gold frame.
void background(Raster& r, Color band) {
    const float height = size_of(r).y;
    r.paint([&](glm::vec2 p) { return mix(band, palette::panel_deep, std::clamp(p.y / height, 0.0f, 1.0f) * 0.7f); });
    const glm::vec2 half = size_of(r) * 0.5f;
    // Taking the absolute distance turns the box into an outline 3 pixels wide. With the box inset
    // by 3, the frame covers 1.5 to 4.5 pixels from the picture's edge.
    r.fill([&](glm::vec2 p) { return std::abs(rounded_box(p, half, half - 3.0f, 6)) - 1.5f; }, faded(palette::gold, 0.8f));
}

void text_in(Raster& r, std::string_view text, glm::vec2 center, glm::vec2 box, float largest, Color color) {
    draw_text(r, text, center, fitting_cell(text, box.x, box.y, largest), color);
}

// With h = 64 the headline's box spans x 224 to 800 and the subline's 832 to 1216, clear of the
// pictogram centred at 76.8.
engine::TextureRef paint_strip(const Promotion& p) {
    Raster r(strip_size.x, strip_size.y);
    background(r, p.band);
    const float h = size_of(r).y;
    p.mark(r, {h * 1.2f, h * 0.5f}, h * 1.1f);
    text_in(r, p.headline, {size_of(r).x * 0.4f, h * 0.5f}, {size_of(r).x * 0.45f, h * 0.6f}, 6, palette::ink);
    text_in(r, p.subline, {size_of(r).x * 0.8f, h * 0.5f}, {size_of(r).x * 0.3f, h * 0.4f}, 4, palette::gold);
    return r.finish(std::string(p.name) + "_banner");
}

// The parts stack without touching: pictogram y 30 to 402, headline box 408 to 480, subline box
// 495 to 537.
engine::TextureRef paint_poster(const Promotion& p) {
    Raster r(poster_size.x, poster_size.y);
    background(r, p.band);
    const glm::vec2 size = size_of(r);
    p.mark(r, {size.x * 0.5f, size.y * 0.36f}, size.y * 0.62f);
    text_in(r, p.headline, {size.x * 0.5f, size.y * 0.74f}, {size.x * 0.86f, size.y * 0.12f}, 12, palette::ink);
    text_in(r, p.subline, {size.x * 0.5f, size.y * 0.86f}, {size.x * 0.8f, size.y * 0.07f}, 7, palette::gold);
    return r.finish(std::string(p.name) + "_poster");
}

}  // namespace

const std::vector<engine::AdCreative>& house_ad_creatives() {
    static const std::vector<engine::AdCreative> creatives = [] {
        std::vector<engine::AdCreative> made;
        // Strip comes before poster; both are the same type, so swapping them would still compile.
        for (const Promotion& p : promotions) made.push_back({p.name, paint_strip(p), paint_poster(p)});
        return made;
    }();
    return creatives;
}

engine::AdLook house_ad_look() {
    // One flat colour needs no more than 4 × 4 pixels, however far it is stretched.
    static const engine::TextureRef backdrop = [] {
        Raster r(4, 4);
        r.paint([](glm::vec2) { return Color{0, 0, 0, 0.82f}; });
        return r.finish("adbackdrop");
    }();
    static const engine::TextureRef progress = [] {
        Raster r(4, 4);
        r.paint([](glm::vec2) { return palette::gold; });
        return r.finish("adprogress");
    }();
    engine::AdLook look;
    look.close = gui_style("adclosestyle");
    look.countdown = gui_style("adcountdownstyle");
    look.backdrop = backdrop;
    look.progress = progress;
    return look;
}

}  // namespace content::art
