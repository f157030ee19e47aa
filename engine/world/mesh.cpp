#include "engine/world/mesh.hpp"

#include <array>
#include <cmath>

namespace engine {

namespace {

// Below this the transform squashes the part flat and has no inverse for its normals.
constexpr float degenerate_determinant = 1e-12f;

glm::vec3 unit_or_up(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0 && std::isfinite(length) ? v / length : glm::vec3(0, 1, 0);
}

}  // namespace

void Bounds::encapsulate(const glm::vec3& point) {
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

bool Bounds::contains(const glm::vec3& point) const {
    return !empty && glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

Bounds Mesh::bounds() const {
    Bounds b;
    for (const glm::vec3& p : positions) b.encapsulate(p);
    return b;
}

void Mesh::append(const Mesh& part, const glm::mat4& transform) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 linear(transform);
    const float determinant = glm::determinant(linear);
    // Normals follow the inverse transpose so that a stretched part keeps them perpendicular.
    const glm::mat3 normal_matrix =
        std::abs(determinant) > degenerate_determinant ? glm::transpose(glm::inverse(linear)) : linear;

    const std::size_t count = part.positions.size();
    positions.reserve(positions.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 n = i < part.normals.size() ? part.normals[i] : glm::vec3(0, 1, 0);
        normals.push_back(unit_or_up(normal_matrix * n));
        colors.push_back(i < part.colors.size() ? part.colors[i] : glm::vec4(1.0f));
        uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0.0f));
    }

    // A mirroring transform turns every triangle inside out; swapping two corners turns it back.
    const bool mirrored = determinant < 0;
    indices.reserve(indices.size() + part.indices.size());
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const std::uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        indices.push_back(base + a);
        indices.push_back(base + (mirrored ? c : b));
        indices.push_back(base + (mirrored ? b : c));
    }
}

Mesh make_box(const glm::vec3& size, const glm::vec4& color) {
    static constexpr std::array<glm::vec3, 6> face_normals = {
        glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
        glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
    const glm::vec3 half = size * 0.5f;
    Mesh box;
    box.name = "box";
    for (const glm::vec3& n : face_normals) {
        // v runs up the face and u across it so that cross(v, u) == n: the corners below then
        // wind clockwise seen from outside.
        const glm::vec3 v = n.y != 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::cross(n, v);
        const std::array<glm::vec2, 4> corners = {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)};
        const auto first = static_cast<std::uint32_t>(box.positions.size());
        for (const glm::vec2& c : corners) {
            box.positions.push_back(half * (n + u * (c.x * 2 - 1) + v * (c.y * 2 - 1)));
            box.normals.push_back(n);
            box.colors.push_back(color);
            box.uvs.push_back(c);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) box.indices.push_back(first + i);
    }
    return box;
}

}  // namespace engine
