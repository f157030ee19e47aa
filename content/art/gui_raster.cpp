/*
 * Measures signed distances to shapes and turns a painted pixel grid into a texture. The distance
 * functions keep no state; the header's templates turn their results into coverage and blend that
 * into the pixels finish reads.
 */
#include "content/art/gui_raster.hpp"

#include <cmath>

namespace content::art {

float rounded_box(glm::vec2 p, glm::vec2 center, glm::vec2 half_size, float radius) {
    // Shrinks the box by the radius, which the last subtraction adds back as rounding: half width
    // 10, radius 3, 12 right of centre gives 5 - 3 = 2.
    const glm::vec2 q = glm::abs(p - center) - half_size + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float circle(glm::vec2 p, glm::vec2 center, float radius) { return glm::length(p - center) - radius; }

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // When a equals b, this avoids dividing by zero and measures to a.
    const float along = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + along * ab));
}

float convex_polygon(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    glm::vec2 centroid{0};
    for (glm::vec2 c : corners) centroid += c;
    centroid /= static_cast<float>(corners.size());
    float distance = -1e9f;
    const glm::vec2* previous = corners.end() - 1;
    for (const glm::vec2& c : corners) {
        const glm::vec2 edge = c - *previous;
        glm::vec2 normal = glm::normalize(glm::vec2(edge.y, -edge.x));
        // Turns the normal away from the centroid, so either corner order works.
        if (glm::dot(centroid - *previous, normal) > 0) normal = -normal;
        distance = std::max(distance, glm::dot(p - *previous, normal));
        previous = &c;
    }
    return distance;
}

// pixels_ is sized from the clamped members, so they must stay declared before it.
Raster::Raster(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_ * height_), engine::Color{0, 0, 0, 0}) {}

engine::TextureRef Raster::finish(std::string name) const {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::move(name);
    texture->width = width_;
    texture->height = height_;
    texture->rgba.resize(pixels_.size() * 4);
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::uint8_t* out = texture->rgba.data();
    for (const engine::Color& c : pixels_) {
        *out++ = byte(c.r);
        *out++ = byte(c.g);
        *out++ = byte(c.b);
        *out++ = byte(c.a);
    }
    return texture;
}

}  // namespace content::art
