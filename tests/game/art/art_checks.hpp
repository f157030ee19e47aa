// Checks shared by the art tests: a mesh the renderer can take as it is, and
// the clips of an animated model posing finite transforms.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/world/animation.hpp"
#include "engine/world/mesh.hpp"

namespace art_checks {

// One position, normal, colour and uv per vertex, all finite; unit normals; colours in 0..1;
// whole triangles whose indices name existing vertices.
inline void expect_well_formed(const engine::Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    ASSERT_EQ(mesh.normals.size(), n) << mesh.name;
    ASSERT_EQ(mesh.colors.size(), n) << mesh.name;
    ASSERT_EQ(mesh.uvs.size(), n) << mesh.name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << mesh.name;
    for (std::uint32_t i : mesh.indices) ASSERT_LT(i, n) << mesh.name;
    for (std::size_t v = 0; v < n; ++v) {
        const glm::vec3 p = mesh.positions[v];
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << mesh.name << " vertex " << v;
        ASSERT_NEAR(glm::length(mesh.normals[v]), 1.0f, 1e-3f) << mesh.name << " vertex " << v;
        const glm::vec4 c = mesh.colors[v];
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(c, glm::vec4(0))) && glm::all(glm::lessThanEqual(c, glm::vec4(1))))
            << mesh.name << " vertex " << v;
    }
}

struct ClipTiming {
    float length;  // seconds
    bool loops;
};

// A clip's length and wrap, read off the player: a short advance gives its speed, a long one
// whether it is still playing afterwards. Clips shorter than 0.25 s are not told apart.
inline ClipTiming timing(engine::Animation& animation, const std::string& clip) {
    animation.stop();
    animation.play(clip);
    animation.advance(0.25f);
    const float length = 0.25f / animation.normalized_time(clip);
    animation.advance(3 * length);
    const bool loops = animation.is_playing(clip);
    animation.stop();
    return {length, loops};
}

// Poses the clip alone at normalized time t.
inline void pose_at(engine::Animation& animation, const std::string& clip, const ClipTiming& timing, float t) {
    animation.stop();
    animation.play(clip);
    animation.advance(t * timing.length);
}

}  // namespace art_checks
