// The birds: a hit bird's fall (mass 5000 once its fall clip plays, kinematic
// on landing, counted once: on the hit for the waypoint birds, on landing for
// the path birds), the waypoint loop passing close points in one frame, and
// DuckFly's one take-off wait per frame.
#include <string>

#include <gtest/gtest.h>

#include "content/prefabs/chasers_and_birds.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/world/animation.hpp"
#include "game/wildlife/birds.hpp"
#include "game/wildlife/unhunted_birds.hpp"
#include "tests/game/wildlife/wildlife_fixture.hpp"

namespace {

using content::ChaserPrefab;

class BirdTest : public test_support::WildlifeTest {
protected:
    void TearDown() override {
        game::DuckFly::fire = false;
        WildlifeTest::TearDown();
    }
    // A bird at `at` with its loop (or the tagged path) around it at the same height, over a
    // ground that rays and bodies meet.
    void build_bird(ChaserPrefab prefab, glm::vec3 at, float side = 20, bool solid_ground = true,
                    bool part_below = false) {
        build([=, this](engine::Scene& scene) {
            if (solid_ground) scene.find("Terrain")->add_component<engine::TerrainCollider>();
            content::add_path_points(scene, {at + glm::vec3(side, 0, 0), at + glm::vec3(side, 0, side),
                                             at + glm::vec3(0, 0, side)});
            content::add_chaser(scene, prefab,
                                {.name = "Bird",
                                 .position = at,
                                 .waypoints = {at + glm::vec3(side, 0, 0), at + glm::vec3(side, 0, side),
                                               at + glm::vec3(0, 0, side), at},
                                 .player = player});
            if (part_below) {
                // A part of the bird hanging just below its middle, as a tumbling wing does.
                engine::SceneObject& wing = scene.create("wingDown", scene.find("Bird"));
                wing.transform().set_local_position({0, -0.2f, 0});
                wing.add_component<engine::BoxCollider>().set_size(glm::vec3(0.1f));
            }
        });
    }
    engine::SceneObject& bird() { return *world.scene().find("Bird"); }
    game::BirdFall& fall() {
        if (auto* w = bird().get_component<game::WaypointBird>()) return w->fall;
        return bird().get_component<game::PathBird>()->fall;
    }
};

struct FallCase {
    ChaserPrefab prefab;
    bool counts_on_hit;       // the waypoint birds; the path birds count on landing
    const char* impact_clip;
};
class BirdFallTest : public BirdTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(BirdFallTest, AHitBirdFallsHeavyLandsKinematicAndCountsOnce) {
    const FallCase c = GetParam();
    build_bird(c.prefab, {0, 12, 0});
    world.step(30);  // on the wing
    EXPECT_EQ(bird().get_component<engine::RigidBody>(), nullptr);
    ASSERT_GT(bird().transform().position().y, 10.0f);

    game::Hit_Body::name = "Bird";
    world.step();
    EXPECT_EQ(game::DragonCounter::killedanimals, c.counts_on_hit ? 1 : 0);
    auto* body = bird().get_component<engine::RigidBody>();
    ASSERT_NE(body, nullptr) << "the fall clip plays, so the bird gets its body";
    EXPECT_EQ(body->mass(), 5000.0f);
    EXPECT_FALSE(body->is_kinematic());
    EXPECT_TRUE(bird().get_component<engine::Animation>()->is_playing("falling"));

    for (int frame = 0; frame < 60 * 5 && !fall().grounded; ++frame) {
        world.step();
        if (!fall().grounded) {
            EXPECT_EQ(game::DragonCounter::killedanimals, c.counts_on_hit ? 1 : 0);
        }
    }
    ASSERT_TRUE(fall().grounded) << "still falling at y " << bird().transform().position().y;
    EXPECT_LT(bird().transform().position().y, 1.0f);
    EXPECT_TRUE(body->is_kinematic());
    EXPECT_TRUE(bird().get_component<engine::Animation>()->is_playing(c.impact_clip));
    EXPECT_EQ(game::DragonCounter::killedanimals, 1);

    // Later hit records naming the bird again change nothing.
    game::Hit_Body::name.clear();
    world.step();
    game::Hit_Body::name = "Bird";
    world.step(30);
    EXPECT_TRUE(fall().fallen);
    EXPECT_EQ(game::DragonCounter::killedanimals, 1);
    EXPECT_EQ(bird().get_components<engine::RigidBody>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Birds, BirdFallTest,
                         ::testing::Values(FallCase{ChaserPrefab::duck_waypoints, true, "FallingToHitTheFloor"},
                                           FallCase{ChaserPrefab::eagle_waypoints, true, "hitTheGround"},
                                           FallCase{ChaserPrefab::duck_path, false, "FallingToHitTheFloor"},
                                           FallCase{ChaserPrefab::eagle_path, false, "hitTheGround"}));

struct GroundCase {
    const char* what;
    bool solid_ground, part_below;
};
class BirdGroundTest : public BirdTest, public ::testing::WithParamInterface<GroundCase> {};

// Neither a ray that has never met anything nor the bird's own part below it is the ground.
TEST_P(BirdGroundTest, OnlyTheGroundBelowLandsAFallingBird) {
    const GroundCase c = GetParam();
    build_bird(ChaserPrefab::duck_path, {0, 12, 0}, 20, c.solid_ground, c.part_below);
    game::Hit_Body::name = "Bird";
    world.step(20);
    EXPECT_FALSE(fall().grounded);
    EXPECT_EQ(game::DragonCounter::killedanimals, 0);
    EXPECT_LT(bird().transform().position().y, 11.5f) << "falls under gravity";
    if (!c.solid_ground) return;
    for (int frame = 0; frame < 60 * 5 && !fall().grounded; ++frame) world.step();
    EXPECT_TRUE(fall().grounded);
    EXPECT_LT(bird().transform().position().y, 1.0f);
    EXPECT_EQ(game::DragonCounter::killedanimals, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BirdGroundTest,
                         ::testing::Values(GroundCase{"nothing below", false, false},
                                           GroundCase{"own part below", true, true}));

TEST_F(BirdTest, WaypointsWithinReachOfEachOtherArePassedInOneFrame) {
    // A square of side 2 around the start: every waypoint is within 3 of the bird, so the
    // first frame takes it round the whole loop and on to target2 again.
    build_bird(ChaserPrefab::duck_waypoints, {0, 12, 0}, 2);
    const auto& duck = *bird().get_component<game::WaypointBird>();
    EXPECT_FALSE(duck.starttar);
    EXPECT_EQ(duck.number, 1.0f) << "round the whole loop back to target2 in the first frame";
}

TEST_F(BirdTest, DuckFlyStartsOneWaitPerFrameAndTakesOffASecondAfterTheFirst) {
    build_bird(ChaserPrefab::duck_fly, {0, 12, 0});
    auto& duck = *bird().get_component<game::DuckFly>();
    const glm::vec3 start = bird().transform().position();
    game::DuckFly::fire = true;
    const double first = world.runtime.time.time + static_cast<double>(world.frame_time);
    world.step(10);
    EXPECT_EQ(duck.pending_waits(), 10u);
    while (world.runtime.time.time < first + 0.95) world.step();
    EXPECT_FALSE(duck.flystate);
    EXPECT_EQ(bird().transform().position(), start);
    while (world.runtime.time.time < first + 1.05) world.step();
    EXPECT_TRUE(duck.flystate);
    world.step(10);
    EXPECT_GT(glm::distance(bird().transform().position(), start), 1.0f);
    EXPECT_TRUE(bird().get_component<engine::Animation>()->is_playing("fly"));
}

}  // namespace
