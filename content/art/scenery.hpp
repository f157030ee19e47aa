// The still things of a level: conifers (also snow-laden), broadleaf trees,
// flat-topped thorn trees of the dry plains, bushes, reeds, rocks and a lake's water surface. Each kind has a few
// variants by number; the meshes are made once and shared.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/art/art_object.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::art {

enum class Scenery { conifer, snowy_conifer, broadleaf, bush, reeds, rock, acacia };

// Variants of each kind; a variant number is taken modulo this.
inline constexpr int scenery_variants = 4;

// The mesh of a variant, its base at the origin (rocks sink a little below it).
MeshPtr scenery_mesh(Scenery kind, int variant);

// A lake's water: a flat, slightly wavy-edged disc of `radius` metres at y = 0.
MeshPtr water_mesh(float radius);

// Places a variant in the scene: turned `yaw` degrees about y and scaled by `scale`.
engine::SceneObject& place_scenery(engine::Scene& scene, Scenery kind, int variant, const glm::vec3& position,
                                   float yaw = 0.0f, float scale = 1.0f);

}  // namespace content::art
