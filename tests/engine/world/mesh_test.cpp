// Meshes made in code: the box maker and appending transformed parts.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/world/mesh.hpp"

namespace {

using engine::Mesh;

// Every triangle's winding agrees with its vertices' normals (the renderer culls by winding).
void expect_front_faces_outward(const Mesh& mesh) {
    // Comparing i + 2 with the size avoids an unsigned subtraction, which would wrap round on an
    // empty mesh.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // The cross product of two edges points to the side from which the corners run
        // anticlockwise. Its dot with the normal is positive only when both face the same way, and
        // a triangle without area gives 0 and fails.
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        EXPECT_GT(glm::dot(face, mesh.normals[a]), 0.0f) << "triangle " << i / 3;
    }
}

// Flat shading needs a separate normal for each face, so corners are not shared: 6 faces of 4
// vertices make 24, and 2 triangles a face make 12.
TEST(MeshBox, IsAClosedFlatShadedBoxFacingOut) {
    const Mesh box = engine::make_box({2, 4, 6}, {1, 0, 0, 1});
    EXPECT_EQ(box.vertex_count(), 24u);
    EXPECT_EQ(box.triangle_count(), 12u);
    EXPECT_EQ(box.normals.size(), 24u);
    EXPECT_EQ(box.colors.size(), 24u);
    EXPECT_EQ(box.uvs.size(), 24u);
    EXPECT_EQ(box.bounds().min, glm::vec3(-1, -2, -3));
    EXPECT_EQ(box.bounds().max, glm::vec3(1, 2, 3));
    // This works because the box is centred on the origin: at corner (1, 2, 3) the normal +x gives
    // a dot of 1.
    for (std::size_t v = 0; v < box.vertex_count(); ++v)
        EXPECT_GT(glm::dot(box.normals[v], box.positions[v]), 0.0f) << "normal " << v << " points out";
    expect_front_faces_outward(box);
}

TEST(MeshAppend, MovesThePartAndKeepsItsTrianglesItsOwn) {
    Mesh rifle = engine::make_box({1, 1, 1});
    // The scale applies first and the move second: z runs from -2 to 2 after scaling, then from 3
    // to 7.
    const glm::mat4 barrel = glm::scale(glm::translate(glm::mat4(1), {0, 0, 5}), {0.1f, 0.1f, 4});
    rifle.append(engine::make_box({1, 1, 1}), barrel);

    ASSERT_EQ(rifle.vertex_count(), 48u);
    // The first box uses indices 0 to 35. Those after it must be shifted by its 24 vertices, or
    // the barrel would draw the body's corners.
    for (std::size_t i = 36; i < rifle.indices.size(); ++i) EXPECT_GE(rifle.indices[i], 24u);
    EXPECT_EQ(rifle.bounds().max.z, 7.0f);
    // An uneven scale changes the length of a transformed normal, so append has to normalise it
    // again.
    for (const glm::vec3& n : rifle.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    expect_front_faces_outward(rifle);
}

TEST(MeshAppend, MirroredPartStillFacesOut) {
    Mesh mirrored;
    // A negative scale on one axis turns the winding round, so the triangles must be reversed to
    // keep facing out.
    mirrored.append(engine::make_box({1, 2, 3}), glm::scale(glm::mat4(1), {-1, 1, 1}));
    expect_front_faces_outward(mirrored);
}

TEST(MeshAppend, FillsInWhatThePartLacks) {
    Mesh bare;
    bare.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    bare.indices = {0, 1, 2};
    Mesh whole = engine::make_box({1, 1, 1});
    // The part has only positions and indices. All the vertex arrays must still reach the same
    // length, 24 + 3 = 27, with opaque white as the colour.
    whole.append(bare);
    EXPECT_EQ(whole.normals.size(), whole.vertex_count());
    EXPECT_EQ(whole.colors.size(), whole.vertex_count());
    EXPECT_EQ(whole.uvs.size(), whole.vertex_count());
    EXPECT_EQ(whole.colors.back(), glm::vec4(1));
    EXPECT_TRUE(Mesh{}.bounds().empty);
}

}  // namespace
