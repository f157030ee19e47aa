// The ground, the still scenery and the skies: finite heights and colours for
// every ground, level spots and lake beds where asked, a terrain mesh that
// stays within budget without cracks between its coarse and fine patches, and
// well-formed scenery meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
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

TEST_F(GroundArt, TerrainMeshIsWithinBudgetAndHasNoCracks) {
    const GroundRecipe recipe = level_ground(Ground::grassland);
    // 257 samples a side make 256 cells, which at full detail would be 2 * 256 * 256 = 131072
    // triangles. The limit of 16000 can only be met by coarsening most of the ground.
    engine::Terrain& terrain = make(recipe, 257);
    const engine::Mesh mesh = content::art::make_terrain_mesh(terrain, recipe, {120, -40}, 60.0f);
    art_checks::expect_well_formed(mesh);
    EXPECT_LE(mesh.triangle_count(), 16000u) << "a kilometre of ground";
    EXPECT_GE(mesh.triangle_count(), 4000u);

    // Every point of the ground is covered, and every triangle over a point gives it one
    // height: along the patch edges too, where fine patches meet coarse ones.
    const float cell = 1000.0f / 256.0f;
    // Mesh positions count from the terrain's corner, so probes run from 0 to 1000. Patch edges
    // lie every 16 cells, 62.5 apart; 15 inner edges with 21 points each, both ways, give 630
    // probes. The uneven start and stride keep them off the patch corners.
    std::vector<glm::vec2> probes;
    for (float k = 1; k < 16; ++k)
        for (float along = 3.3f; along < 1000; along += 47.9f) {
            probes.push_back({k * 16 * cell, along});  // on a column of patch edges
            probes.push_back({along, k * 16 * cell});  // on a row of them
        }
    for (const glm::vec2& probe : probes) {
        int covering = 0;
        float first = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                            c = mesh.positions[mesh.indices[i + 2]];
            // Twice the signed area of the triangle p, q, probe seen from above. The probe is a
            // vec2, so its y holds the z coordinate.
            const auto edge = [&](const glm::vec3& p, const glm::vec3& q) {
                return (q.x - p.x) * (probe.y - p.z) - (q.z - p.z) * (probe.x - p.x);
            };
            const float u = edge(b, c), v = edge(c, a), w = edge(a, b);
            const float eps = 1e-3f;
            // All three signs must agree, whichever way the triangle winds. The tolerance lets a
            // probe on a shared edge count for the triangles on both sides, and comparing those
            // two is what reveals a crack.
            if (!((u >= -eps && v >= -eps && w >= -eps) || (u <= eps && v <= eps && w <= eps))) continue;
            const float sum = u + v + w;
            // A triangle with no area seen from above gives no height and would divide by zero
            // below.
            if (std::abs(sum) < 1e-9f) continue;
            // Each corner is weighted by the area opposite it. With a, b, c at (0,0), (4,0), (0,4)
            // and the probe at (1,1), u, v, w are 8, 4, 4, so the height is half of a's and a
            // quarter each of b's and c's.
            const float height = (u * a.y + v * b.y + w * c.y) / sum;
            if (covering++ == 0) first = height;
            EXPECT_NEAR(height, first, 0.01f) << "crack at " << probe.x << ", " << probe.y;
        }
        EXPECT_GE(covering, 1) << "hole at " << probe.x << ", " << probe.y;
    }
    // Full detail round the spot: there the mesh's corners are the terrain's own samples.
    const glm::vec3 corner = terrain.transform().position();
    // Looks only within 40 of the spot, well inside the 60 asked for at full detail.
    int near_spot = 0;
    for (const glm::vec3& p : mesh.positions) {
        const glm::vec3 world_point = p + corner;
        if (glm::distance(glm::vec2(world_point.x, world_point.z), glm::vec2(120, -40)) > 40) continue;
        ++near_spot;
        ASSERT_NEAR(world_point.y, terrain.height(world_point.x, world_point.z), 1e-3f);
    }
    // A circle of radius 40 holds about 5027 / 15.26 = 329 grid points. Taking every second sample
    // each way would leave about 82, so this also proves the detail and that the loop compared
    // something.
    EXPECT_GT(near_spot, 300);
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
