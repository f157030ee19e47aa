/*
 * Makes the meshes for a spent case and for one shard, and builds the puff animation from seven
 * shards. Both meshes go through cached_mesh under a name. For a puff, each shard gets a seeded
 * heading and scale and is bound to the rig under its loop index. The clip later writes its pose
 * through that same index, so headings, rig slots and pose slots must stay in step.
 */
#include "content/art/effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "content/art/mesh_kit.hpp"
#include "content/art/noise.hpp"
#include "content/art/rig.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/animation.hpp"

namespace content::art {

namespace {

constexpr int shard_count = 7;

MeshPtr shard_mesh(const glm::vec3& color) {
    // The colour, rounded to 0..255, is part of the name: dust_puff gives
    // "effects/shard/148,135,115", and colours that round alike share a name.
    const glm::ivec3 key(glm::round(color * 255.0f));
    const std::string name = "effects/shard/" + std::to_string(key.r) + "," + std::to_string(key.g) + "," +
                             std::to_string(key.b);
    return cached_mesh(name, [color] {
        MeshBuilder b("shard", 5);
        b.jitter = 0.15f;
        b.paint(color);
        b.blob(glm::vec3(0.05f), 4, 2, 0.5f, 9);
        return b.take();
    });
}

}  // namespace

MeshPtr spent_case_mesh() {
    return cached_mesh("effects/case", [] {
        MeshBuilder b("case", 3);
        b.paint({0.8f, 0.62f, 0.26f});
        const float l = spent_case_length, r = spent_case_diameter * 0.5f;
        const float base = -0.5f * l;
        const std::array<Ring, 5> rings = {Ring{base, glm::vec2(r)}, Ring{base + 0.08f * l, glm::vec2(r)},
                                           Ring{base + 0.1f * l, glm::vec2(r * 0.95f)},
                                           Ring{base + 0.8f * l, glm::vec2(r * 0.9f)},
                                           Ring{base + 0.87f * l, glm::vec2(r * 0.62f)}};
        b.loft(rings, 6);
        // The neck starts at 0.87 of the length and adds 0.13, which keeps the whole case at
        // spent_case_length for its collider.
        b.tube(r * 0.6f, r * 0.58f, 0.13f * l, 6, at({0, 0, base + 0.87f * l}));
        return b.take();
    });
}

engine::Animation& build_impact_puff(engine::SceneObject& root, const glm::vec3& color, std::uint32_t seed) {
    auto rig = std::make_shared<Rig>();
    std::array<glm::vec3, shard_count> heading{};
    for (int i = 0; i < shard_count; ++i) {
        // Out over the half of space above the struck surface (+y), spread round it.
        const float a = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + hash01(i, 1, seed)) / shard_count;
        // For a hash in 0..1 the rise is at least 0.3, so no shard heads into the surface.
        const float rise = 0.3f + 0.7f * hash01(i, 2, seed);
        heading[static_cast<std::size_t>(i)] = glm::normalize(glm::vec3(std::cos(a), rise, std::sin(a)));
        engine::SceneObject& shard = add_part(root, "shard", shard_mesh(color));
        shard.transform().set_local_scale(glm::vec3(0.6f + 0.8f * hash01(i, 3, seed)));
        rig->bind(static_cast<std::size_t>(i), shard);
    }
    auto& animation = root.add_component<engine::Animation>();
    // Headings are captured by value because the clip runs after this function has returned.
    animation.add_clip(make_clip("puff", puff_seconds, engine::WrapMode::once, rig, [heading](float t, Pose& p) {
        const float out = 1.0f - (1.0f - t) * (1.0f - t);  // fast, then slowing
        for (std::size_t i = 0; i < heading.size(); ++i) {
            p[i].offset = heading[i] * 0.45f * out - glm::vec3(0, 0.2f * t * t, 0);
            p[i].degrees = glm::vec3(400.0f * t, 250.0f * t * static_cast<float>(i % 3), 0);
            // The added 0.001 keeps the scale above zero at the end.
            p[i].scale = glm::vec3(std::max(0.0f, 1.0f - t * t) + 0.001f);
        }
    }));
    animation.default_clip = "puff";
    return animation;
}

}  // namespace content::art
