// The six planes of a camera's view volume, for skipping objects no camera
// pixel can show. Pure maths: tests run it without a GPU.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/world/mesh.hpp"

namespace engine {

class Frustum {
public:
    // The volume that `view_projection` (world to OpenGL clip space) maps inside -1..1.
    explicit Frustum(const glm::mat4& view_projection);

    // False only when the box is certainly outside; a box near a corner may pass.
    bool intersects(const Bounds& world_box) const;

private:
    std::array<glm::vec4, 6> planes_;  // (normal, distance): inside where dot(n, p) + d >= 0
};

// The world-space box around `local` moved by `local_to_world` (it grows under rotation).
Bounds world_bounds(const Bounds& local, const glm::mat4& local_to_world);

// The share of the screen's height that `world_box`'s diagonal spans seen from `eye` through a
// perspective `projection`; above 1 when it fills the view, infinite with the eye inside it.
float screen_share(const Bounds& world_box, const glm::vec3& eye, const glm::mat4& projection);

// Where on the screen `world_box` can show through `view_projection`: the rectangle (x, y in
// normalised device coordinates, -1..1, lower left first) round the part of the box in front
// of the near plane, cut to the screen. Empty when no part of it shows.
struct ScreenRect {
    glm::vec2 low{1.0f}, high{-1.0f};
    bool empty() const { return !(low.x < high.x && low.y < high.y); }
    void add(const ScreenRect& other);
};
ScreenRect screen_rect(const Bounds& world_box, const glm::mat4& view_projection);

}  // namespace engine
