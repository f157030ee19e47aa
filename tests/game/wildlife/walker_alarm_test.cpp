// The first shot of a level and the walkers that take fright at it: who is
// alarmed from where, how long the alarm delay lasts, and what the predators'
// strikes take from the player.
#include <vector>

#include "tests/game/wildlife/wildlife_fixture.hpp"

namespace {

using test_support::WildlifeTest;
using Prefab = content::AnimalPrefab;

struct AlarmCase {
    Prefab prefab;
    float player_distance;  // units from the animal when the shot is fired
    bool alarmed;
    float delay;            // seconds from the alarm to the route
};

void PrintTo(const AlarmCase& c, std::ostream* os) {
    *os << "prefab " << static_cast<int>(c.prefab) << " at " << c.player_distance;
}

class FirstShot : public WildlifeTest, public ::testing::WithParamInterface<AlarmCase> {
protected:
    bool route_runs(const game::WaypointAnimal& w) const {
        return w.kind().route.sets_attackmode ? w.attackmode : w.runmode;
    }
};

TEST_P(FirstShot, AlarmsByMemberAndDistance) {
    const AlarmCase& c = GetParam();
    player_at = {0, 0, -c.player_distance};
    build([&](engine::Scene& scene) {
        // The patrol leads away from the player, the alarm points are out of reach.
        add(scene, c.prefab, square("Walker", {0, 0, 0}, 12, {{90, 0, 90}, {90, 0, 80}, {80, 0, 90},
                                                              {80, 0, 80}, {70, 0, 90}}));
    });
    auto& walker = behaviour("Walker");
    world.run_for(1);
    EXPECT_FALSE(walker.bulletfire);

    game::FPSInputController::firestatus = true;
    world.step();
    EXPECT_EQ(walker.bulletfire, c.alarmed);
    if (!c.alarmed) {
        world.run_for(6);
        EXPECT_FALSE(walker.bulletfire);
        EXPECT_FALSE(walker.attackmode || walker.runmode);
        return;
    }
    world.run_for(c.delay - 2 * dt());
    EXPECT_FALSE(route_runs(walker));
    world.step(3);  // within a frame of the delay
    EXPECT_TRUE(route_runs(walker));
}

INSTANTIATE_TEST_SUITE_P(
    Members, FirstShot,
    ::testing::Values(
        // Lions, wolves and the stag flee or attack wherever they are...
        AlarmCase{Prefab::lion, 500, true, 2}, AlarmCase{Prefab::wolf, 500, true, 3},
        AlarmCase{Prefab::stag, 500, true, 3},
        // ...the snow stag and the snow bear only when the player is near...
        AlarmCase{Prefab::stag_snow, 24.9f, true, 4}, AlarmCase{Prefab::stag_snow, 25, false, 0},
        AlarmCase{Prefab::bear_snow, 49.9f, true, 2}, AlarmCase{Prefab::bear_snow, 50, false, 0},
        // ...and the others never.
        AlarmCase{Prefab::wolf_new, 5, false, 0}, AlarmCase{Prefab::stag_walking, 5, false, 0},
        AlarmCase{Prefab::stag_headshoot, 5, false, 0}, AlarmCase{Prefab::boar_walk, 5, false, 0},
        AlarmCase{Prefab::rabbit_new, 5, false, 0}));

// The snow stag walks on through its alarm delay; the others stand.
TEST_F(WildlifeTest, OnlyTheSnowStagWalksThroughItsAlarmDelay) {
    player_at = {0, 0, -10};
    build([&](engine::Scene& scene) {
        add(scene, Prefab::stag_snow, square("Snow", {0, 0, 0}));
        add(scene, Prefab::stag, square("Stag", {20, 0, 0}));
    });
    world.run_for(3.5f);  // both have left their first waypoint
    game::FPSInputController::firestatus = true;
    world.step();
    const glm::vec3 snow = position("Snow"), stag = position("Stag");
    world.run_for(1);
    EXPECT_NE(position("Snow"), snow);
    EXPECT_EQ(position("Stag"), stag);
}

// ---- strikes: health falls by one step per frame while it is 0 or more

struct StrikeCase {
    Prefab prefab;
    float step;    // health per frame
    float health;  // when the strikes begin
};

void PrintTo(const StrikeCase& c, std::ostream* os) {
    *os << "prefab " << static_cast<int>(c.prefab) << " from " << c.health;
}

class Strikes : public WildlifeTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, TakeAStepPerFrameAndStopAtMostOneStepBelowZero) {
    const StrikeCase& c = GetParam();
    player_at = {0, 0, -2};
    build([&](engine::Scene& scene) {
        // Every attack point at the animal: the route leads straight to the player.
        const glm::vec3 here{0, 0, 0};
        add(scene, c.prefab, square("Predator", here, 12, {here, here, here, here, here}));
    });
    behaviour("Predator").attackdistance = 5;  // the lion's claw range
    const float start_health = c.health;
    game::PlayerHealth::playerhealth = start_health;
    game::FPSInputController::firestatus = true;
    for (int frame = 0; frame < 60 * 5 && game::PlayerHealth::playerhealth == start_health; ++frame) world.step();

    std::vector<float> expected{start_health - c.step}, seen{game::PlayerHealth::playerhealth};
    while (expected.back() >= 0) expected.push_back(expected.back() - c.step);
    expected.push_back(expected.back());  // and there it stays
    for (std::size_t i = 1; i < expected.size(); ++i) {
        world.step();
        seen.push_back(game::PlayerHealth::playerhealth);
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "frame " << i;
    EXPECT_GE(seen.back(), -c.step);
    EXPECT_LT(seen.back(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Predators, Strikes,
                         ::testing::Values(StrikeCase{Prefab::lion, 1, 2.5f}, StrikeCase{Prefab::wolf, 1, 2.5f},
                                           StrikeCase{Prefab::bear_snow, 0.8f, 2.5f},
                                           // Health at 0 exactly is still bitten, once.
                                           StrikeCase{Prefab::lion, 1, 0}, StrikeCase{Prefab::bear_snow, 0.8f, 0}));

}  // namespace
