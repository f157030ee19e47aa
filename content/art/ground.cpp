/*
 * Turns a GroundRecipe into heights, colours and a drawable mesh. Heights are layered: noise hills
 * first, then lakes, then level spots, and shape_terrain samples the result into the terrain's
 * grid. The mesh is built from those stored samples, not from the recipe, while its colours are
 * worked out from the recipe at each painted point. So the terrain must have its position and size
 * before shape_terrain runs, and its heights before make_terrain_mesh runs.
 */
#include "content/art/ground.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/art_object.hpp"
#include "content/art/mesh_kit.hpp"
#include "content/art/noise.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/world/terrain.hpp"

namespace content::art {

namespace {

constexpr int block_cells = 16;  // cells a side of one patch of the terrain mesh
// Steps are powers of two that divide block_cells, so every step lands on the corners of a full
// patch. At 16 a full patch is a single quad.
constexpr int coarsest_step = 16;

struct Palette {
    glm::vec3 main, patch, bare, low;  // open ground, its patches, steep slopes, by the water
};

// Grassland leaves the switch and takes the return at the end, which also serves any value without
// a case.
Palette palette(Ground ground) {
    switch (ground) {
    case Ground::forest_floor:
        return {{0.22f, 0.30f, 0.13f}, {0.36f, 0.27f, 0.16f}, {0.24f, 0.19f, 0.13f}, {0.2f, 0.22f, 0.12f}};
    case Ground::lakeside:
        return {{0.31f, 0.45f, 0.19f}, {0.42f, 0.5f, 0.24f}, {0.4f, 0.34f, 0.24f}, {0.68f, 0.62f, 0.46f}};
    case Ground::snow:
        return {{0.9f, 0.92f, 0.96f}, {0.78f, 0.83f, 0.92f}, {0.42f, 0.42f, 0.45f}, {0.85f, 0.88f, 0.94f}};
    case Ground::savanna:  // sun-dried grass, paler tufts, red earth where it is bare
        return {{0.52f, 0.45f, 0.24f}, {0.6f, 0.53f, 0.31f}, {0.5f, 0.33f, 0.21f}, {0.4f, 0.43f, 0.21f}};
    case Ground::grassland: break;
    }
    return {{0.33f, 0.47f, 0.18f}, {0.55f, 0.54f, 0.26f}, {0.45f, 0.37f, 0.25f}, {0.3f, 0.42f, 0.17f}};
}

float hills(const GroundRecipe& recipe, const glm::vec2& xz) {
    return recipe.relief * fractal_noise(xz / std::max(recipe.hill_size, 1.0f), recipe.seed, 4);
}

// The rolling hills with the lakes dug in, before any level spot.
float rolling_height(const GroundRecipe& recipe, const glm::vec2& xz) {
    // Lakes are applied in list order, each reshaping the result of the one before, so the order
    // matters where they overlap.
    float h = hills(recipe, xz);
    for (const Basin& lake : recipe.lakes) {
        const float d = glm::distance(xz, lake.centre);
        const float r = std::max(lake.radius, 1.0f);
        const float water = water_level(recipe, lake);
        // The bowl is `depth` under the water at the centre, meets the water level at d = r and
        // stays flat at that level beyond.
        const float bowl = water - lake.depth * std::max(0.0f, 1.0f - (d / r) * (d / r));
        // The shore stays above the water and rises gently into the hills.
        const float land = std::max(h, water + 0.25f + std::max(0.0f, d - r) * 0.04f);
        // For a radius of 40 the ground is pure bowl up to 34 m and pure land from 52 m. At 40 m
        // the blend is about 0.26, which puts the ground at least 0.065 m above the water, so the
        // visible shore lies slightly inside the radius.
        h = glm::mix(bowl, land, glm::smoothstep(r * 0.85f, r * 1.3f, d));
    }
    return h;
}

}  // namespace

// Measured from the bare hills, not from rolling_height, which itself calls this function and
// would recurse without end. Other lakes and level spots therefore do not move the water.
float water_level(const GroundRecipe& recipe, const Basin& lake) { return hills(recipe, lake.centre) - lake.drop; }

float ground_height(const GroundRecipe& recipe, const glm::vec2& world_xz) {
    float h = rolling_height(recipe, world_xz);
    for (const FlatSpot& spot : recipe.flats) {
        const float d = glm::distance(world_xz, spot.centre);
        // With a radius of 8 the ground is level up to 8 m, half blended at 12 m and back to the
        // hills at 16 m.
        const float keep = glm::smoothstep(spot.radius, spot.radius * 2.0f, d);
        // The level is the rolling height at the spot's centre, lakes included, so a spot inside a
        // lake flattens the bed at that depth. Where spots overlap, the later one has the last
        // word.
        h = glm::mix(rolling_height(recipe, spot.centre), h, keep);
    }
    return h;
}

glm::vec3 ground_color(const GroundRecipe& recipe, const glm::vec2& world_xz, float height, const glm::vec3& normal) {
    const Palette p = palette(recipe.ground);
    // The shifted seed gives the patches a noise pattern of their own, apart from the one that
    // shapes the hills.
    const float patches = glm::smoothstep(0.45f, 0.7f, fractal_noise(world_xz / 23.0f, recipe.seed + 7u, 3));
    glm::vec3 c = glm::mix(p.main, p.patch, patches);
    // Bare ground starts to show at a normal.y of 0.88, a slope of about 28 degrees, and covers
    // fully at 0.7, about 46 degrees.
    const float steep = glm::smoothstep(0.12f, 0.3f, 1.0f - glm::clamp(normal.y, 0.0f, 1.0f));
    c = glm::mix(c, p.bare, steep);
    for (const Basin& lake : recipe.lakes) {
        // Round the lake: a beach up to a metre above the water, dark wet mud under it.
        const float r = std::max(lake.radius, 1.0f);
        // Limits the lake's colours to its surroundings; without it, low ground far from the lake
        // would turn to beach as well.
        const float near = 1.0f - glm::smoothstep(r * 1.2f, r * 1.7f, glm::distance(world_xz, lake.centre));
        const float above = height - water_level(recipe, lake);
        c = glm::mix(c, p.low, (1.0f - glm::smoothstep(0.3f, 1.1f, above)) * near);
        c = glm::mix(c, p.low * 0.55f, glm::smoothstep(0.0f, -0.8f, above) * near);
    }
    return glm::clamp(c, 0.0f, 1.0f);
}

void shape_terrain(engine::Terrain& terrain, const GroundRecipe& recipe, int resolution) {
    // Two samples a side is the least that works, since the spacing divides by resolution - 1.
    resolution = std::max(resolution, 2);
    const glm::vec3 corner = terrain.transform().position();
    // Samples sit on both borders: 101 of them over 100 m are 1 m apart.
    const glm::vec2 cell = terrain.size() / static_cast<float>(resolution - 1);
    // Stored row by row, with columns along x and rows along z; Patches::sample reads with the
    // same layout. Heights are relative to the terrain object, so corner.y is not added.
    std::vector<float> heights(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution));
    for (int r = 0; r < resolution; ++r)
        for (int c = 0; c < resolution; ++c)
            heights[static_cast<std::size_t>(r * resolution + c)] =
                ground_height(recipe, glm::vec2(corner.x, corner.z) + cell * glm::vec2(c, r));
    terrain.set_heights(resolution, std::move(heights));
}

namespace {

// The grid of patches of one terrain mesh and the sample step each patch is drawn with.
class Patches {
public:
    // Rounds the patch count up: 100 cells make 7 patches, the last only 4 cells wide.
    Patches(const engine::Terrain& terrain, const glm::vec2& centre, float detail_radius)
        : terrain_(terrain), cells_(terrain.resolution() - 1), blocks_((cells_ + block_cells - 1) / block_cells),
          cell_(terrain.size() / static_cast<float>(cells_)) {
        const glm::vec3 corner = terrain.transform().position();
        const glm::vec2 local_centre = centre - glm::vec2(corner.x, corner.z);
        steps_.resize(static_cast<std::size_t>(blocks_ * blocks_));
        for (int br = 0; br < blocks_; ++br)
            for (int bc = 0; bc < blocks_; ++bc) {
                const glm::vec2 lo = cell_ * glm::vec2(bc * block_cells, br * block_cells);
                const glm::vec2 hi = cell_ * glm::vec2(end(bc), end(br));
                // Distance to the nearest point of the patch, zero when the centre is inside it,
                // so a patch that only touches the detail radius is still drawn in full.
                const float d = glm::distance(glm::clamp(local_centre, lo, hi), local_centre);
                // One step per ring: full detail inside the radius, then halves at 2, 4 and 8 times it.
                int step = 1;
                // With a radius of 60, a patch 100 m away gets step 2, one at 200 m step 4 and one
                // at 500 m step 16. A patch 4 cells wide is then brought down to step 4 at most.
                for (float ring = std::max(detail_radius, 1.0f); d > ring && step < coarsest_step; ring *= 2) step *= 2;
                // The step must fit the patch exactly (the last row and column may be short).
                while (step > 1 && ((end(bc) - bc * block_cells) % step || (end(br) - br * block_cells) % step))
                    step /= 2;
                steps_[static_cast<std::size_t>(br * blocks_ + bc)] = step;
            }
    }

    int blocks() const { return blocks_; }
    int end(int block) const { return std::min((block + 1) * block_cells, cells_); }
    int step(int bc, int br) const {
        // At the far border vertex can ask for one patch too many: with 32 cells, c = 32 gives
        // block 2 where the last is 1.
        bc = std::clamp(bc, 0, blocks_ - 1);
        br = std::clamp(br, 0, blocks_ - 1);
        return steps_[static_cast<std::size_t>(br * blocks_ + bc)];
    }

    // The local position of sample (c, r) as this mesh draws it: on a patch edge shared with a
    // coarser patch, on that patch's edge line, so no crack opens between them.
    glm::vec3 vertex(int c, int r) const {
        // The outer border has no neighbour to match, and c > 0 also keeps the lookup of the
        // previous patch in range.
        const bool on_column_edge = c % block_cells == 0 && c > 0 && c < cells_;
        const bool on_row_edge = r % block_cells == 0 && r > 0 && r < cells_;
        float h = sample(c, r);
        // A corner where patches meet lies on both edges and keeps its own sample, because every
        // step passes through it.
        if (on_column_edge && !on_row_edge) {
            const int s = std::max(step(c / block_cells - 1, r / block_cells), step(c / block_cells, r / block_cells));
            h = along(r, s, [&](int k) { return sample(c, k); });
        } else if (on_row_edge && !on_column_edge) {
            const int s = std::max(step(c / block_cells, r / block_cells - 1), step(c / block_cells, r / block_cells));
            h = along(c, s, [&](int k) { return sample(k, r); });
        }
        return {cell_.x * static_cast<float>(c), h, cell_.y * static_cast<float>(r)};
    }

private:
    float sample(int c, int r) const {
        return terrain_.heights()[static_cast<std::size_t>(r * terrain_.resolution() + c)];
    }
    template <class F>
    float along(int k, int s, F&& at) const {
        // With s = 4 and k = 6, k0 is 4 and the height is halfway between samples 4 and 8, just
        // where the coarser patch's straight edge runs. Counting from the grid's origin works
        // because patches start at multiples of 16, which every step divides.
        const int k0 = k / s * s;
        if (k0 == k) return at(k);
        const float f = static_cast<float>(k - k0) / static_cast<float>(s);
        return glm::mix(at(k0), at(std::min(k0 + s, cells_)), f);
    }

    // Held by reference, so the terrain must outlive this object.
    const engine::Terrain& terrain_;
    // The constructor computes blocks_ and cell_ from cells_, so cells_ must stay declared ahead
    // of them.
    int cells_, blocks_;
    glm::vec2 cell_;
    std::vector<int> steps_;
};

}  // namespace

engine::Mesh make_terrain_mesh(const engine::Terrain& terrain, const GroundRecipe& recipe, const glm::vec2& centre,
                               float detail_radius) {
    const Patches patches(terrain, centre, detail_radius);
    const glm::vec3 corner = terrain.transform().position();
    MeshBuilder mesh("terrain", recipe.seed);
    mesh.jitter = 0.05f;
    // Vertices are local to the object: the corner is added to get world x and z for the recipe,
    // while p.y stays local, as ground_color expects.
    mesh.paint([&recipe, corner](const glm::vec3& p, const glm::vec3& n) {
        return ground_color(recipe, glm::vec2(p.x + corner.x, p.z + corner.z), p.y, n);
    });
    for (int br = 0; br < patches.blocks(); ++br)
        for (int bc = 0; bc < patches.blocks(); ++bc) {
            const int s = patches.step(bc, br);
            for (int r = br * block_cells; r < patches.end(br); r += s)
                for (int c = bc * block_cells; c < patches.end(bc); c += s) {
                    // Split along (c+1, r)-(c, r+1) as the terrain and its collider are.
                    const glm::vec3 a = patches.vertex(c, r), b = patches.vertex(c + s, r);
                    const glm::vec3 d = patches.vertex(c, r + s), e = patches.vertex(c + s, r + s);
                    // Both triangles are wound so that their normals point up, toward +y.
                    mesh.triangle(a, d, b);
                    mesh.triangle(b, d, e);
                }
        }
    return mesh.take();
}

engine::SceneObject& build_ground(engine::Scene& scene, const GroundRecipe& recipe, const glm::vec3& corner,
                                  const glm::vec2& size, int resolution, const glm::vec2& centre, float detail_radius) {
    engine::SceneObject& ground = scene.create("Terrain");
    ground.transform().set_position(corner);
    auto& terrain = ground.add_component<engine::Terrain>();
    terrain.set_size(size);
    shape_terrain(terrain, recipe, resolution);
    ground.add_component<engine::TerrainCollider>();
    show_mesh(ground, std::make_shared<const engine::Mesh>(make_terrain_mesh(terrain, recipe, centre, detail_radius)));
    return ground;
}

}  // namespace content::art
