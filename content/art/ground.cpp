#include "content/art/ground.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/art_object.hpp"
#include "content/art/noise.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/world/terrain.hpp"

namespace content::art {

namespace {

constexpr int block_cells = 8;  // cells a side of one patch of the terrain mesh
constexpr int coarsest_step = 8;
// Metres the drawn ground may stray from the terrain where it is drawn coarser than its samples:
// so little in the detail radius that an animal's feet stay on it, and more with each metre beyond.
constexpr float near_height_error = 0.04f;
constexpr float far_height_error = 0.004f;
// Patches a side of one chunk: a chunk is one mesh and one draw, left out whole when the view
// does not reach it.
constexpr int chunk_blocks = 4;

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

// The smooth surface through the terrain's samples, seen at one sample: its corner (local to
// the terrain's object), the normal of the slope across its neighbours, and its colour.
struct GroundVertex {
    glm::vec3 position, normal;
    glm::vec4 color;
};

class GroundSurface {
public:
    GroundSurface(const engine::Terrain& terrain, const GroundRecipe& recipe)
        : resolution_(terrain.resolution()), samples_(static_cast<std::size_t>(resolution_ * resolution_)),
          plain_(samples_.size()) {
        const int last = resolution_ - 1;
        const glm::vec2 cell = terrain.size() / static_cast<float>(last);
        const glm::vec3 corner = terrain.transform().position();
        const auto height = [&](int c, int r) {
            return terrain.heights()[static_cast<std::size_t>(r * resolution_ + c)];
        };
        for (int r = 0; r < resolution_; ++r)
            for (int c = 0; c < resolution_; ++c) {
                // Central differences (one-sided at the rim): the same normal for every patch that
                // shares the sample, whatever step it is drawn with.
                const int c0 = std::max(c - 1, 0), c1 = std::min(c + 1, last);
                const int r0 = std::max(r - 1, 0), r1 = std::min(r + 1, last);
                const float slope_x = (height(c1, r) - height(c0, r)) / (cell.x * static_cast<float>(c1 - c0));
                const float slope_z = (height(c, r1) - height(c, r0)) / (cell.y * static_cast<float>(r1 - r0));
                GroundVertex& v = samples_[index(c, r)];
                v.position = {cell.x * static_cast<float>(c), height(c, r), cell.y * static_cast<float>(r)};
                v.normal = glm::normalize(glm::vec3(-slope_x, 1.0f, -slope_z));
                glm::vec3& plain = plain_[index(c, r)];
                plain = ground_color(recipe, glm::vec2(v.position.x + corner.x, v.position.z + corner.z), v.position.y,
                                     v.normal);
                // A faint speckle sample to sample, so that wide slopes do not look painted on.
                const float shade = 1.0f + speckle_share * (2.0f * speckle(v.position, recipe.seed) - 1.0f);
                v.color = glm::vec4(glm::clamp(plain * shade, 0.0f, 1.0f), 1.0f);
            }
    }

    const GroundVertex& at(int c, int r) const { return samples_[index(c, r)]; }

    // Whether cells of `step` samples, from sample `first` to `last`, stay within `height_error`
    // metres of every sample they cover, and within a barely visible share of its colour.
    bool keeps_to(const glm::ivec2& first, const glm::ivec2& last, int step, float height_error) const {
        for (int r = first.y; r <= last.y; ++r)
            for (int c = first.x; c <= last.x; ++c) {
                // The corner of the coarse cell below and left, and the place inside it, 0..1.
                const int c0 = std::min(first.x + (c - first.x) / step * step, last.x - step);
                const int r0 = std::min(first.y + (r - first.y) / step * step, last.y - step);
                const float fx = static_cast<float>(c - c0) / static_cast<float>(step);
                const float fz = static_cast<float>(r - r0) / static_cast<float>(step);
                // Split along (c+1, r)-(c, r+1) as every cell is.
                const bool lower = fx + fz <= 1;
                const glm::ivec2 origin = lower ? glm::ivec2(c0, r0) : glm::ivec2(c0 + step, r0 + step);
                const glm::ivec2 along_x = lower ? glm::ivec2(c0 + step, r0) : glm::ivec2(c0, r0 + step);
                const glm::ivec2 along_z = lower ? glm::ivec2(c0, r0 + step) : glm::ivec2(c0 + step, r0);
                const float u = lower ? fx : 1 - fx, w = lower ? fz : 1 - fz;
                const auto drawn = [&](const auto& of) {
                    return of(origin) + (of(along_x) - of(origin)) * u + (of(along_z) - of(origin)) * w;
                };
                const float h = drawn([&](const glm::ivec2& s) { return at(s.x, s.y).position.y; });
                const glm::vec3 colour = drawn([&](const glm::ivec2& s) { return plain_[index(s.x, s.y)]; });
                if (std::abs(h - at(c, r).position.y) > height_error) return false;
                const glm::vec3 off = glm::abs(colour - plain_[index(c, r)]);
                if (std::max({off.r, off.g, off.b}) > colour_error) return false;
            }
        return true;
    }

private:
    static constexpr float speckle_share = 0.1f;  // of the brightness, either way
    static constexpr float colour_error = 0.02f;  // of full brightness: a patch of grass still shows

    std::size_t index(int c, int r) const { return static_cast<std::size_t>(r * resolution_ + c); }

    int resolution_;
    std::vector<GroundVertex> samples_;
    std::vector<glm::vec3> plain_;  // the colours before the speckle, which any step keeps alike
};

// The grid of patches of one terrain mesh and the sample step each patch is drawn with.
class Patches {
public:
    Patches(const engine::Terrain& terrain, const GroundSurface& surface, const glm::vec2& centre, float detail_radius)
        : cells_(terrain.resolution() - 1), blocks_((cells_ + block_cells - 1) / block_cells) {
        const glm::vec2 cell = terrain.size() / static_cast<float>(cells_);
        const glm::vec3 corner = terrain.transform().position();
        const glm::vec2 local_centre = centre - glm::vec2(corner.x, corner.z);
        steps_.resize(static_cast<std::size_t>(blocks_ * blocks_));
        for (int br = 0; br < blocks_; ++br)
            for (int bc = 0; bc < blocks_; ++bc) {
                const glm::ivec2 first(start(bc), start(br)), last(end(bc), end(br));
                const glm::vec2 lo = cell * glm::vec2(first), hi = cell * glm::vec2(last);
                const float d = glm::distance(glm::clamp(local_centre, lo, hi), local_centre);
                const float radius = std::max(detail_radius, 1.0f);
                // The step must fit the patch exactly (the last row and column may be short).
                const auto fits = [&](int step) {
                    return step <= coarsest_step && (last - first) % step == glm::ivec2(0);
                };
                // One step per ring: full detail inside the radius, every second sample beyond it, every
                // fourth beyond twice it, every eighth beyond four times it.
                int step = 1;
                for (float ring = radius; d > ring && fits(step * 2); ring *= 2) step *= 2;
                // Coarser still where the ground is smooth enough that it makes no difference: its
                // heights kept to a few centimetres inside the radius, and a share of the distance
                // beyond it.
                const float height_error = near_height_error + far_height_error * std::max(d - radius, 0.0f);
                while (fits(step * 2) && surface.keeps_to(first, last, step * 2, height_error)) step *= 2;
                steps_[static_cast<std::size_t>(br * blocks_ + bc)] = step;
            }
    }

    int blocks() const { return blocks_; }
    static int start(int block) { return block * block_cells; }
    int end(int block) const { return std::min((block + 1) * block_cells, cells_); }
    int step(int bc, int br) const {
        bc = std::clamp(bc, 0, blocks_ - 1);
        br = std::clamp(br, 0, blocks_ - 1);
        return steps_[static_cast<std::size_t>(br * blocks_ + bc)];
    }

    // The sample drawn in place of sample (c, r): on a patch edge shared with a coarser patch,
    // the nearest sample that patch draws. Both sides of the edge then run through the very same
    // corners, so neither a crack nor a T-junction opens between them.
    glm::ivec2 drawn(int c, int r) const {
        const bool on_column_edge = c % block_cells == 0 && c > 0 && c < cells_;
        const bool on_row_edge = r % block_cells == 0 && r > 0 && r < cells_;
        if (on_column_edge && !on_row_edge) {
            const int s = std::max(step(c / block_cells - 1, r / block_cells), step(c / block_cells, r / block_cells));
            return {c, nearest(r, s)};
        }
        if (on_row_edge && !on_column_edge) {
            const int s = std::max(step(c / block_cells, r / block_cells - 1), step(c / block_cells, r / block_cells));
            return {nearest(c, s), r};
        }
        return {c, r};
    }

private:
    // The multiple of `s` nearest to sample k of an edge. Halfway, the one towards the nearer end
    // of the patch: a cell at a patch's corner, with both its edges drawn coarser, then folds
    // away whole instead of into a sliver.
    static int nearest(int k, int s) {
        const int below = k / s * s;
        const int twice = 2 * (k - below);
        if (twice == s) return 2 * (k % block_cells) > block_cells ? below + s : below;
        return twice > s ? below + s : below;
    }

    int cells_, blocks_;
    std::vector<int> steps_;
};

// Adds patch (bc, br) to `mesh`: one vertex per corner it draws, shared by the corner's cells.
void add_patch(engine::Mesh& mesh, const Patches& patches, const GroundSurface& surface, int bc, int br) {
    const int s = patches.step(bc, br);
    const glm::ivec2 first(Patches::start(bc), Patches::start(br));
    const int columns = (patches.end(bc) - first.x) / s + 1, rows = (patches.end(br) - first.y) / s + 1;
    const auto corner = [&](const glm::ivec2& sample) {
        return static_cast<std::size_t>((sample.y - first.y) / s * columns + (sample.x - first.x) / s);
    };
    std::vector<std::uint32_t> index(static_cast<std::size_t>(columns * rows));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const glm::ivec2 sample = first + s * glm::ivec2(i, j);
            if (patches.drawn(sample.x, sample.y) != sample) continue;
            const GroundVertex& v = surface.at(sample.x, sample.y);
            index[corner(sample)] = static_cast<std::uint32_t>(mesh.positions.size());
            mesh.positions.push_back(v.position);
            mesh.normals.push_back(v.normal);
            mesh.colors.push_back(v.color);
            mesh.uvs.emplace_back(0.0f);
        }
    // A corner on an edge drawn as a coarser neighbour's corner takes that corner's vertex.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const glm::ivec2 sample = first + s * glm::ivec2(i, j);
            const glm::ivec2 shown = patches.drawn(sample.x, sample.y);
            if (shown != sample) index[corner(sample)] = index[corner(shown)];
        }
    // The cells next to such corners lose a triangle that has shrunk to a line.
    const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (a != b && b != c && c != a) mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < columns; ++i) {
            const auto at = [&](int di, int dj) {
                return index[static_cast<std::size_t>((j + dj) * columns + i + di)];
            };
            // Split along (c+1, r)-(c, r+1) as the terrain and its collider are.
            triangle(at(0, 0), at(0, 1), at(1, 0));
            triangle(at(1, 0), at(0, 1), at(1, 1));
        }
}

}  // namespace

std::vector<engine::Mesh> make_terrain_chunks(const engine::Terrain& terrain, const GroundRecipe& recipe,
                                              const glm::vec2& centre, float detail_radius) {
    const GroundSurface surface(terrain, recipe);
    const Patches patches(terrain, surface, centre, detail_radius);
    const int chunks = (patches.blocks() + chunk_blocks - 1) / chunk_blocks;
    std::vector<engine::Mesh> meshes;
    for (int kr = 0; kr < chunks; ++kr)
        for (int kc = 0; kc < chunks; ++kc) {
            engine::Mesh& mesh = meshes.emplace_back();
            mesh.name = "terrain";
            for (int br = kr * chunk_blocks; br < std::min((kr + 1) * chunk_blocks, patches.blocks()); ++br)
                for (int bc = kc * chunk_blocks; bc < std::min((kc + 1) * chunk_blocks, patches.blocks()); ++bc)
                    add_patch(mesh, patches, surface, bc, br);
        }
    return meshes;
}

engine::SceneObject& build_ground(engine::Scene& scene, const GroundRecipe& recipe, const glm::vec3& corner,
                                  const glm::vec2& size, int resolution, const glm::vec2& centre, float detail_radius) {
    engine::SceneObject& ground = scene.create("Terrain");
    ground.transform().set_position(corner);
    auto& terrain = ground.add_component<engine::Terrain>();
    terrain.set_size(size);
    shape_terrain(terrain, recipe, resolution);
    ground.add_component<engine::TerrainCollider>();
    for (engine::Mesh& chunk : make_terrain_chunks(terrain, recipe, centre, detail_radius))
        add_part(ground, "Terrain chunk", std::make_shared<const engine::Mesh>(std::move(chunk)));
    return ground;
}

}  // namespace content::art
