// The terrain: sampling between and beyond its samples, its normal, the scene's
// active terrain, bad grids, and a collider whose surface is the sampled one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/random.hpp"
#include "tests/engine/physics/physics_scene.hpp"

namespace {

using namespace physics_test;

// A 3 by 3 grid over 20 by 20 units with its corner at (100, 5, 200): cells are 10 units.
//   row 0 (z = 200): 0 1 2
//   row 1 (z = 210): 3 4 5
//   row 2 (z = 220): 6 7 8    (plus the corner's 5)
class TerrainTest : public PhysicsTest {
protected:
    void SetUp() override {
        world.build([this](engine::Scene& s) {
            t = terrain(s, {100, 5, 200}, {20, 20}, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}).get_component<engine::Terrain>();
        });
    }
    engine::Terrain* t = nullptr;
};

TEST_F(TerrainTest, HeightIsExactAtSamplesInterpolatedBetweenAndClampedOutside) {
    struct Case {
        float x, z, height;
    };
    const Case cases[] = {
        {100, 200, 5},          // corner sample
        {120, 220, 13},         // far corner
        {110, 210, 9},          // middle sample
        {105, 200, 5.5f},       // halfway along a row
        {100, 215, 9.5f},       // halfway along a column
        {102.5f, 202.5f, 6.0f}, // inside a cell: 0 + 0.25*1 + 0.25*3
        {90, 190, 5},           // beyond the corner: the corner's height
        {130, 210, 10},         // beyond the +x edge: the edge at row 1
        {110, 1000, 12},        // beyond the +z edge
    };
    for (const Case& c : cases) EXPECT_NEAR(t->height(c.x, c.z), c.height, 1e-4f) << c.x << ", " << c.z;
    EXPECT_NEAR(t->height(std::numeric_limits<float>::quiet_NaN(), 200), 5.0f, 1e-4f);
}

TEST_F(TerrainTest, NormalLeansAwayFromTheRise) {
    // Heights rise by 1 per 10 units along x and by 3 per 10 along z.
    const glm::vec3 n = t->normal(104, 203);
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    const glm::vec3 expected = glm::normalize(glm::vec3(-0.1f, 1.0f, -0.3f));
    EXPECT_NEAR(n.x, expected.x, 1e-4f);
    EXPECT_NEAR(n.z, expected.z, 1e-4f);
}

TEST_F(TerrainTest, ARayDownLandsOnTheSampledHeightEverywhere) {
    // A bumpy 17 by 17 grid whose cells are not flat, so any mismatch of the collider's
    // triangles with the sampling shows.
    engine::Random random(7);
    std::vector<float> bumps(17 * 17);
    for (float& h : bumps) h = random.range(-3.0f, 9.0f);
    ASSERT_TRUE(t->set_heights(17, bumps));
    for (int i = 0; i < 300; ++i) {
        const float x = random.range(99.0f, 121.0f), z = random.range(199.0f, 221.0f);
        const auto hit = physics().raycast_down({x, 100, z});
        if (x < 100 || x > 120 || z < 200 || z > 220) {
            if (hit) {
                EXPECT_FALSE(hit->collider->is_terrain());
            }
            continue;
        }
        ASSERT_TRUE(hit) << x << ", " << z;
        EXPECT_TRUE(hit->collider->is_terrain());
        EXPECT_NEAR(hit->point.y, t->height(x, z), 2e-3f) << x << ", " << z;
        const glm::vec3 n = t->normal(x, z);
        EXPECT_NEAR(glm::dot(hit->normal, n), 1.0f, 1e-3f) << x << ", " << z;
    }
}

TEST_F(TerrainTest, MovingTheTerrainOrChangingItsSizeMovesTheSurface) {
    t->transform().set_position({100, -5, 200});
    EXPECT_NEAR(physics().raycast_down({110, 50, 210})->point.y, -1.0f, 1e-3f);
    t->set_size({40, 40});
    EXPECT_NEAR(t->height(120, 220), -1.0f, 1e-4f);
    EXPECT_NEAR(physics().raycast_down({120, 50, 220})->point.y, -1.0f, 1e-3f);
}

TEST_F(TerrainTest, BadGridsAreRefusedWithOneLineAndBadHeightsReadAsZero) {
    struct Case {
        int resolution;
        std::size_t count;
    };
    const Case cases[] = {{1, 1}, {0, 0}, {3, 8}, {4, 9}, {-2, 4}};
    for (const Case& c : cases) {
        world.runtime.log.clear();
        EXPECT_FALSE(t->set_heights(c.resolution, std::vector<float>(c.count, 1.0f)));
        EXPECT_EQ(world.runtime.log.lines().size(), 1u);
    }
    EXPECT_EQ(t->resolution(), 3);
    EXPECT_NEAR(t->height(110, 210), 9.0f, 1e-4f);

    world.runtime.log.clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(t->set_heights(2, {nan, 1, std::numeric_limits<float>::infinity(), 1}));
    EXPECT_EQ(world.runtime.log.lines().size(), 1u);
    EXPECT_NEAR(t->height(100, 200), 5.0f, 1e-4f);
    t->set_size({0, -1});
    EXPECT_EQ(t->size(), glm::vec2(1, 1));
    EXPECT_TRUE(physics().raycast_down({100.5f, 50, 200.5f}));
}

TEST_F(PhysicsTest, TheActiveTerrainIsTheFirstLiveOne) {
    engine::Terrain *first = nullptr, *second = nullptr;
    world.build([&](engine::Scene& s) {
        first = &s.create("Valley").add_component<engine::Terrain>();
        second = &s.create("Ridge").add_component<engine::Terrain>();
    });
    EXPECT_EQ(engine::Terrain::active(world.scene()), first);
    first->object().set_active(false);
    EXPECT_EQ(engine::Terrain::active(world.scene()), second);
    second->set_enabled(false);
    EXPECT_EQ(engine::Terrain::active(world.scene()), nullptr);
    world.build([](engine::Scene&) {}, "Empty");
    EXPECT_EQ(engine::Terrain::active(world.scene()), nullptr);
}

TEST_F(PhysicsTest, ATerrainColliderWithoutATerrainSaysSoAndHitsNothing) {
    world.build([](engine::Scene& s) { s.create("Bare").add_component<engine::TerrainCollider>(); });
    EXPECT_FALSE(physics().raycast_down({0, 10, 0}));
    EXPECT_TRUE(world.runtime.log.contains("no Terrain"));
}

}  // namespace
