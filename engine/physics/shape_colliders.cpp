/*
 * Turns the sizes of boxes, spheres, capsules and triangle meshes into Bullet shapes. The setters
 * store checked values and then call shape_changed, building nothing themselves. Each build fills
 * the bundle with a shape and an offset, both with the object's scale applied, and returns false
 * only for a mesh without indices.
 */
#include "engine/physics/shape_colliders.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/detail/bullet.hpp"

namespace engine {

namespace {

// Bullet keeps a collision margin inside box extents; a thin box needs a thinner margin
// or its surface would move outward (0.04 units is Bullet's own default).
constexpr float default_box_margin = 0.04f;

float max_component(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

void BoxCollider::set_size(const glm::vec3& size) {
    size_ = {checked_length(size.x, "size x"), checked_length(size.y, "size y"), checked_length(size.z, "size z")};
    shape_changed();
}

bool BoxCollider::build(detail::ShapeBundle& out, const glm::vec3& scale) {
    // Bullet takes half extents: a size of 2 at scale 0.5 gives 0.5. The lower bound is applied
    // after scaling, since a tiny scale can shrink a size that passed its check.
    const glm::vec3 half = glm::max(size_ * scale * 0.5f, glm::vec3(min_length * 0.5f));
    auto box = std::make_unique<btBoxShape>(detail::to_bt(half));
    // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards the default 0.04
    // holds.
    box->setMargin(std::min(default_box_margin, 0.2f * std::min({half.x, half.y, half.z})));
    out.shape = std::move(box);
    out.offset = centre() * scale;
    return true;
}

void SphereCollider::set_radius(float radius) {
    radius_ = checked_length(radius, "radius");
    shape_changed();
}

bool SphereCollider::build(detail::ShapeBundle& out, const glm::vec3& scale) {
    out.shape = std::make_unique<btSphereShape>(std::max(radius_ * max_component(scale), min_length));
    out.offset = centre() * scale;
    return true;
}

void CapsuleCollider::set_radius(float radius) {
    radius_ = checked_length(radius, "radius");
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    height_ = checked_length(height, "height");
    shape_changed();
}

void CapsuleCollider::set_axis(Axis axis) {
    axis_ = axis;
    shape_changed();
}

bool CapsuleCollider::build(detail::ShapeBundle& out, const glm::vec3& scale) {
    // The axis doubles as an index into scale, so the enumerators must stay in x, y, z order.
    const int along = static_cast<int>(axis_);
    float across_scale = 0;
    for (int i = 0; i < 3; ++i)
        if (i != along) across_scale = std::max(across_scale, scale[i]);
    const float radius = std::max(radius_ * across_scale, min_length);
    // Bullet wants the length between the cap centres, without the caps. Along y with radius 0.5,
    // height 2 and scale (1, 2, 3), the radius becomes 1.5 and this is 4 - 3 = 1. At zero only the
    // two caps remain, a sphere.
    const float straight = std::max(height_ * scale[along] - 2 * radius, 0.0f);
    switch (axis_) {
        case Axis::x: out.shape = std::make_unique<btCapsuleShapeX>(radius, straight); break;
        case Axis::y: out.shape = std::make_unique<btCapsuleShape>(radius, straight); break;
        case Axis::z: out.shape = std::make_unique<btCapsuleShapeZ>(radius, straight); break;
    }
    out.offset = centre() * scale;
    return true;
}

void MeshCollider::set_mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    std::string fault;
    if (indices.size() < 3 || indices.size() % 3 != 0)
        fault = std::to_string(indices.size()) + " indices do not make whole triangles";
    else if (std::any_of(vertices.begin(), vertices.end(), [](const glm::vec3& v) { return !detail::finite(v); }))
        fault = "a vertex is not finite";
    else if (std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertices.size(); }))
        fault = "an index is beyond its " + std::to_string(vertices.size()) + " vertices";
    if (!fault.empty()) {
        log(describe() + ": mesh refused (" + fault + "); it collides with nothing");
        // Emptying both lists replaces any earlier mesh too, and the empty indices make build
        // return false.
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shape_changed();
}

bool MeshCollider::build(detail::ShapeBundle& out, const glm::vec3& scale) {
    if (indices_.empty()) return false;  // set_mesh logged why, or no mesh was given
    // The bundle owns these arrays because Bullet's vertex array keeps pointers into them instead
    // of copying. They must not be resized once it is made.
    detail::ShapeData& data = *(out.data = std::make_unique<detail::ShapeData>());
    data.vertices.reserve(vertices_.size() * 3);
    for (const glm::vec3& v : vertices_) data.vertices.insert(data.vertices.end(), {v.x, v.y, v.z});
    data.indices.assign(indices_.begin(), indices_.end());
    data.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data.indices.size() / 3), data.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), data.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    auto mesh_shape = std::make_unique<btBvhTriangleMeshShape>(data.mesh.get(), true);
    // The triangle tree is built from unscaled vertices and this wrapper applies the scale. It
    // does not own the inner shape, so data keeps that alive.
    out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(mesh_shape.get(), detail::to_bt(scale));
    data.inner = std::move(mesh_shape);
    out.offset = centre() * scale;
    return true;
}

}  // namespace engine
