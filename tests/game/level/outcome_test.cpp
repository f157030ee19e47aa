// The outcome panels and their payout, made once per run.
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "tests/game/level_fixture.hpp"

namespace {

using test_support::LevelTest;
using Figures = std::vector<std::string>;

// The mission is the fixture's default, two animals in 30 seconds, so one head shot and one body
// shot meet the target together. With 17 seconds left the payout is 50 + 25 + 17 * 10 = 245, which
// takes the cash from 1000 to 1245.
TEST_F(LevelTest, SuccessPaysHeadBodyAndTimeBonusesOnceAndMarksTheLevel) {
    store().set(game::keys::FX, 1);
    store().set(game::keys::Earnings, 1000);
    store().set(game::level_flag(game::Quarry::stag, 1), 1);
    load_level("Level6");
    start_level();
    // The tally is set only after the countdown has reached 17. Meeting the target stops the
    // timer, so the bonus is paid for 17 seconds even though the completion wait runs on after it.
    run_until_time_left(17);
    Tally::headshoots = 1;
    Tally::bodyshoots = 1;
    world.run_for(game::DragonCounter::completion_wait + 0.1f);

    ASSERT_TRUE(drawn("completedtext"));
    // head-shot, other, time bonus, total, new cash
    EXPECT_EQ(panel_figures(), (Figures{"50", "25", "170", "245", "1245"}));
    EXPECT_EQ(store().get(game::keys::Earnings), 1245);
    EXPECT_EQ(store().get(game::completed_key(game::Quarry::stag)), 2);
    EXPECT_EQ(hud().level, world.scene().build_index() + 1);
    // Reading the sounds also moves the log's mark, so the later check for an empty list covers
    // just the three seconds that follow this call.
    const auto played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "completesound"), 1);

    // The panel stays up through these seconds and is repainted over and over. A payout tied to
    // drawing instead of to the outcome would raise the cash past 1245 here.
    world.run_for(3);
    EXPECT_EQ(store().get(game::keys::Earnings), 1245) << "paid twice";
    EXPECT_EQ(panel_figures(), (Figures{"50", "25", "170", "245", "1245"}));
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(GUI::gameover);
}

struct FailureCase {
    // The name also becomes the test's suffix, so it must be unique in the list and hold only
    // characters GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    int time_limit;
    int killed;
    bool dies_at_20;  // otherwise the time runs out
    Figures figures;  // kills, time bonus, total, new cash
    int cash_after;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class FailurePayout : public LevelTest, public ::testing::WithParamInterface<FailureCase> {};

// The target of two is never reached, since the cases kill one animal at most; otherwise the
// success panel would get in the way of the failure being tested.
TEST_P(FailurePayout, PaysTimeLeftAndFiftyPerKillButNeverLowersTheCash) {
    const FailureCase& c = GetParam();
    store().set(game::keys::Earnings, 1000);
    mission(2, c.time_limit, "");
    load_level();
    start_level();
    // The kills go in after the level has started, because a starting level zeroes the tally.
    Tally::killedanimals = c.killed;
    if (c.dies_at_20) {
        run_until_time_left(20);
        game::PlayerHealth::playerhealth = 0;
    }
    // The loop is bounded at 2400 frames, so a panel that never comes ends in the assertion below
    // and not in an endless run.
    for (int i = 0; i < 60 * 40 && !drawn("failedtext"); ++i) world.step();
    ASSERT_TRUE(drawn("failedtext"));
    EXPECT_EQ(panel_figures(), c.figures);
    EXPECT_EQ(store().get(game::keys::Earnings), c.cash_after);
    world.run_for(2);
    EXPECT_EQ(store().get(game::keys::Earnings), c.cash_after) << "paid twice";
}

// Each second left is worth 10 and each kill 50. Dying at 20 seconds with one kill gives 200 + 50
// = 250. A limit of -2 gives a total of -20: the panel shows 980 as the new cash, yet the stored
// 1000 stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailurePayout,
    ::testing::Values(
        FailureCase{"TimeOutWithNothing", 3, 0, false, {"0", "0", "0", "1000"}, 1000},
        FailureCase{"TimeOutBelowZero", -2, 0, false, {"0", "-20", "-20", "980"}, 1000},
        FailureCase{"TimeOutWithAKill", 3, 1, false, {"1", "0", "50", "1050"}, 1050},
        FailureCase{"DeathKeepsTheSecondsLeft", 30, 1, true, {"1", "200", "250", "1250"}, 1250}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Two outcomes overlap here. The kill at 20 seconds starts the completion wait and stops the
// timer, and the death one second later pays 20 * 10 + 50 = 250 at once. When the wait ends, the
// success panel replaces the failure panel but finds the run already paid.
TEST_F(LevelTest, DeathDuringTheCompletionWaitPaysTheFailureThenShowsSuccessWithoutASecondPayout) {
    store().set(game::keys::Earnings, 1000);
    store().set(game::level_flag(game::Quarry::stag, 1), 1);
    mission(1, 30, "");
    load_level("Level6");
    start_level();
    run_until_time_left(20);
    Tally::killedanimals = 1;  // the target: success in 2 s
    world.run_for(1);
    game::PlayerHealth::playerhealth = 0;
    world.step();

    ASSERT_TRUE(drawn("failedtext"));
    EXPECT_EQ(panel_figures(), (Figures{"1", "200", "250", "1250"}));
    EXPECT_EQ(store().get(game::keys::Earnings), 1250);
    // Each panel lies on the backdrop that captions its own figures.
    EXPECT_TRUE(drawn("failurebg"));
    EXPECT_FALSE(drawn("gameoverTexture"));

    // One second, one frame and these 1.1 seconds add up to just over the two-second wait.
    world.run_for(1.1f);
    EXPECT_TRUE(drawn("completedtext"));
    EXPECT_FALSE(drawn("failedtext"));
    EXPECT_TRUE(drawn("gameoverTexture"));
    EXPECT_FALSE(drawn("failurebg"));
    // The total of 250 is the failure's sum carried over: the rows shown here, no head or body
    // shots and a bonus of 200, would add up to 200 only.
    EXPECT_EQ(panel_figures(), (Figures{"0", "0", "200", "250", "1250"}));
    EXPECT_EQ(store().get(game::keys::Earnings), 1250);
    EXPECT_EQ(store().get(game::completed_key(game::Quarry::stag)), 0) << "marked without a payout";
}

// A target of zero is met without a shot, and three seconds outlast the completion wait. The
// success flag is therefore already set behind the start panel, and only dismissing that panel
// lets the outcome be drawn.
TEST_F(LevelTest, AnOutcomeWaitsForTheStartPanelToGo) {
    mission(0, 30, "");
    load_level();
    world.run_for(3);
    EXPECT_TRUE(GUI::missionsuccess);
    EXPECT_FALSE(drawn("completedtext"));
    EXPECT_TRUE(drawn("startstyle"));
    start_level();
    EXPECT_TRUE(drawn("completedtext"));
    EXPECT_EQ(panel_figures(), (Figures{"0", "0", "0", "0", std::to_string(game::starting_cash)}));
}

// The prompt is drawn from the frame that sees a count of two, and is checked 0.1 seconds before
// and 0.1 seconds after its time is up. Its end also puts the count back to zero, below the value
// that raised it.
TEST_F(LevelTest, AnUpgradePromptFollowsTwoMissesForTwoSeconds) {
    load_level();
    start_level();
    game::FPSInputController::firecount = 1;
    world.step();
    EXPECT_FALSE(drawn("upgradeweapongtexture"));
    game::FPSInputController::firecount = 2;
    world.step();
    EXPECT_TRUE(drawn("upgradeweapongtexture"));
    world.run_for(GUI::upgrade_prompt_time - 0.1f);
    EXPECT_TRUE(drawn("upgradeweapongtexture"));
    world.run_for(0.2f);
    EXPECT_FALSE(drawn("upgradeweapongtexture"));
    EXPECT_EQ(game::FPSInputController::firecount, 0);
}

}  // namespace
