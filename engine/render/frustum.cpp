#include "engine/render/frustum.hpp"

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

}  // namespace engine
