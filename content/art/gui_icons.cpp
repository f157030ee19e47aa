/*
 * Paints each pictogram as a stack of filled shapes, back to front, so the order of the fills
 * decides what covers what. A shape is a function from a pixel position to a signed distance,
 * negative inside; the minimum of two distances joins shapes, and subtracting a half width
 * thickens a line. Positive y points down the picture. Measures are fractions of `size`, apart
 * from a few shadow offsets fixed in pixels.
 */
#include "content/art/gui_icons.hpp"

#include <array>
#include <cmath>

#include "content/art/gui_palette.hpp"

namespace content::art {

namespace {

using engine::Color;

// Lays shapes on a raster, looking only inside the square an icon is drawn in.
class Icon {
public:
    // The bounds reach `size` plus 2 pixels to every side of the centre, twice the icon's nominal
    // half width, which leaves room for shadows and parts that stick out. Anything beyond them is
    // not drawn.
    Icon(Raster& r, glm::vec2 center, float size) : r_(r), lo_(center - size - 2.0f), hi_(center + size + 2.0f) {}
    template <class Shape>
    void fill(Shape shape, Color color) {
        r_.fill(shape, color, lo_, hi_);
    }

private:
    Raster& r_;
    glm::vec2 lo_, hi_;
};

// A disc, a ring of line width `width`, and a line of width `width` with round ends.
auto disc(glm::vec2 center, float radius) {
    // These helpers capture by value because the returned shape is used after their parameters are
    // gone.
    return [=](glm::vec2 p) { return circle(p, center, radius); };
}
auto ring(glm::vec2 center, float radius, float width) {
    // The absolute value measures from the circle's line on either side. With radius 10 and width
    // 2, a point 10.6 from the centre gives -0.4, inside, and one at 11.5 gives 0.5, outside.
    return [=](glm::vec2 p) { return std::abs(circle(p, center, radius)) - width * 0.5f; };
}
auto line(glm::vec2 a, glm::vec2 b, float width) {
    return [=](glm::vec2 p) { return segment(p, a, b) - width * 0.5f; };
}

constexpr std::array<glm::vec2, 4> compass{glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)};
constexpr Color brass{0.80f, 0.56f, 0.12f, 1};

}  // namespace

void draw_coin(Raster& r, glm::vec2 center, float size) {
    Icon icon(r, center, size);
    const float radius = size * 0.45f;
    icon.fill(disc(center + glm::vec2(0, radius * 0.12f), radius), palette::shade);
    icon.fill(disc(center, radius), brass);
    // Shifted up and left, so the brass rim shows thicker at the lower right, about 0.29 of the
    // radius against 0.12 at the upper left, as if lit from above.
    icon.fill(disc(center - radius * 0.06f, radius * 0.8f), palette::gold);
    icon.fill(ring(center, radius * 0.62f, radius * 0.07f), brass);
    // A star stamped in the middle.
    icon.fill(
        [&](glm::vec2 p) {
            const glm::vec2 q = p - center;
            // The angle is measured from straight up, so one of the five points stands upright.
            // The spike is 1 at a point and 0 midway between two; squaring it narrows the points,
            // and the outline swings between 0.42 and 0.22 of the radius.
            const float spike = std::cos(5.0f * std::atan2(q.x, -q.y)) * 0.5f + 0.5f;
            return glm::length(q) - radius * (0.22f + 0.2f * spike * spike);
        },
        {0.86f, 0.60f, 0.14f, 1});
}

void draw_heart(Raster& r, glm::vec2 center, float size) {
    Icon icon(r, center, size);
    const float s = size * 0.5f;
    // Two round lobes over a square stood on its corner.
    const auto heart = [=](glm::vec2 p) {
        const float lobes = std::min(circle(p, center + glm::vec2(-0.4f, -0.2f) * s, 0.45f * s),
                                     circle(p, center + glm::vec2(0.4f, -0.2f) * s, 0.45f * s));
        // Folding the offset into one quadrant lets a single edge stand for all four sides of the
        // square.
        const glm::vec2 q = glm::abs(p - (center + glm::vec2(0, 0.2f) * s));
        // The factor 0.7071, one over the square root of two, turns |x| + |y| into a true distance
        // from the slanted side. With size 40, s is 20 and the tip lies 19 pixels below the
        // centre.
        return std::min(lobes, (q.x + q.y - 0.75f * s) * 0.7071f);
    };
    // Looking up the shape 1.5 pixels higher draws it 1.5 pixels lower, as a shadow under the red
    // heart.
    icon.fill([&](glm::vec2 p) { return heart(p - glm::vec2(0, 1.5f)); }, palette::shade);
    icon.fill(heart, {0.86f, 0.22f, 0.18f, 1});
    icon.fill(disc(center + glm::vec2(-0.48f, -0.32f) * s, 0.13f * s), {1, 1, 1, 0.45f});
}

void draw_clock(Raster& r, glm::vec2 center, float size) {
    Icon icon(r, center, size);
    const float radius = size * 0.42f, hand = radius * 0.14f;
    icon.fill(disc(center, radius), {0.12f, 0.14f, 0.13f, 0.9f});
    icon.fill(ring(center, radius, radius * 0.16f), palette::ink);
    icon.fill(line(center, center + glm::vec2(0, -radius * 0.62f), hand), palette::ink);
    icon.fill(line(center, center + glm::vec2(radius * 0.45f, radius * 0.12f), hand), palette::accent);
    // The button of a stopwatch.
    icon.fill(line(center + glm::vec2(0, -radius * 1.12f), center + glm::vec2(0, -radius * 1.3f), radius * 0.3f),
              palette::ink);
}

void draw_target(Raster& r, glm::vec2 center, float size) {
    Icon icon(r, center, size);
    const float radius = size * 0.42f;
    icon.fill(ring(center, radius, radius * 0.13f), palette::ink);
    icon.fill(ring(center, radius * 0.5f, radius * 0.11f), palette::accent);
    // The ticks cross the outer ring but stop short of the inner one, whose outer edge is at about
    // 0.56 of the radius.
    for (glm::vec2 d : compass)
        icon.fill(line(center + d * radius * 0.7f, center + d * radius * 1.2f, radius * 0.12f), palette::ink);
    icon.fill(disc(center, radius * 0.12f), palette::accent);
}

void draw_padlock(Raster& r, glm::vec2 center, float size) {
    Icon icon(r, center, size);
    const float s = size * 0.5f;
    const glm::vec2 hoop = center + glm::vec2(0, -0.25f) * s, body = center + glm::vec2(0, 0.28f) * s;
    const glm::vec2 side{0.36f * s, 0};
    // Half the thickness of the shackle, as it is subtracted from distances on both sides of the
    // line.
    const float bar = 0.1f * s;
    // The shackle: the upper half of a ring standing on two legs.
    icon.fill(
        [&](glm::vec2 p) {
            // The huge value puts every point below the hoop's centre outside the arc, leaving
            // only its upper half to join with the legs.
            const float arc = p.y < hoop.y ? std::abs(circle(p, hoop, side.x)) - bar : 1e9f;
            const float legs = std::min(segment(p, hoop - side, body - side), segment(p, hoop + side, body + side));
            return std::min(arc, legs - bar);
        },
        palette::ink_muted);
    // Painted after the shackle to hide the legs, which run down to the middle of the body.
    icon.fill([&](glm::vec2 p) { return rounded_box(p, body, glm::vec2(0.62f, 0.46f) * s, 0.12f * s); }, palette::gold);
    icon.fill(
        [&](glm::vec2 p) {
            return std::min(circle(p, body - glm::vec2(0, 0.08f) * s, 0.12f * s),
                            rounded_box(p, body + glm::vec2(0, 0.1f) * s, glm::vec2(0.05f, 0.17f) * s, 0.04f * s));
        },
        {0.35f, 0.24f, 0.06f, 1});
}

void draw_up_arrow(Raster& r, glm::vec2 center, float size, Color color) {
    Icon icon(r, center, size);
    const float s = size * 0.5f;
    const auto arrow = [=](glm::vec2 p) {
        const float stem = rounded_box(p, center + glm::vec2(0, 0.4f) * s, glm::vec2(0.24f, 0.5f) * s, 0.06f * s);
        const float head = convex_polygon(p, {center + glm::vec2(0, -0.95f) * s, center + glm::vec2(0.8f, -0.05f) * s,
                                              center + glm::vec2(-0.8f, -0.05f) * s});
        // Stem and head overlap slightly and are joined into one shape, so a translucent colour is
        // not laid twice where they meet.
        return std::min(stem, head);
    };
    icon.fill([&](glm::vec2 p) { return arrow(p - glm::vec2(0, 2)); }, palette::shade);
    icon.fill(arrow, color);
}

void draw_reticle_mark(Raster& r, glm::vec2 center, float size, Color color) {
    Icon icon(r, center, size);
    const float radius = size * 0.4f, width = size * 0.06f;
    icon.fill(ring(center, radius, width), color);
    // The arms start at 0.3 of the radius, which leaves a gap round the centre dot. At size 100
    // they run from 12 to 50 pixels out, across the ring at 40.
    for (glm::vec2 d : compass) icon.fill(line(center + d * radius * 0.3f, center + d * radius * 1.25f, width), color);
    icon.fill(disc(center, width * 0.9f), color);
}

void draw_zoom_mark(Raster& r, glm::vec2 center, float size, Color color) {
    Icon icon(r, center, size);
    const float s = size * 0.5f, width = size * 0.08f;
    // The lens sits up and left of the centre to make room for the handle at the lower right.
    const glm::vec2 lens = center + glm::vec2(-0.12f, -0.12f) * s;
    const float radius = 0.5f * s;
    icon.fill(ring(lens, radius, width), color);
    // Normalised so that distances along the handle are in pixels: at size 100 it runs from 29,
    // the ring's outer edge, to 46 from the lens centre.
    const glm::vec2 towards = glm::normalize(glm::vec2(1, 1));
    icon.fill(line(lens + towards * (radius + width * 0.5f), lens + towards * (radius + 0.42f * s), width * 1.7f),
              color);
    icon.fill(line(lens - glm::vec2(0.26f * s, 0), lens + glm::vec2(0.26f * s, 0), width), color);
    icon.fill(line(lens - glm::vec2(0, 0.26f * s), lens + glm::vec2(0, 0.26f * s), width), color);
}

void draw_goggles_mark(Raster& r, glm::vec2 center, float size, Color color) {
    Icon icon(r, center, size);
    const float s = size * 0.5f;
    const glm::vec2 side{0.42f * s, 0};
    const float lens = 0.34f * s;
    // The strap runs behind, the housing joins the two tubes.
    icon.fill(line(center - glm::vec2(0.98f * s, 0.08f * s), center + glm::vec2(0.98f * s, -0.08f * s), 0.16f * s),
              faded(color, 0.6f));
    icon.fill([&](glm::vec2 p) { return rounded_box(p, center - glm::vec2(0, 0.18f * s), {0.62f * s, 0.22f * s}, 0.1f * s); },
              color);
    // The housings are 0.44 s in radius and stand 0.42 s from the middle, so they meet. The right
    // one, drawn second, reaches just past the middle but stops short of the left lens, whose edge
    // is at 0.08 s; wider housings would cut into it.
    for (float x : {-1.0f, 1.0f}) {
        const glm::vec2 tube = center + side * x + glm::vec2(0, 0.08f * s);
        icon.fill(disc(tube, lens + 0.1f * s), color);
        icon.fill(disc(tube, lens), {0.06f, 0.22f, 0.09f, 1});
        icon.fill(disc(tube, lens * 0.72f), {0.18f, 0.72f, 0.28f, 1});
        icon.fill(disc(tube - glm::vec2(0.3f, 0.3f) * lens, lens * 0.2f), {0.78f, 1.0f, 0.8f, 0.85f});
    }
}

}  // namespace content::art
