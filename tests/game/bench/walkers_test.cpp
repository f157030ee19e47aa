// The walker benchmark: the "BenchWalkers" scene builds its herd from the stored
// count on the wavy ground, the wolves walk their loops, and the probe's rays
// start where they should, see what bullets see, and sweep the herd.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/bench_walkers.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/terrain.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/layers.hpp"
#include "game/bench/walker_probe.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/fps_controller.hpp"
#include "game/wildlife/waypoint_animals.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using game::Wolf_Controller_New;

class BenchWalkersScene : public test_support::WorldTest {
protected:
    void TearDown() override { game::GUI_Controller::gameover = true; }  // as at process start

    // Builds the scene with the key set to `count` and runs its first frame.
    void build(int count) {
        world.runtime.store().set(content::bench_walkers_key, count);
        world.build(content::build_bench_walkers, "BenchWalkers");
        world.step();
    }
    std::vector<Wolf_Controller_New*> walkers() { return world.scene().find_components<Wolf_Controller_New>(); }
    game::WalkerProbe& probe() { return *world.scene().find_component<game::WalkerProbe>(); }
    const engine::Terrain& terrain() { return *engine::Terrain::active(world.scene()); }
};

TEST_F(BenchWalkersScene, BuildsThreeWolvesOnTheWavyGround) {
    build(3);
    const engine::Terrain& ground = terrain();
    ASSERT_EQ(ground.resolution(), 256);
    EXPECT_EQ(ground.size(), glm::vec2(510, 510));  // 255 cells of 2 units
    EXPECT_EQ(ground.transform().position(), glm::vec3(-255, 0, -255));
    // Sample (column, row) holds 3 sin(0.1 column) cos(0.13 row): at world x = -255 + 2 column.
    for (const auto [column, row] : std::array<std::array<int, 2>, 4>{{{0, 0}, {16, 0}, {16, 24}, {255, 201}}}) {
        const float c = static_cast<float>(column), r = static_cast<float>(row);
        const float expected = 3.0f * std::sin(0.1f * c) * std::cos(0.13f * r);
        EXPECT_NEAR(ground.heights()[static_cast<std::size_t>(row * 256 + column)], expected, 1e-5f) << c << "," << r;
        EXPECT_NEAR(ground.height(-255.0f + 2.0f * c, -255.0f + 2.0f * r), expected, 1e-4f) << c << "," << r;
    }

    ASSERT_EQ(walkers().size(), 3u);
    std::set<std::string> names;
    for (Wolf_Controller_New* w : walkers()) {
        engine::SceneObject& wolf = w->object();
        names.insert(wolf.name);
        EXPECT_NE(wolf.get_component<game::Hit_Body>(), nullptr);
        EXPECT_EQ(wolf.get_component<engine::BoxCollider>()->size(), glm::vec3(1, 1.2f, 2));
        EXPECT_EQ(w->moveSpeed, 3);
        EXPECT_EQ(w->rotationSpeed, 3);
        // The route object stands where the walker started.
        const glm::vec3 start = world.scene().find(wolf.name + "Route")->transform().position();
        EXPECT_LE(std::abs(start.x), 200);
        EXPECT_LE(std::abs(start.z), 200);
        EXPECT_NEAR(start.y, ground.height(start.x, start.z), 1e-4f);
        for (const engine::Ref<engine::SceneObject>* point : {&w->starttarget, &w->target2, &w->target3, &w->target4}) {
            const glm::vec3 p = (*point)->transform().position();
            EXPECT_LE(std::abs(p.x - start.x), 30) << wolf.name;
            EXPECT_LE(std::abs(p.z - start.z), 30) << wolf.name;
            EXPECT_NEAR(p.y, ground.height(p.x, p.z), 1e-4f);
        }
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(probe().walkers.size(), 3u);
    // A herd and a probe, nothing of a level: no rig, no HUD, and yet the mission runs.
    EXPECT_EQ(world.scene().find_component<game::FPSController>(), nullptr);
    EXPECT_EQ(world.scene().find_component<game::GUI_Controller>(), nullptr);
    EXPECT_FALSE(game::GUI_Controller::gameover);
    EXPECT_FALSE(world.runtime.log.contains("is not set"));
}

// ---- the stored count

struct CountCase {
    int stored;
    int herd;
    bool logged;  // one line names the bad count
};

class HerdSize : public BenchWalkersScene, public ::testing::WithParamInterface<CountCase> {};

TEST_P(HerdSize, ComesFromTheStoredKey) {
    const CountCase c = GetParam();
    build(c.stored);
    EXPECT_EQ(walkers().size(), static_cast<std::size_t>(c.herd));
    EXPECT_EQ(world.runtime.log.contains("BenchWalkers: " + std::to_string(c.stored) + " is not a number of walkers"),
              c.logged);
}

INSTANTIATE_TEST_SUITE_P(BenchWalkers, HerdSize,
                         ::testing::Values(CountCase{3, 3, false}, CountCase{0, 100, false},
                                           CountCase{-4, 100, true}));

TEST_F(BenchWalkersScene, AHundredSpreadOverTheField) {
    build(0);
    float lowest_x = 0, highest_x = 0, lowest_z = 0, highest_z = 0;
    for (Wolf_Controller_New* w : walkers()) {
        const glm::vec3 start = world.scene().find(w->object().name + "Route")->transform().position();
        lowest_x = std::min(lowest_x, start.x), highest_x = std::max(highest_x, start.x);
        lowest_z = std::min(lowest_z, start.z), highest_z = std::max(highest_z, start.z);
    }
    // Uniform over ±200: a hundred starts reach near every edge.
    EXPECT_LT(lowest_x, -170);
    EXPECT_GT(highest_x, 170);
    EXPECT_LT(lowest_z, -170);
    EXPECT_GT(highest_z, 170);
}

TEST_F(BenchWalkersScene, WolvesWalkTheirLoopsUnderTheProbesRays) {
    build(3);
    // Per wolf, the waypoints reached in patrol order: starttarget, then target2.
    std::vector<int> reached(walkers().size(), 0);
    bool passed_second = false;
    for (int frame = 0; frame < 40 * 60 && !passed_second; ++frame) {
        world.step();
        for (std::size_t i = 0; i < walkers().size(); ++i) {
            Wolf_Controller_New& w = *walkers()[i];
            const engine::SceneObject* next = reached[i] == 0 ? w.starttarget.get() : w.target2.get();
            const glm::vec3 at = w.object().transform().position();
            if (glm::distance(at, next->transform().position()) < game::WaypointAnimal::arrival_reach + 0.1f)
                ++reached[i];
            passed_second = passed_second || reached[i] == 2;
            EXPECT_NEAR(at.y, terrain().height(at.x, at.z), 0.1f);
        }
    }
    EXPECT_TRUE(passed_second) << "no wolf reached its second waypoint in 40 s";
    EXPECT_GT(probe().hits, 0);
}

// ---- the probe on its own: where its rays run and what they see

class WalkerProbeTest : public test_support::WorldTest {
protected:
    // Walkers with no collider of their own at `walker_spots`, and 1-unit boxes on `layer`
    // at `boxes` for the rays to find.
    game::WalkerProbe& build(std::vector<glm::vec3> walker_spots, std::vector<glm::vec3> boxes, int layer = 0) {
        game::WalkerProbe* made = nullptr;
        world.build([&](engine::Scene& scene) {
            made = &scene.create("WalkerProbe").add_component<game::WalkerProbe>();
            for (std::size_t i = 0; i < walker_spots.size(); ++i) {
                engine::SceneObject& walker = scene.create("Walker" + std::to_string(i + 1));
                walker.transform().set_position(walker_spots[i]);
                made->walkers.emplace_back(walker);
            }
            for (const glm::vec3& at : boxes) {
                engine::SceneObject& box = scene.create("Box");
                box.transform().set_position(at);
                box.set_layer(layer);
                box.add_component<engine::BoxCollider>();
            }
        });
        return *made;
    }
};

struct RayCase {
    const char* what;
    glm::vec3 box;  // centre of a 1-unit box; the walker stands at the origin
    int layer;
    bool seen;
};

class ProbeRay : public WalkerProbeTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(ProbeRay, RunsTwentyUnitsAlongZFromTwentyFiveBehindAndOneAndAHalfUp) {
    const RayCase c = GetParam();
    game::WalkerProbe& probe = build({{0, 0, 0}}, {c.box}, c.layer);
    world.step();
    // One walker: all forty rays start at it.
    EXPECT_EQ(probe.hits, c.seen ? 40 : 0) << c.what;
    EXPECT_EQ(probe.walker_hits, probe.hits) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    WalkerProbe, ProbeRay,
    ::testing::Values(RayCase{"midway", {0, 1.5f, -15}, 0, true},
                      RayCase{"just past the start", {0, 1.5f, -24}, 0, true},
                      RayCase{"just short of the end", {0, 1.5f, -5.6f}, 0, true},
                      RayCase{"behind the start", {0, 1.5f, -26}, 0, false},
                      RayCase{"beyond the end, by the walker", {0, 1.5f, -4}, 0, false},
                      RayCase{"above the ray", {0, 2.2f, -15}, 0, false},
                      RayCase{"below the ray", {0, 0.8f, -15}, 0, false},
                      RayCase{"beside the ray", {0.7f, 1.5f, -15}, 0, false},
                      RayCase{"on a layer bullets see", {0, 1.5f, -15}, 20, true},
                      RayCase{"among the shot debris", {0, 1.5f, -15}, game::layers::shot_debris, false},
                      RayCase{"among the player's colliders", {0, 1.5f, -15}, game::layers::player, false}));

TEST_F(WalkerProbeTest, SweepsTheHerdSevenWalkersAFrame) {
    // Only the first of three walkers has a box in its rays; ray r of frame f starts at
    // walker (7 f + r) mod 3.
    game::WalkerProbe& probe = build({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, {{0, 1.5f, -15}});
    std::vector<std::int64_t> per_frame;
    for (int frame = 0; frame < 3; ++frame) {
        const std::int64_t before = probe.hits;
        world.step();
        per_frame.push_back(probe.hits - before);
    }
    EXPECT_EQ(per_frame, (std::vector<std::int64_t>{14, 13, 13}));

    // A walker gone: its rays are skipped and the rest go on.
    world.scene().destroy(*world.scene().find("Walker2"));
    const std::int64_t before = probe.hits;
    world.step();  // frame 3: rays r = 0 (mod 3) start at the first walker
    EXPECT_EQ(probe.hits - before, 14);
}

}  // namespace
