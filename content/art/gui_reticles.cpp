#include "content/art/gui_reticles.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/gui_palette.hpp"
#include "content/art/gui_raster.hpp"

namespace content::art {

namespace {

// The hip crosshair, in pixels from its centre.
constexpr float arm_gap = 8, arm_end = 22, arm_width = 2, edge_width = 1.5f, dot_radius = 1.6f;

// The scope, in units of the screen's height, from the lens centre.
constexpr float lens_radius = 0.47f;
constexpr float rim_start = 0.86f;    // of the lens radius: where the rim starts to darken
constexpr float rim_darkest = 0.7f;   // opacity just inside the lens edge
constexpr float fine_width = 0.003f;  // the fine cross
constexpr float post_width = 0.009f;  // the heavy posts of the outer reticle
constexpr float post_start = 0.62f;   // of the lens radius
constexpr float centre_gap = 0.01f;   // clear around the aiming point
constexpr float mil = 0.085f;         // of the lens radius: the spacing of the dots
constexpr int dots_per_arm = 5;
constexpr float dot_size = 0.0055f;
constexpr engine::Color reticle_ink{0.02f, 0.02f, 0.02f, 0.95f};

// The distance from `p` (lens units, centred) to the nearest part of the reticle.
float reticle(glm::vec2 p) {
    const glm::vec2 a = glm::abs(p);
    constexpr float reach = 0.02f;  // nothing of the reticle lies further than this from both axes
    if (std::min(a.x, a.y) > reach) return std::min(a.x, a.y);
    const float gap = centre_gap - std::max(a.x, a.y);  // > 0 inside the clear centre
    const float fine = std::min(a.x, a.y) - fine_width * 0.5f;
    const float outer = lens_radius * post_start;
    const float along = std::max(a.x, a.y);
    const float post = along < outer ? 1e9f : std::min(a.x, a.y) - post_width * 0.5f;
    float dots = 1e9f;
    for (int k = 1; k <= dots_per_arm; ++k) {
        const float at = static_cast<float>(k) * mil * lens_radius;
        for (glm::vec2 centre : {glm::vec2(at, 0), glm::vec2(0, at)})
            dots = std::min(dots, glm::length(a - centre) - dot_size);
    }
    return std::max(std::min({fine, post, dots}), gap);
}

}  // namespace

void paint_hip_crosshair(Raster& r) {
    const glm::vec2 c{static_cast<float>(r.width()) * 0.5f, static_cast<float>(r.height()) * 0.5f};
    const std::array<glm::vec2, 4> arms{glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)};
    const auto cross = [&](float widen) {
        return [&, widen](glm::vec2 p) {
            float d = circle(p, c, dot_radius + widen);
            for (glm::vec2 arm : arms)
                d = std::min(d, segment(p, c + arm * arm_gap, c + arm * arm_end) - arm_width * 0.5f - widen);
            return d;
        };
    };
    r.fill(cross(edge_width), {0, 0, 0, 0.55f});
    r.fill(cross(0), palette::white);
}

void paint_scope_overlay(Raster& r, float screen_aspect) {
    const float aspect = screen_aspect > 0 ? screen_aspect : wide_screen;
    const float texel = 1.0f / static_cast<float>(r.height());  // lens units per texel, up and down
    const float across = 1.0f / static_cast<float>(r.width());
    r.paint([&](glm::vec2 pixel) {
        // Lens units: the screen is 1 high and `aspect` wide, centred on the lens.
        const glm::vec2 p{(pixel.x * across - 0.5f) * aspect, pixel.y * texel - 0.5f};
        const float radius = glm::length(p);
        if (radius >= lens_radius + texel) return palette::black;
        const float outside = cover((lens_radius - radius) / texel);  // 1 beyond the edge
        const float rim = std::clamp((radius / lens_radius - rim_start) / (1 - rim_start), 0.0f, 1.0f);
        const float darkening = std::max(outside, rim_darkest * rim * rim);
        const float ink = reticle_ink.a * cover(reticle(p) / texel);
        const float alpha = ink + darkening * (1 - ink);
        return engine::Color{0, 0, 0, alpha};
    });
}

}  // namespace content::art
