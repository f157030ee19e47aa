// Triangle meshes made in code: per-vertex positions, normals, colours and
// texture coordinates, indexed triangles. Terrain, trees, rifles and animals
// are built from these; the renderer uploads them as they are.
//
// Winding: a triangle's front face is the side from which its corners a, b, c
// run clockwise (x right, y up in the view), so cross(b - a, c - a) points out
// of the front face. The renderer culls back faces with that rule.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box; empty until a point is added.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    // Grows the box to hold `point`.
    void encapsulate(const glm::vec3& point);
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool contains(const glm::vec3& point) const;
};

struct Mesh {
    // A cheaper model drawn in this one's place while it looks small: once its bounding box, as
    // the camera sees it, spans less than `below_screen_share` of the screen's height. A scope's
    // narrow view brings the full model back at any range.
    struct Lod {
        std::shared_ptr<const Mesh> mesh;
        float below_screen_share;  // 0..1
    };

    std::string name;
    // One entry per vertex in each of these; append() and the makers keep them the same length.
    std::vector<glm::vec3> positions;  // metres, local to the object
    std::vector<glm::vec3> normals;    // unit length
    std::vector<glm::vec4> colors;     // RGBA 0..1, multiplied with the material colour
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;  // three per triangle
    // Coarser and coarser stand-ins, largest share first; their own `lods` are not read.
    std::vector<Lod> lods;

    std::size_t vertex_count() const { return positions.size(); }
    std::size_t triangle_count() const { return indices.size() / 3; }
    // The box around every vertex (empty for a mesh without vertices).
    Bounds bounds() const;

    // Adds `part`'s vertices moved by `transform` (normals turned with it and renormalised)
    // and its triangles. Attributes `part` lacks are filled in: normal up, white, uv 0.
    void append(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f));
};

// A box of `size` metres centred on the origin: flat-shaded, 24 vertices, 12 triangles,
// every vertex coloured `color`, each face's uvs spanning 0..1.
Mesh make_box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));

}  // namespace engine
