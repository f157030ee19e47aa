#include "engine/render/frustum.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace engine {

Frustum::Frustum(const glm::mat4& view_projection) {
    // Each plane is the fourth row of the matrix plus or minus one of the others.
    const glm::mat4 m = glm::transpose(view_projection);
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0) p /= length;
    }
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty) return false;
    const glm::vec3 center = box.center();
    const glm::vec3 half = box.size() * 0.5f;
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        const float reach = glm::dot(half, glm::abs(n));
        if (glm::dot(n, center) + p.w < -reach) return false;
    }
    return true;
}

Bounds world_bounds(const Bounds& local, const glm::mat4& local_to_world) {
    if (local.empty) return local;
    const glm::vec3 center = glm::vec3(local_to_world * glm::vec4(local.center(), 1.0f));
    const glm::mat3 axes(local_to_world);
    const glm::vec3 half = local.size() * 0.5f;
    // Each world axis reaches as far as the absolute sum of the turned half extents.
    const glm::vec3 reach = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    Bounds out;
    out.encapsulate(center - reach);
    out.encapsulate(center + reach);
    return out;
}

float screen_share(const Bounds& world_box, const glm::vec3& eye, const glm::mat4& projection) {
    if (world_box.empty) return 0;
    const float distance = glm::distance(world_box.center(), eye);
    const float diagonal = glm::length(world_box.size());
    if (distance <= diagonal * 0.5f) return std::numeric_limits<float>::infinity();
    // projection[1][1] is 1 / tan(half the vertical field of view): the screen's half height
    // at one metre is 1 / projection[1][1] metres.
    return diagonal * projection[1][1] / (2.0f * distance);
}

void ScreenRect::add(const ScreenRect& other) {
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    low = glm::min(low, other.low);
    high = glm::max(high, other.high);
}

ScreenRect screen_rect(const Bounds& world_box, const glm::mat4& view_projection) {
    ScreenRect rect;
    if (world_box.empty) return rect;
    std::array<glm::vec4, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p(i & 1 ? world_box.max.x : world_box.min.x, i & 2 ? world_box.max.y : world_box.min.y,
                          i & 4 ? world_box.max.z : world_box.min.z);
        corners[static_cast<std::size_t>(i)] = view_projection * glm::vec4(p, 1.0f);
    }
    // The box's part in front of the near plane (z + w >= 0 in clip space) is a convex solid
    // whose corners are the box's corners there and the points where its edges cross the
    // plane: their images bound what the box can cover.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    bool any = false;
    const auto include = [&](const glm::vec4& clip) {
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
        any = true;
    };
    const auto in_front = [](const glm::vec4& clip) { return clip.z + clip.w; };
    for (const glm::vec4& c : corners)
        if (in_front(c) >= 0 && c.w > 0) include(c);
    for (int i = 0; i < 8; ++i)
        for (const int axis : {1, 2, 4}) {
            if (i & axis) continue;  // each edge once, from its lower corner
            const glm::vec4& a = corners[static_cast<std::size_t>(i)];
            const glm::vec4& b = corners[static_cast<std::size_t>(i | axis)];
            const float da = in_front(a), db = in_front(b);
            if ((da < 0) == (db < 0)) continue;
            const glm::vec4 crossing = a + (b - a) * (da / (da - db));
            if (crossing.w > 0) include(crossing);
        }
    if (!any) return rect;
    rect.low = glm::max(low, glm::vec2(-1.0f));
    rect.high = glm::min(high, glm::vec2(1.0f));
    return rect;
}

}  // namespace engine
