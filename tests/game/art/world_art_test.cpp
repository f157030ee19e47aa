// The ground, the still scenery and the skies: finite heights and colours for
// every ground, level spots and lake beds where asked, a terrain mesh that
// stays within budget, watertight between its coarse and fine patches and
// shaded as one surface, and well-formed scenery meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/art/ground.hpp"
#include "content/art/scenery.hpp"
#include "content/art/sky.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "engine/world/shader.hpp"
#include "engine/world/terrain.hpp"
#include "tests/game/art/art_checks.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using content::art::Ground;
using content::art::GroundRecipe;

// A kilometre of ground with a player spot and a lake, as a level would have.
GroundRecipe level_ground(Ground ground) {
    // The flat and the lake are about 361 apart, so neither disturbs the other. The tests below
    // repeat these centres and sizes as plain numbers, which have to change along with them.
    GroundRecipe recipe;
    recipe.ground = ground;
    recipe.seed = 17;
    recipe.relief = 14.0f;
    recipe.flats = {{{120, -40}, 10.0f}};
    recipe.lakes = {{.centre = {-150, 200}, .radius = 60.0f, .depth = 3.0f, .drop = 0.5f}};
    return recipe;
}

class GroundArt : public test_support::WorldTest {
protected:
    // The ground spans -500 to 500 in x and z and stands at y = 3, so terrain heights are the
    // recipe's plus 3. The terrain belongs to the scene; the reference is only borrowed.
    engine::Terrain& make(const GroundRecipe& recipe, int resolution) {
        engine::Terrain* made = nullptr;
        world.build([&](engine::Scene& scene) {
            engine::SceneObject& ground = content::art::build_ground(scene, recipe, {-500, 3, -500}, {1000, 1000},
                                                                     resolution, {120, -40}, 60.0f);
            made = ground.get_component<engine::Terrain>();
        }, "Ground" + std::to_string(builds_++));
        return *made;
    }

private:
    // Numbers the scenes, so that each build within one test gets a name of its own.
    int builds_ = 0;
};

TEST_F(GroundArt, EveryGroundHasFiniteHeightsAndColoursALevelSpotAndALakeBed) {
    for (Ground ground : {Ground::grassland, Ground::forest_floor, Ground::lakeside, Ground::snow}) {
        SCOPED_TRACE(static_cast<int>(ground));
        const GroundRecipe recipe = level_ground(ground);
        engine::Terrain& terrain = make(recipe, 129);
        for (float h : terrain.heights()) ASSERT_TRUE(std::isfinite(h));
        // Steps of 37 and 41 do not match the grid's cells of 1000 / 128 = 7.8125, so the 700
        // points fall at varied places within them. The 3 is taken off again because the colour is
        // asked for by the recipe's height.
        for (float x = -500; x <= 500; x += 37)
            for (float z = -500; z <= 500; z += 41) {
                const glm::vec3 c =
                    content::art::ground_color(recipe, {x, z}, terrain.height(x, z) - 3, terrain.normal(x, z));
                // One sum tests all three channels: a NaN or an infinity in any of them leaves it
                // not finite.
                ASSERT_TRUE(std::isfinite(c.r + c.g + c.b));
                ASSERT_TRUE(glm::all(glm::greaterThanEqual(c, glm::vec3(0))) &&
                            glm::all(glm::lessThanEqual(c, glm::vec3(1))));
            }
        // Level over the spot, and the terrain stands on the recipe's ground (object at y = 3).
        const float middle = content::art::ground_height(recipe, {120, -40});
        // Thirteen points on a ring of 9.5, just inside the flat's radius of 10.
        for (float a = 0; a < 6.28f; a += 0.5f)
            EXPECT_NEAR(content::art::ground_height(recipe, {120 + 9.5f * std::cos(a), -40 + 9.5f * std::sin(a)}),
                        middle, 1e-3f);
        // The four terrain samples around this point lie at most 8.5 from the flat's centre, so
        // all of them are on level ground. A coarser grid could reach past the flat and blend in
        // the slope.
        EXPECT_NEAR(terrain.height(120, -40), 3 + middle, 0.01f);
        // The lake bed lies under the water and its shore above it (terrain object at y = 3).
        const float water = 3 + content::art::water_level(recipe, recipe.lakes.front());
        // The recipe's depth is 3, so half a metre is left for the bed's shape and the sampling.
        // The shore is tested on a ring of 80, 20 beyond the lake's radius.
        EXPECT_LT(terrain.height(-150, 200), water - 2.5f);
        for (float a = 0; a < 6.28f; a += 0.7f)
            EXPECT_GT(terrain.height(-150 + 80 * std::cos(a), 200 + 80 * std::sin(a)), water);
    }
}

// The chunks of the ground's mesh as one mesh, checked well formed one by one.
engine::Mesh whole_ground(const engine::Terrain& terrain, const GroundRecipe& recipe, const glm::vec2& centre,
                          float detail_radius) {
    engine::Mesh whole;
    for (const engine::Mesh& chunk : content::art::make_terrain_chunks(terrain, recipe, centre, detail_radius)) {
        art_checks::expect_well_formed(chunk);
        whole.append(chunk);
    }
    return whole;
}

// Exact corners: pieces that meet share the very same floats, or a crack can open between them.
using Corner = std::tuple<float, float, float>;
Corner corner_of(const glm::vec3& p) { return {p.x, p.y, p.z}; }

TEST_F(GroundArt, TerrainMeshIsWithinBudgetAndHasNoCracks) {
    const GroundRecipe recipe = level_ground(Ground::grassland);
    engine::Terrain& terrain = make(recipe, 257);
    const engine::Mesh mesh = whole_ground(terrain, recipe, {120, -40}, 60.0f);
    EXPECT_LE(mesh.triangle_count(), 16000u) << "a kilometre of ground";
    EXPECT_GE(mesh.triangle_count(), 4000u);

    // Every detail from full to the coarsest is drawn somewhere, so every pair of neighbours is met.
    const float cell = 1000.0f / 256.0f;
    std::set<int> steps;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                        c = mesh.positions[mesh.indices[i + 2]];
        // None turns over where a fine patch is stitched to a coarse one (a corner cell may fold flat).
        EXPECT_GE(glm::cross(b - a, c - a).y, 0.0f) << "at " << a.x << ", " << a.z;
        steps.insert(static_cast<int>(std::lround(std::max({std::abs(b.x - a.x), std::abs(c.x - a.x)}) / cell)));
    }
    for (int step : {1, 2, 4, 8}) EXPECT_TRUE(steps.count(step)) << "no patch drawn every " << step << " samples";

    // Watertight: each edge inside the ground is shared by exactly two triangles, through the same
    // corners on both sides (a corner of one lying on the other's edge leaves a T-junction whose
    // crack shows as sparkling pixels); only the rim's edges have one.
    std::map<std::pair<Corner, Corner>, int> edges;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            Corner p = corner_of(mesh.positions[mesh.indices[i + k]]);
            Corner q = corner_of(mesh.positions[mesh.indices[i + (k + 1) % 3]]);
            if (q < p) std::swap(p, q);
            ++edges[{p, q}];
        }
    const auto on_rim = [](const Corner& p) {
        const float x = std::get<0>(p), z = std::get<2>(p);
        return x == 0 || z == 0 || x == 1000 || z == 1000;
    };
    int rim = 0;
    for (const auto& [edge, count] : edges) {
        const bool along_rim = on_rim(edge.first) && on_rim(edge.second) &&
                               (std::get<0>(edge.first) == std::get<0>(edge.second) ||
                                std::get<2>(edge.first) == std::get<2>(edge.second));
        rim += along_rim;
        ASSERT_EQ(count, along_rim ? 1 : 2) << "edge from " << std::get<0>(edge.first) << ", "
                                            << std::get<2>(edge.first) << " to " << std::get<0>(edge.second)
                                            << ", " << std::get<2>(edge.second);
    }
    EXPECT_GT(rim, 4 * 16);  // the rim is there, coarse as it is far out

    // Within the detail radius the drawn ground keeps to the terrain the animals stand on (the
    // collider's surface) to a few centimetres, however coarse its smooth stretches are drawn.
    const glm::vec3 corner = terrain.transform().position();
    int probes = 0;
    for (float x = 60; x <= 180; x += 2.9f)
        for (float z = -100; z <= 20; z += 3.3f) {
            if (glm::distance(glm::vec2(x, z), glm::vec2(120, -40)) > 60) continue;
            const glm::vec2 local(x - corner.x, z - corner.z);
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                                c = mesh.positions[mesh.indices[i + 2]];
                const auto edge = [&](const glm::vec3& p, const glm::vec3& q) {
                    return (q.x - p.x) * (local.y - p.z) - (q.z - p.z) * (local.x - p.x);
                };
                const float u = edge(b, c), v = edge(c, a), w = edge(a, b);
                if (!((u >= 0 && v >= 0 && w >= 0) || (u <= 0 && v <= 0 && w <= 0)) || u + v + w == 0) continue;
                const float drawn = corner.y + (u * a.y + v * b.y + w * c.y) / (u + v + w);
                ASSERT_NEAR(drawn, terrain.height(x, z), 0.05f) << "at " << x << ", " << z;
                ++probes;
                break;
            }
        }
    EXPECT_GT(probes, 1000);
}

// A line down the ground shows wherever the faces either side of it shade apart: faces lit each
// by its own normal, or patches that colour a shared corner differently. The ground is shaded
// as one smooth surface instead, every corner with one normal and one colour, whichever face
// or chunk it is drawn for, and the normal is the slope's.
TEST_F(GroundArt, TheGroundShadesAsOneSurfaceWithoutSeams) {
    const GroundRecipe recipe = level_ground(Ground::forest_floor);
    engine::Terrain& terrain = make(recipe, 257);
    const engine::Mesh mesh = whole_ground(terrain, recipe, {120, -40}, 60.0f);
    const glm::vec3 corner = terrain.transform().position();
    std::map<Corner, std::size_t> first_at;
    int shared = 0;
    for (std::size_t v = 0; v < mesh.vertex_count(); ++v) {
        const auto [it, fresh] = first_at.try_emplace(corner_of(mesh.positions[v]), v);
        if (fresh) continue;
        ++shared;
        const glm::vec3& p = mesh.positions[v];
        ASSERT_EQ(mesh.normals[v], mesh.normals[it->second]) << "at " << p.x << ", " << p.z;
        ASSERT_EQ(mesh.colors[v], mesh.colors[it->second]) << "at " << p.x << ", " << p.z;
    }
    EXPECT_GT(shared, 1000) << "patches and chunks meet on shared corners";
    for (std::size_t v = 0; v < mesh.vertex_count(); v += 7) {
        const glm::vec3 world_point = mesh.positions[v] + corner;
        EXPECT_GT(glm::dot(mesh.normals[v], terrain.normal(world_point.x, world_point.z)), 0.95f)
            << "at " << world_point.x << ", " << world_point.z;
    }
}

TEST(SceneryArt, EveryVariantIsWellFormedAndWithinBudget) {
    using content::art::Scenery;
    for (Scenery kind : {Scenery::conifer, Scenery::snowy_conifer, Scenery::broadleaf, Scenery::bush, Scenery::reeds,
                         Scenery::rock}) {
        for (int v = 0; v < content::art::scenery_variants; ++v) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + "/" + std::to_string(v));
            const content::art::MeshPtr mesh = content::art::scenery_mesh(kind, v);
            art_checks::expect_well_formed(*mesh);
            EXPECT_GE(mesh->triangle_count(), 20u);
            EXPECT_LE(mesh->triangle_count(), 400u);
            // The lowest point may lie below the ground but not float above it.
            EXPECT_LT(mesh->bounds().min.y, 0.05f) << "stands on the ground";
        }
        EXPECT_NE(content::art::scenery_mesh(kind, 0), content::art::scenery_mesh(kind, 1)) << "variants differ";
    }
    art_checks::expect_well_formed(*content::art::water_mesh(30.0f));
}

TEST(SkyArt, EachSkySetsTheLightFogAndASkyMaterial) {
    test_support::World world;
    engine::Light* sun = nullptr;
    world.build([&](engine::Scene& scene) { sun = &scene.create("Sun").add_component<engine::Light>(); });
    // The looks are applied in turn to the same settings and the same sun, so each has to
    // overwrite what the one before it left.
    for (const content::art::SkyLook* look :
         {&content::art::day_sky(), &content::art::night_sky(), &content::art::snow_sky()}) {
        engine::RenderSettings& settings = engine::RenderSettings::of(world.runtime);
        content::art::apply_sky(*look, settings, sun);
        EXPECT_TRUE(settings.fog);
        EXPECT_GT(settings.fog_density, 0.0f);
        ASSERT_TRUE(settings.sky);
        EXPECT_EQ(settings.sky->shader, engine::Shader::find(engine::Shader::sky_gradient));
        EXPECT_EQ(settings.sky->colors.get("_TopColor"), glm::vec4(look->top, 1));
        // Compared with a tolerance, as a direction that passes through a rotation need not come
        // back bit for bit.
        EXPECT_LT(glm::distance(sun->direction(), look->sun_direction), 1e-4f);
        EXPECT_LT(look->sun_direction.y, 0.0f) << "light comes from above";
    }
    EXPECT_LT(content::art::night_sky().sun_intensity, content::art::day_sky().sun_intensity);
}

}  // namespace
