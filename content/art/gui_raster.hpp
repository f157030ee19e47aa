// A picture painted in code: anti-aliased shapes from signed distances, laid
// one over another, then turned into a named texture. Pixels are addressed
// with y down from the top left; a pixel's centre is at (x + 0.5, y + 0.5).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"

namespace content::art {

// Signed distances in pixels: negative inside the shape, positive outside.
float rounded_box(glm::vec2 p, glm::vec2 center, glm::vec2 half_size, float radius);
float circle(glm::vec2 p, glm::vec2 center, float radius);
// Distance to the segment a–b (a line of width w is segment(...) - w / 2).
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b);
// A convex polygon, its corners in order either way round (exact inside, close enough
// outside for an anti-aliased edge).
float convex_polygon(glm::vec2 p, std::initializer_list<glm::vec2> corners);
// How much of a pixel a shape covers, from its signed distance at the pixel centre.
inline float cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// `color` with its alpha scaled by `amount`.
inline engine::Color faded(engine::Color color, float amount) { return {color.r, color.g, color.b, color.a * amount}; }
// Straight mix of two colours, alpha included.
inline engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// `top` laid over `bottom` (Porter–Duff "over", straight alpha).
inline engine::Color over(engine::Color top, engine::Color bottom) {
    const float below = bottom.a * (1 - top.a), a = top.a + below;
    if (a <= 0) return {0, 0, 0, 0};
    return {(top.r * top.a + bottom.r * below) / a, (top.g * top.a + bottom.g * below) / a,
            (top.b * top.a + bottom.b * below) / a, a};
}

class Raster {
public:
    Raster(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Lays `shade(p)` over every pixel whose centre p lies in the box [lo, hi); shade
    // returns a colour whose alpha already carries the shape's coverage.
    template <class Shade>
    void paint(Shade shade, glm::vec2 lo, glm::vec2 hi) {
        const int x0 = std::max(0, static_cast<int>(lo.x)), y0 = std::max(0, static_cast<int>(lo.y));
        const int x1 = std::min(width_, static_cast<int>(hi.x) + 1), y1 = std::min(height_, static_cast<int>(hi.y) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                over(x, y, shade(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
    }
    template <class Shade>
    void paint(Shade shade) {
        paint(shade, {0, 0}, {static_cast<float>(width_), static_cast<float>(height_)});
    }
    // Lays `color` where the signed distance `shape(p)` is negative, anti-aliased at the edge.
    template <class Shape>
    void fill(Shape shape, engine::Color color) {
        fill(shape, color, {0, 0}, {static_cast<float>(width_), static_cast<float>(height_)});
    }
    // The same, looking only inside the box [lo, hi) that holds the shape.
    template <class Shape>
    void fill(Shape shape, engine::Color color, glm::vec2 lo, glm::vec2 hi) {
        paint([&](glm::vec2 p) { return faded(color, cover(shape(p))); }, lo, hi);
    }

    // The picture as a texture named `name`.
    engine::TextureRef finish(std::string name) const;

private:
    // Porter–Duff "over", straight alpha.
    void over(int x, int y, engine::Color c) {
        if (c.a <= 0) return;
        engine::Color& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
        d = art::over(c, d);
    }

    int width_, height_;
    std::vector<engine::Color> pixels_;
};

}  // namespace content::art
