// A heightfield ground: a grid of heights over an axis-aligned rectangle.
//
// Placement: the object's position is the grid's corner at the smallest x and z,
// and its y is added to every height; the object's rotation and scale are ignored.
// Sample (column c, row r) sits at x = corner.x + c * size.x / (resolution - 1),
// z = corner.z + r * size.y / (resolution - 1).
//
// Between samples the height is interpolated on the two triangles of each cell
// (split along the diagonal from (c+1, r) to (c, r+1)): linear along every grid
// line, exactly as bilinear would be there, and the very surface the terrain
// collider presents, so a ray down always lands on height(x, z).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Scene;

class Terrain : public Component {
public:
    Terrain();

    // Extent in world units: x along x, y along z.
    const glm::vec2& size() const { return size_; }
    // A zero, negative or non-finite extent is logged and becomes 1.
    void set_size(const glm::vec2& size);

    // Samples per side (at least 2) and the resolution² heights above the object, row-major:
    // heights[row * resolution + column], rows along z, columns along x.
    int resolution() const { return resolution_; }
    const std::vector<float>& heights() const { return heights_; }
    // A count that is not resolution², or a resolution below 2, is logged and refused
    // (the grid stays as it was); non-finite heights are logged and read as 0.
    bool set_heights(int resolution, std::vector<float> heights);

    // World height at world (x, z); outside the grid, the height at its nearest edge point.
    float height(float x, float z) const;
    // Unit upward normal of the surface at world (x, z).
    glm::vec3 normal(float x, float z) const;

    // Bumped whenever the grid or the size changes.
    std::uint64_t revision() const { return revision_; }

    // The scene's first live terrain, or null.
    static Terrain* active(Scene& scene);

    void on_create() final;
    void on_destroy() final;

private:
    struct Cell {
        int column, row;   // the cell's lower corner sample
        float fx, fz;      // position inside it, 0..1
    };
    Cell locate(float x, float z) const;
    float sample(int column, int row) const { return heights_[static_cast<std::size_t>(row * resolution_ + column)]; }

    glm::vec2 size_{100.0f, 100.0f};
    int resolution_ = 2;
    std::vector<float> heights_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
