// Rays against a terrain collider's grid, without Bullet: a walk over the cells the
// ray crosses, nearest first, that stops at the first surface it meets and skips
// cells it passes above or below. It meets the very triangles of the Bullet
// heightfield (each cell split along the diagonal from (c+1, r) to (c, r+1)), both
// faces, as Bullet's own ray does.
#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine::detail {

struct TerrainGrid {
    const float* heights;  // size² samples, row-major (rows along z), above corner.y
    int size;              // samples per side
    glm::vec2 cell;        // world units per cell along x and z
    glm::vec3 corner;      // world position of sample (0, 0) at height 0
    float low, high;       // smallest and largest sample
};

struct TerrainRayHit {
    float distance;     // from the ray's origin
    glm::vec3 normal;   // unit, facing the ray's origin
};

// The first surface met by origin + t * direction (unit) for t in [from, to].
std::optional<TerrainRayHit> cast_terrain(const TerrainGrid& grid, const glm::vec3& origin,
                                          const glm::vec3& direction, float from, float to);

}  // namespace engine::detail
