// The kill tally's target test, the player's health and the cash copy.
#include <gtest/gtest.h>

#include "tests/game/level_fixture.hpp"

namespace {

using test_support::LevelTest;

struct TallyCase {
    const char* name;
    // The first number is the mission's target; the other three are the counts written into the
    // tally once the level runs.
    int target, headshoots, bodyshoots, killedanimals;
    bool completes;
    friend void PrintTo(const TallyCase& c, std::ostream* os) { *os << c.name; }
};

class TargetTest : public LevelTest, public ::testing::WithParamInterface<TallyCase> {};

// Head and body shots are added and must reach the target or pass it, while the other kills must
// equal it exactly. With a target of two, 3 + 1 stags complete the level, three wolves at once do
// not, and one stag with one wolf does not, as the two sums are never joined.
TEST_P(TargetTest, StagsAndOtherKillsAreTestedApart) {
    const TallyCase& c = GetParam();
    mission(c.target, 60, "");
    load_level();
    start_level();
    // All three counts are written before the next frame runs, so no frame sees a value in
    // between. That is what lets the three wolves jump over the target.
    Tally::headshoots = c.headshoots;
    Tally::bodyshoots = c.bodyshoots;
    Tally::killedanimals = c.killedanimals;
    world.run_for(game::DragonCounter::completion_wait + 0.1f);
    EXPECT_EQ(GUI::missionsuccess, c.completes);
    EXPECT_EQ(GUI::timerstop, c.completes);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, TargetTest,
    ::testing::Values(TallyCase{"OneStagOneWolfOfTwo", 2, 1, 0, 1, false},
                      TallyCase{"TwoHeadShotStags", 2, 2, 0, 0, true},
                      TallyCase{"HeadAndBodyShotStags", 2, 1, 1, 0, true},
                      TallyCase{"StagsPastTheTarget", 2, 3, 1, 0, true},
                      TallyCase{"TwoWolves", 2, 0, 0, 2, true},
                      TallyCase{"WolvesJumpingPastTheTarget", 2, 0, 0, 3, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The counterpart of the jump from zero to three: one frame with exactly two kills starts the
// wait, and a third kill during the wait does not call it off.
TEST_F(LevelTest, AFrameAtTheTargetIsEnoughThoughMoreKillsFollow) {
    load_level();
    start_level();
    Tally::killedanimals = 2;
    world.step();
    Tally::killedanimals = 3;
    world.run_for(game::DragonCounter::completion_wait + 0.1f);
    EXPECT_TRUE(GUI::missionsuccess);
}

// The level is never released from its start panel here, so the wait is shown to run from the
// tally's first frame. The checks fall 0.1 seconds before its end and 0.05 seconds after it.
TEST_F(LevelTest, ATargetOfZeroIsMetTwoSecondsAfterTheLevelStarts) {
    mission(0, 30, "");
    load_level();  // the tally started in this frame
    EXPECT_TRUE(GUI::timerstop);
    world.run_for(game::DragonCounter::completion_wait - 0.1f);
    EXPECT_FALSE(GUI::missionsuccess);
    world.run_for(0.15f);
    EXPECT_TRUE(GUI::missionsuccess);
    EXPECT_FALSE(GUI::missionfailed);
}

// Five paused seconds are more than the whole wait, so success would show if paused time counted.
// After resuming, the full wait still has to pass.
TEST_F(LevelTest, TheCompletionWaitStandsStillWhilePaused) {
    load_level();
    start_level();
    press("pausebtn");
    Tally::headshoots = 2;
    world.run_for(5);
    EXPECT_FALSE(GUI::missionsuccess);
    press("resumestyle");
    world.run_for(game::DragonCounter::completion_wait + 0.1f);
    EXPECT_TRUE(GUI::missionsuccess);
}

// These values are static and outlive a scene, so leftovers from an earlier run must be cleared at
// the start. A health of -3 still in place when the first frame is judged would fail the new run
// at once.
TEST_F(LevelTest, AStartingLevelZeroesTheTallyAndFillsTheHealth) {
    Tally::killedanimals = Tally::headshoots = Tally::bodyshoots = 5;
    game::PlayerHealth::playerhealth = -3;
    load_level();
    EXPECT_EQ(Tally::killedanimals + Tally::headshoots + Tally::bodyshoots, 0);
    EXPECT_EQ(game::PlayerHealth::playerhealth, 100);
    EXPECT_FALSE(GUI::missionfailed);
}

// Health of 0.5 still counts as alive. The flags are then turned round by hand with health left at
// zero, and one more frame restores the failure and clears the success, so the check is not a
// one-time event.
TEST_F(LevelTest, HealthAtOrBelowZeroFailsTheRunInEveryFrame) {
    load_level();
    start_level();
    game::PlayerHealth::playerhealth = 0.5f;
    world.step();
    EXPECT_FALSE(GUI::missionfailed);
    game::PlayerHealth::playerhealth = 0;
    world.step();
    EXPECT_TRUE(GUI::missionfailed);
    GUI::missionfailed = false;
    GUI::missionsuccess = true;
    world.step();
    EXPECT_TRUE(GUI::missionfailed);
    EXPECT_FALSE(GUI::missionsuccess);
}

TEST_F(LevelTest, TheHealthLabelShowsUpToSevenSignificantDigits) {
    load_level();
    start_level();
    // Subtracting 0.8f three times leaves a float slightly under 97.6, which seven significant
    // digits print as 97.59999. The label shows that value and does not round it to one decimal.
    float bitten = 100;
    for (int i = 0; i < 3; ++i) bitten -= 0.8f;  // three bear bites
    const std::vector<std::pair<float, std::string>> cases = {
        {100, "100 / 100"}, {99.2f, "99.2 / 100"}, {bitten, "97.59999 / 100"}, {-0.8f, "-0.8 / 100"}};
    for (const auto& [health, text] : cases) {
        game::PlayerHealth::playerhealth = health;
        world.step();
        EXPECT_TRUE(shows_text(text)) << text;
        GUI::missionfailed = false;
    }
}

struct CashCase {
    int stored;
    int after;
};

// Zero is treated as no cash stored yet and becomes 1500, while a single coin is real cash and is
// kept. The store and its copy are both checked, as they have to agree after a load.
TEST_F(LevelTest, CashOfExactlyZeroBecomesTheStartingCashAndOtherCashIsKept) {
    for (const CashCase c : {CashCase{0, 1500}, CashCase{1, 1}, CashCase{2000, 2000}}) {
        store().set(game::keys::Earnings, c.stored);
        load_level();
        EXPECT_EQ(store().get(game::keys::Earnings), c.after) << c.stored;
        EXPECT_EQ(game::Coins::earning, c.after) << c.stored;
    }
}

// The store is changed behind the copy's back after the level has started. One frame is enough for
// the copy to catch up, so it is not read just once at loading.
TEST_F(LevelTest, TheCashCopyFollowsTheStoreEveryFrame) {
    store().set(game::keys::Earnings, 700);
    load_level();
    store().set(game::keys::Earnings, 650);  // a purchase elsewhere
    world.step();
    EXPECT_EQ(game::Coins::earning, 650);
}

}  // namespace
