// The countdown runs only while the level runs, on scaled time.
#include <gtest/gtest.h>

#include "tests/game/level_fixture.hpp"

namespace {

using test_support::LevelTest;

// The count must follow the scaled time alone: it holds at 30 until the panel is gone, holds
// through a pause, and at half speed four seconds of running take off two.
TEST_F(LevelTest, CountdownStandsOnTheStartPanelInPauseAndAfterAnOutcomeAndSlowsWithTime) {
    load_level();
    world.run_for(5);  // the start panel is up: nothing is counted
    step_to_fraction(0.1f, 0.3f);
    press("startstyle");
    while (hud().start) world.step();
    world.step();
    EXPECT_EQ(hud().timeCount, 30);
    world.run_for(3);
    EXPECT_EQ(hud().timeCount, 27);

    step_to_fraction(0.4f, 0.6f);
    press("pausebtn");
    // Read after the press, so that a second falling due in the press's own frame is already in
    // the number the pause is held against.
    const int reached = hud().timeCount;
    world.run_for(5);
    EXPECT_EQ(hud().timeCount, reached) << "counted while paused";
    press("resumestyle");
    world.step();
    EXPECT_EQ(hud().timeCount, reached) << "a resume goes on from the second it had reached";
    world.run_for(2);
    EXPECT_EQ(hud().timeCount, reached - 2);

    world.runtime.time.time_scale = 0.5f;  // slow motion
    world.run_for(4);
    EXPECT_EQ(hud().timeCount, reached - 4);

    world.runtime.time.time_scale = 1;
    run_until_time_left(0);
    world.step();
    EXPECT_TRUE(GUI::missionfailed);
    EXPECT_TRUE(drawn("failedtext"));
    // Three further seconds would show a count running below zero.
    world.run_for(3);
    EXPECT_EQ(hud().timeCount, 0) << "counted after the outcome";
}

// Two headshots meet the target of two without an ordinary kill; the clock then stays at 20
// although five more seconds run.
TEST_F(LevelTest, MeetingTheTargetFreezesTheCountdown) {
    load_level();
    start_level();
    run_until_time_left(20);
    Tally::headshoots = 2;
    world.run_for(5);
    EXPECT_TRUE(GUI::timerstop);
    EXPECT_EQ(hud().timeCount, 20);
}

TEST_F(LevelTest, TheLastSecondsTickWhileTheLevelRunsAndSoundsAreOn) {
    store().set(game::keys::FX, 1);
    // Six seconds start the run above the ticking range, so the object can be seen off first and
    // on once four are left.
    mission(2, 6, "");
    load_level();
    engine::SceneObject* ticking = world.scene().find("timeraudio", true);
    ASSERT_NE(ticking, nullptr);
    start_level();
    EXPECT_FALSE(ticking->active_self()) << "6 s left";
    run_until_time_left(4);
    EXPECT_TRUE(ticking->active_self());
    world.step(2);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"timeraudio"}));
    press("pausebtn");
    world.step();
    EXPECT_FALSE(ticking->active_self()) << "ticks through a pause";
    press("resumestyle");
    world.step();
    EXPECT_TRUE(ticking->active_self());
    run_until_time_left(0);
    world.step();
    EXPECT_FALSE(ticking->active_self()) << "ticks on after the outcome";
}

TEST_F(LevelTest, WithSoundsOffTheTickingObjectIsLeftAlone) {
    store().set(game::keys::FX, 0);
    mission(2, 3, "");
    load_level();
    engine::SceneObject* ticking = world.scene().find("timeraudio", true);
    // Switched on by hand: an object that was off already could not show whether the outcome
    // switches it off.
    ticking->set_active(true);
    start_level();
    run_until_time_left(0);
    world.step();
    EXPECT_TRUE(ticking->active_self());
}

}  // namespace
