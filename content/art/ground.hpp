// The ground of a level: rolling heights from seeded noise, level spots where
// the player stands, lake beds, colours for grassland, forest floor, lakeside
// and snow, and the ground's mesh: smooth, full detail near the player and coarser
// by halves with distance so a kilometre of terrain stays near 10,000 triangles,
// in chunks the renderer leaves out when they are outside the view.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/world/mesh.hpp"

namespace engine {
class Scene;
class SceneObject;
class Terrain;
}  // namespace engine

namespace content::art {

enum class Ground { grassland, forest_floor, lakeside, snow, savanna };

// Level ground around a point of world (x, z), where a player or camera point stands.
struct FlatSpot {
    glm::vec2 centre{0.0f};
    float radius = 8.0f;  // metres of level ground; it blends into the hills over as much again
};

// A lake bed dug into the hills; its water stands `drop` metres below the hills' height at
// its middle (water_level tells where).
struct Basin {
    glm::vec2 centre{0.0f};  // world x, z
    float radius = 40.0f;    // metres to the shore, about
    float depth = 2.5f;      // metres of water at the middle
    float drop = 0.5f;
};

struct GroundRecipe {
    Ground ground = Ground::grassland;
    std::uint32_t seed = 1;
    float relief = 8.0f;       // metres between the lowest and the highest rolling ground
    float hill_size = 160.0f;  // metres across a typical hill
    std::vector<FlatSpot> flats;
    std::vector<Basin> lakes;
};

// Height (metres above the terrain object) of the recipe's ground at world (x, z).
float ground_height(const GroundRecipe& recipe, const glm::vec2& world_xz);
// Height (metres above the terrain object) of the water of `lake`: where its surface goes.
float water_level(const GroundRecipe& recipe, const Basin& lake);
// Colour of the ground at world (x, z), `height` metres above the terrain object, with the
// given unit surface normal.
glm::vec3 ground_color(const GroundRecipe& recipe, const glm::vec2& world_xz, float height, const glm::vec3& normal);

// Fills the terrain's grid with `resolution` samples a side from the recipe; the terrain's
// object must already stand at its corner and the terrain have its size.
void shape_terrain(engine::Terrain& terrain, const GroundRecipe& recipe, int resolution);

// The terrain's surface, local to its object and coloured by the recipe, in square chunks of
// patches: every sample within `detail_radius` metres of world point `centre` (x, z), and every
// second, fourth, eighth sample in rings further out, and coarser wherever that makes no
// visible difference (smooth slopes, level ground). The surface is smooth, one
// normal and colour to each sample, and coarse and fine patches meet on the same corners.
std::vector<engine::Mesh> make_terrain_chunks(const engine::Terrain& terrain, const GroundRecipe& recipe,
                                              const glm::vec2& centre, float detail_radius = 60.0f);

// A ground object with its Terrain and TerrainCollider, its chunks drawn by children of it:
// `size` metres (x, z) from the world corner `corner`, detailed around `centre`.
engine::SceneObject& build_ground(engine::Scene& scene, const GroundRecipe& recipe, const glm::vec3& corner,
                                  const glm::vec2& size, int resolution, const glm::vec2& centre,
                                  float detail_radius = 60.0f);

}  // namespace content::art
