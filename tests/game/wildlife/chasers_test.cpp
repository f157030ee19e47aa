// The path chasers: the tagged path with its random draws, BearEnemy's catch
// that stops the game unless the bear dies first, BearEnemy1's bite, and which
// deaths count.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/prefabs/chasers_and_birds.hpp"
#include "engine/physics/collider.hpp"
#include "engine/world/animation.hpp"
#include "game/wildlife/chasers.hpp"
#include "tests/game/wildlife/wildlife_fixture.hpp"

namespace {

using content::ChaserPrefab;

// Fixture for scenes with path chasers. A test builds its scene, sets the static game state the
// chasers read, such as the first-shot flag, the player's health and the name of the body hit, and
// then steps the world frame by frame. Results are read back from the same statics, from the
// behaviour found by the animal's name, and from its tag and playing clip.
class ChaserTest : public test_support::WildlifeTest {
protected:
    // The path points form a triangle near the origin, far from the player at z = -100.
    std::array<glm::vec3, 3> path_points{glm::vec3(0, 0, 0), glm::vec3(20, 0, 0), glm::vec3(0, 0, 20)};

    // Hands the chaser the fixture's player as its prey and returns the animal object itself, so a
    // scene can hold several, even under one name.
    engine::SceneObject& add_chaser(engine::Scene& scene, ChaserPrefab prefab, const std::string& name, glm::vec3 at) {
        return *content::add_chaser(scene, prefab, {.name = name, .position = at, .player = player}).animal;
    }
    void build_one(ChaserPrefab prefab, const std::string& name, glm::vec3 at) {
        build([&](engine::Scene& scene) {
            content::add_path_points(scene, path_points);
            add_chaser(scene, prefab, name, at);
        });
    }
    template <class T>
    T& chaser(std::string_view name) {
        return behaviour<T>(name);
    }
};

// A bear that has fought its way through the attack points to the player: the attack points lie
// between it and the player, who stands at z = -100.
class BearCatchTest : public ChaserTest {
protected:
    // Leaves each test at the frame of the first bite: the bear's first pending wait is the sign
    // that it has caught the player. The search gives up after 600 frames, so a bear that never
    // arrives fails here and does not hang.
    void SetUp() override {
        ChaserTest::SetUp();
        build([&](engine::Scene& scene) {
            content::add_path_points(scene, path_points);
            content::add_attack_points(scene, {glm::vec3(0, 0, -94), glm::vec3(0, 0, -94), glm::vec3(0, 0, -94),
                                               glm::vec3(0, 0, -95)});
            add_chaser(scene, ChaserPrefab::bear_enemy, "Bear", {0, 0, -90});
        });
        game::FPSInputController::firestatus = true;
        // Runs until the first bite frame.
        for (int frame = 0; frame < 600 && bear().pending_waits() == 0; ++frame) world.step();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on without
        // a bite to measure from.
        ASSERT_GT(bear().pending_waits(), 0u) << "the bear never bit";
        ASSERT_TRUE(bear().playertarget);
        // Read after the frame that started the first wait, so the limits given to run_to count
        // from that frame.
        bitten_at = world.runtime.time.time;
    }
    game::BearEnemy& bear() { return chaser<game::BearEnemy>("Bear"); }
    // Steps until `seconds` of game time have passed since the first bite.
    void run_to(float seconds) {
        // The catch sets the time scale to 0, after which game time no longer advances. Without
        // the second condition this loop would never end once the game has stopped.
        while (world.runtime.time.time < bitten_at + static_cast<double>(seconds) && world.runtime.time.time_scale > 0)
            world.step();
    }
    double bitten_at = 0;
};

// The two checks bracket the two seconds: at 1.9 the game still runs, at 2.05 it has stopped.
TEST_F(BearCatchTest, TheGameStopsTwoSecondsAfterTheFirstBiteAndCountsNoKill) {
    EXPECT_TRUE(world.scene().find("Bear")->get_component<engine::Animation>()->is_playing("2LegsBiteAttack"));
    run_to(1.9f);
    EXPECT_FALSE(game::GUI_Controller::gameover);
    // No wait has run out yet at 1.9 s, so those of all the biting frames so far are still pending
    // together.
    EXPECT_GT(bear().pending_waits(), 60u) << "one more wait per frame of biting";
    run_to(2.05f);
    EXPECT_TRUE(game::GUI_Controller::gameover);
    EXPECT_EQ(world.runtime.time.time_scale, 0.0f);
    EXPECT_FALSE(game::GUI_Controller::missionfailed);
    EXPECT_EQ(game::DragonCounter::killedanimals, 0);
}

// The bear dies at 1.5 s with its waits still pending. The first of them falls due at 2 s, so
// running on to 3 s shows that a wait ending after the death does not stop the game.
TEST_F(BearCatchTest, ABearKilledWithinTwoSecondsOfItsBiteLetsPlayGoOn) {
    run_to(1.5f);
    game::Hit_Body::name = "Bear";
    world.step();
    ASSERT_TRUE(bear().death);
    run_to(3.0f);
    EXPECT_FALSE(game::GUI_Controller::gameover);
    EXPECT_EQ(world.runtime.time.time_scale, 1.0f);
    EXPECT_EQ(game::DragonCounter::killedanimals, 0) << "this bear gives no kill";
    EXPECT_EQ(world.scene().find("Bear")->tag, "deadbody");
}

TEST_F(ChaserTest, TheThreeDrawsRepeatAndCoverOneToThree) {
    constexpr int animals = 30;
    build([&](engine::Scene& scene) {
        content::add_path_points(scene, path_points);
        for (int i = 0; i < animals; ++i)
            add_chaser(scene, ChaserPrefab::rabbit_path, "Hare" + std::to_string(i), {40, 0, 40});
    });
    std::set<int> seen;
    int with_repeat = 0;
    for (int i = 0; i < animals; ++i) {
        const auto& r = chaser<game::Rabbit_Controller>("Hare" + std::to_string(i));
        for (int way : {r.way1, r.way2, r.way3}) {
            EXPECT_GE(way, 1);
            EXPECT_LE(way, 3);
            seen.insert(way);
        }
        // The comparison adds 0 or 1. Of the 27 possible triples 21 hold a repeat and 6 do not, so
        // among 30 hares both sorts should turn up: a count of 0 would mean draws without
        // repetition, a count of 30 one number used three times.
        with_repeat += r.way1 == r.way2 || r.way2 == r.way3 || r.way3 == r.way1;
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(with_repeat, 0);
    EXPECT_LT(with_repeat, animals) << "the draws are independent, not one number thrice";
}

// Overwrites the random draws so that the repeat is certain. The loop ends as soon as the first
// point is reached, or after 1800 frames if the hare stays stuck.
TEST_F(ChaserTest, ARepeatedPointIsLeftWithinTwoFramesAndThePathLoops) {
    build_one(ChaserPrefab::rabbit_path, "Hare", {0, 0, 10});
    auto& r = chaser<game::Rabbit_Controller>("Hare");
    // Draws of 2, 1, 2 for way1, way2, way3: target2, target2 again, target1, target2, ...
    r.way1 = 2;
    r.way2 = 1;
    r.way3 = 2;
    r.path = 0;
    // The target has to agree with path 0 and way1 = 2, since the hare may already be heading for
    // the point of its own draw.
    r.targetPosition = path_points[1];
    const glm::vec3 second = path_points[1];
    const glm::vec3 first = path_points[0];
    int frames_on_second = 0;
    bool reached_first = false;
    for (int frame = 0; frame < 60 * 30 && !reached_first; ++frame) {
        world.step();
        const glm::vec3 at = position("Hare");
        EXPECT_EQ(at.y, 0.0f) << "level at its own height";
        // An exact comparison, so the hare must come to stand on the point itself and not merely
        // near it; the lower bound below relies on this.
        if (at == second) ++frames_on_second;
        reached_first = at == first;
    }
    ASSERT_TRUE(reached_first) << "stuck at the repeated point";
    EXPECT_GE(frames_on_second, 1);
    EXPECT_LE(frames_on_second, 3) << "two legs to the same point cost a frame or two";
    world.step(2);
    EXPECT_EQ(r.path, 0) << "on the way back to way3's point";
    EXPECT_NE(position("Hare"), first);
}

struct BiteCase {
    float health, after;  // before and after 20 frames of biting
};
class BiteTest : public ChaserTest, public ::testing::WithParamInterface<BiteCase> {};

// Health falls by 0.8 per frame for as long as it is 0 or more at the start of the frame. The 20
// frames are far more than any case needs, so they also show that the loss stops.
TEST_P(BiteTest, BearEnemy1BitesAtMostOneStepBelowZero) {
    build_one(ChaserPrefab::bear_enemy1, "Grizzly", {0, 0, -97});
    game::FPSInputController::firestatus = true;
    game::PlayerHealth::playerhealth = GetParam().health;
    world.step(20);
    EXPECT_NEAR(game::PlayerHealth::playerhealth, GetParam().after, 1e-5f);
    EXPECT_TRUE(world.scene().find("Grizzly")->get_component<engine::Animation>()->is_playing("2LegsBiteAttack"));
}

// From 2.0 the bites give 1.2, 0.4 and -0.4, then stop. Exactly 0 still costs one bite, down to
// -0.8, while -0.1 is already below zero and stays.
INSTANTIATE_TEST_SUITE_P(Health, BiteTest,
                         ::testing::Values(BiteCase{2.0f, -0.4f}, BiteCase{0.0f, -0.8f}, BiteCase{-0.1f, -0.1f}));

struct DeathCase {
    ChaserPrefab prefab;
    const char* clip;
    int kills;  // for the two namesakes
};
class DeathTest : public ChaserTest, public ::testing::WithParamInterface<DeathCase> {};

// A hit is recorded by name alone, so both animals called Twin die of one record while Other lives
// on. The record is left in place for three frames to show that a dead animal is not counted
// again.
TEST_P(DeathTest, ABodyHitKillsNamesakesAndOnlyBearEnemyGivesNoKill) {
    const DeathCase c = GetParam();
    build([&](engine::Scene& scene) {
        content::add_path_points(scene, path_points);
        add_chaser(scene, c.prefab, "Twin", {30, 0, 30});
        add_chaser(scene, c.prefab, "Twin", {-30, 0, 30});
        add_chaser(scene, c.prefab, "Other", {30, 0, -30});
    });
    game::Hit_Body::name = "Twin";
    world.step(3);
    EXPECT_EQ(game::DragonCounter::killedanimals, c.kills) << "once each, however long the record stays";
    int dead = 0;
    for (const auto& o : world.scene().objects()) {
        // The scene also holds objects that are not chasers, such as the path points, and these
        // are passed over.
        if (o->name != "Twin" && o->name != "Other") continue;
        const bool down = o->tag == "deadbody";
        EXPECT_EQ(down, o->name == "Twin") << o->name;
        if (!down) continue;
        ++dead;
        EXPECT_TRUE(o->get_component<engine::Animation>()->is_playing(c.clip));
        EXPECT_FALSE(o->get_component<engine::Collider>()->enabled());
    }
    // Without this count the loop above would also pass if it had met no dead animal.
    EXPECT_EQ(dead, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeathTest,
                         ::testing::Values(DeathCase{ChaserPrefab::bear_enemy, "die", 0},
                                           DeathCase{ChaserPrefab::bear_enemy1, "4LegsDeath", 2},
                                           DeathCase{ChaserPrefab::rabbit_path, "death", 2}));

}  // namespace
