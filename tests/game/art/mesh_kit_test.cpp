// The mesh toolkit every model is made with: shapes face outward, carry one
// value of every attribute per vertex, and polygons are covered exactly.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/art/mesh_kit.hpp"
#include "tests/game/art/art_checks.hpp"

namespace {

using content::art::MeshBuilder;
using content::art::Ring;

// Runs the mesh builder and the triangulation on small known shapes and checks the geometry that
// comes out. Each shape pairs a build function with a point in its interior; it is built twice
// with a fresh builder, once left as it is and once passed through a mirroring matrix, and its
// normals must point away from that point. The outline test needs no builder: it triangulates a
// notched polygon in both directions and compares count, turn and area.
struct Shape {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    glm::vec3 inside;  // a point every face of the (convex) shape looks away from
};

TEST(MeshKit, ConvexShapesFaceOutwardEvenWhenMirrored) {
    const std::array<glm::vec2, 5> pentagon = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1.3f, 0.8f),
                                               glm::vec2(0.5f, 1.4f), glm::vec2(-0.3f, 0.8f)};
    const std::array<Ring, 4> rings = {Ring{-1, {0, 0}}, Ring{-0.5f, {0.4f, 0.6f}}, Ring{0.6f, {0.5f, 0.3f}},
                                       Ring{1, {0.2f, 0.2f}}};
    const std::vector<Shape> shapes = {
        {"box", [](MeshBuilder& b) { b.box({1, 2, 3}); }, {0, 0, 0}},
        {"tapered box", [](MeshBuilder& b) { b.tapered_box({1, 2}, {0.4f, 0.5f}, 2); }, {0, 1, 0}},
        {"loft", [&](MeshBuilder& b) { b.loft(rings, 7); }, {0, 0, 0}},
        {"cone", [](MeshBuilder& b) { b.tube(0.5f, 0, 2, 6); }, {0, 0, 0.5f}},
        {"frustum", [](MeshBuilder& b) { b.tube(0.5f, 0.2f, 2, 5); }, {0, 0, 1}},
        {"ellipsoid", [](MeshBuilder& b) { b.ellipsoid({1, 0.5f, 2}, 8, 5); }, {0, 0, 0}},
        {"extrusion", [&](MeshBuilder& b) { b.extrude(pentagon, 0.4f); }, {0, 0.6f, 0.5f}},
    };
    // The scale of -1 in x makes this a mirror, the case in which normals can end up pointing
    // inward. The shift and turn come along, so the inside point has to go through the same
    // matrix.
    const glm::mat4 mirror = content::art::at({3, 1, -2}, {10, 30, 0}, {-1, 1, 1});
    for (const Shape& shape : shapes) {
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(shape.name + (mirrored ? " mirrored" : ""));
            MeshBuilder builder(shape.name);
            shape.build(builder);
            engine::Mesh mesh = builder.take();
            glm::vec3 inside = shape.inside;
            if (mirrored) {
                engine::Mesh moved;
                moved.append(mesh, mirror);
                mesh = std::move(moved);
                inside = glm::vec3(mirror * glm::vec4(inside, 1));
            }
            // A closed solid has at least four faces. This also keeps an empty mesh from passing,
            // since the loop below would then check nothing.
            ASSERT_GT(mesh.triangle_count(), 3u);
            art_checks::expect_well_formed(mesh);
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const glm::vec3 centre = (mesh.positions[mesh.indices[i]] + mesh.positions[mesh.indices[i + 1]] +
                                          mesh.positions[mesh.indices[i + 2]]) / 3.0f;
                // The normal of a face's first vertex stands for the face. Seen from inside a
                // convex solid, every face lies on the side its outward normal points to, so the
                // product is positive.
                EXPECT_GT(glm::dot(mesh.normals[mesh.indices[i]], centre - inside), 0.0f) << "face " << i / 3;
            }
        }
    }
}

TEST(MeshKit, TriangulationCoversAConcaveProfileExactly) {
    // A rifle-stock-like outline with a notch: ear clipping must not bridge the notch.
    const std::vector<glm::vec2> outline = {{0, 0}, {4, 0}, {4, 1}, {2.5f, 1}, {2, 0.3f}, {1.5f, 1}, {0, 1}};
    for (const bool reversed : {false, true}) {
        std::vector<glm::vec2> polygon = outline;
        if (reversed) std::reverse(polygon.begin(), polygon.end());
        const std::vector<std::uint32_t> triangles = content::art::triangulate(polygon);
        // A simple polygon of n corners splits into n - 2 triangles: the 7 corners here give 5
        // triangles, or 15 indices.
        ASSERT_EQ(triangles.size(), 3 * (polygon.size() - 2));
        float area = 0;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const glm::vec2 a = polygon[triangles[i]], b = polygon[triangles[i + 1]], c = polygon[triangles[i + 2]];
            // Twice the signed area, positive for a counter-clockwise turn. Corners (0,0), (4,0),
            // (4,1) give 4 * 1 - 0 * 4 = 4, so the outline as written is counter-clockwise.
            const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_EQ(twice > 0, !reversed) << "every triangle keeps the outline's turn";
            area += std::abs(twice) * 0.5f;
        }
        // The 4 by 1 rectangle less the notch, a triangle 1 wide and 0.7 deep: 4 - 0.35 = 3.65.
        // Filling the notch would bring the sum to 4.
        EXPECT_NEAR(area, 4.0f - 0.5f * 1.0f * 0.7f, 1e-4f);
    }
}

}  // namespace
