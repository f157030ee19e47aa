// The small things of a shot: the spent case the bolt throws out and the puff
// of dust and chips where a bullet strikes.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "content/art/art_object.hpp"

namespace engine {
class Animation;
class SceneObject;
}  // namespace engine

namespace content::art {

// Length of a spent case along its z axis and its diameter, metres (for its collider).
inline constexpr float spent_case_length = 0.065f;
inline constexpr float spent_case_diameter = 0.012f;

// A brass case centred on the origin, its mouth toward +z (a capsule collider along z of the
// length and diameter above, at the origin, fits it).
MeshPtr spent_case_mesh();

// Colours of the puff for what was struck.
inline constexpr glm::vec3 dust_puff{0.58f, 0.53f, 0.45f};
inline constexpr glm::vec3 wood_puff{0.8f, 0.68f, 0.45f};
inline constexpr glm::vec3 flesh_puff{0.55f, 0.08f, 0.06f};

// Builds an impact puff under `root`: a few shards named "shard" of `color` that fly out
// (mostly along +y: turn the root's +y along the struck surface's normal) and shrink away in
// the clip "puff" (once, `puff_seconds`), which plays by itself. The game may scale the root
// and destroy it once the clip has run.
inline constexpr float puff_seconds = 0.6f;
engine::Animation& build_impact_puff(engine::SceneObject& root, const glm::vec3& color = dust_puff,
                                     std::uint32_t seed = 1);

}  // namespace content::art
