// The colliders of plain shapes: box, sphere, capsule and a static triangle mesh.
// Sizes are in the object's local units and follow its scale; a zero, negative or
// non-finite size is logged and becomes 0.001.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.hpp"

namespace engine {

// A box of `size` (full extents along the object's local axes), centred on centre().
class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void set_size(const glm::vec3& size);

private:
    bool build(detail::ShapeBundle& out, const glm::vec3& scale) override;
    const char* kind() const override { return "BoxCollider"; }
    glm::vec3 size_{1.0f};
};

// A sphere; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius);

private:
    bool build(detail::ShapeBundle& out, const glm::vec3& scale) override;
    const char* kind() const override { return "SphereCollider"; }
    float radius_ = 0.5f;
};

enum class Axis { x, y, z };

// A capsule along one local axis: `height` is the whole length, caps included; a height
// below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    Axis axis() const { return axis_; }
    void set_axis(Axis axis);

private:
    bool build(detail::ShapeBundle& out, const glm::vec3& scale) override;
    const char* kind() const override { return "CapsuleCollider"; }
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis axis_ = Axis::y;
};

// A triangle mesh for static scenery (rocks, buildings). On a dynamic rigid body it still
// moves with the body but collides only with convex shapes, never with meshes or terrain.
class MeshCollider : public Collider {
public:
    // Local vertex positions and three indices per triangle. A mesh with no triangle, an
    // index out of range or a non-finite vertex is refused with one log line.
    void set_mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    bool build(detail::ShapeBundle& out, const glm::vec3& scale) override;
    const char* kind() const override { return "MeshCollider"; }
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
