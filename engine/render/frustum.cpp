#include "engine/render/frustum.hpp"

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

}  // namespace engine
