#include "engine/physics/detail/terrain_ray.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

constexpr float never = std::numeric_limits<float>::infinity();
constexpr float slack = 0.01f;  // world units

// Narrows [from, to] to where lo <= origin + t * direction <= hi along one axis.
bool clip_axis(float origin, float direction, float lo, float hi, float& from, float& to) {
    if (direction == 0) return origin >= lo && origin <= hi;
    float t0 = (lo - origin) / direction, t1 = (hi - origin) / direction;
    if (t0 > t1) std::swap(t0, t1);
    from = std::max(from, t0);
    to = std::min(to, t1);
    return from <= to;
}

struct Ray {
    glm::vec3 origin, direction;
    glm::vec3 at(float t) const { return origin + direction * t; }
};

// The first crossing of the surface of cell (c, r) over [a, b], if any.
std::optional<TerrainRayHit> cross_cell(const TerrainGrid& g, const Ray& ray, int c, int r, float a, float b) {
    const auto sample = [&](int col, int row) { return g.heights[row * g.size + col]; };
    const float h00 = sample(c, r), h10 = sample(c + 1, r), h01 = sample(c, r + 1), h11 = sample(c + 1, r + 1);
    const float ya = ray.at(a).y - g.corner.y, yb = ray.at(b).y - g.corner.y;
    if (std::min(ya, yb) > std::max({h00, h10, h01, h11}) || std::max(ya, yb) < std::min({h00, h10, h01, h11}))
        return std::nullopt;
    // Position inside the cell (0..1 each way) at t, and the surface's height there.
    const auto fx = [&](float t) { return (ray.at(t).x - g.corner.x) / g.cell.x - static_cast<float>(c); };
    const auto fz = [&](float t) { return (ray.at(t).z - g.corner.z) / g.cell.y - static_cast<float>(r); };
    const auto lower = [&](float t) { return fx(t) + fz(t) <= 1; };
    const auto surface = [&](float t, bool low) {
        const float x = fx(t), z = fz(t);
        return low ? h00 + (h10 - h00) * x + (h01 - h00) * z : h11 + (h01 - h11) * (1 - x) + (h10 - h11) * (1 - z);
    };
    // The ray may cross the diagonal once: split there, so each piece lies in one
    // triangle, where the height above the surface is linear in t.
    float pieces[3] = {a, b, b};
    int count = 2;
    const float sa = fx(a) + fz(a) - 1, sb = fx(b) + fz(b) - 1;
    if ((sa < 0) != (sb < 0) && sa != sb) {
        pieces[1] = a + (b - a) * sa / (sa - sb);
        count = 3;
    }
    for (int i = 0; i + 1 < count; ++i) {
        const float t0 = pieces[i], t1 = pieces[i + 1];
        const bool low = lower(0.5f * (t0 + t1));
        const float g0 = ray.at(t0).y - g.corner.y - surface(t0, low);
        const float g1 = ray.at(t1).y - g.corner.y - surface(t1, low);
        // A ray that starts on the surface does not hit it, as with Bullet's triangles.
        if (g0 == 0 || (g1 != 0 && (g0 > 0) == (g1 > 0))) continue;
        const float t = t0 + (t1 - t0) * g0 / (g0 - g1);
        const float sx = (low ? h10 - h00 : h11 - h01) / g.cell.x;
        const float sz = (low ? h01 - h00 : h11 - h10) / g.cell.y;
        glm::vec3 normal = glm::normalize(glm::vec3(-sx, 1.0f, -sz));
        if (glm::dot(normal, ray.direction) > 0) normal = -normal;
        return TerrainRayHit{t, normal};
    }
    return std::nullopt;
}

}  // namespace

std::optional<TerrainRayHit> cast_terrain(const TerrainGrid& g, const glm::vec3& origin, const glm::vec3& direction,
                                          float from, float to) {
    const float last = static_cast<float>(g.size - 1);
    const glm::vec3 far = g.corner + glm::vec3(last * g.cell.x, 0, last * g.cell.y);
    if (!clip_axis(origin.x, direction.x, g.corner.x, far.x, from, to) ||
        !clip_axis(origin.z, direction.z, g.corner.z, far.z, from, to) ||
        // A little slack: a flat field's slab has no thickness to enter.
        !clip_axis(origin.y, direction.y, g.corner.y + g.low - slack, g.corner.y + g.high + slack, from, to))
        return std::nullopt;
    const Ray ray{origin, direction};

    // Walk the cells in the order the ray crosses them.
    const auto cell_of = [&](float world, float corner, float size) {
        return std::clamp(static_cast<int>(std::floor((world - corner) / size)), 0, g.size - 2);
    };
    const glm::vec3 start = ray.at(from);
    int c = cell_of(start.x, g.corner.x, g.cell.x), r = cell_of(start.z, g.corner.z, g.cell.y);
    const int step_c = direction.x > 0 ? 1 : -1, step_r = direction.z > 0 ? 1 : -1;
    const auto next_edge = [&](int index, int step, float o, float d, float corner, float size) {
        if (d == 0) return never;
        const float edge = corner + static_cast<float>(index + (step > 0 ? 1 : 0)) * size;
        return (edge - o) / d;
    };
    float next_c = next_edge(c, step_c, origin.x, direction.x, g.corner.x, g.cell.x);
    float next_r = next_edge(r, step_r, origin.z, direction.z, g.corner.z, g.cell.y);
    const float across_c = direction.x == 0 ? never : g.cell.x / std::abs(direction.x);
    const float across_r = direction.z == 0 ? never : g.cell.y / std::abs(direction.z);
    float t = from;
    for (;;) {
        const float leave = std::min({next_c, next_r, to});
        if (auto hit = cross_cell(g, ray, c, r, t, leave)) return hit;
        if (leave >= to) return std::nullopt;
        t = leave;
        if (next_c < next_r) {
            c += step_c;
            next_c += across_c;
        } else {
            r += step_r;
            next_r += across_r;
        }
        if (c < 0 || c > g.size - 2 || r < 0 || r > g.size - 2) return std::nullopt;
    }
}

}  // namespace engine::detail
