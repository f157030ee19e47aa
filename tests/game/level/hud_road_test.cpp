// The phases of a run as the HUD shows them, and the ways out of a level.
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "game/state/advertising.hpp"
#include "tests/game/level_fixture.hpp"

namespace {

using test_support::LevelTest;

// The five static flags taken together, so that one comparison checks a whole phase and a flag
// left over from the phase before shows up.
struct Flags {
    bool gameover, pause, resume, missionsuccess, missionfailed;
    bool operator==(const Flags&) const = default;
};
// googletest prints both sides of a failed comparison through this; without it they would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "gameover " << f.gameover << " pause " << f.pause << " resume " << f.resume << " success "
              << f.missionsuccess << " failed " << f.missionfailed;
}
Flags flags() {
    using G = game::GUI_Controller;
    // The order is that of the members in Flags, and the braced lists in the tests rely on it too:
    // five bools in a wrong order would still compile.
    return {G::gameover, G::pause, G::resume, G::missionsuccess, G::missionfailed};
}

TEST_F(LevelTest, ARunGoesFromTheStartPanelThroughPauseToAnOutcome) {
    store().set(game::keys::FX, 1);
    // What the last run of the process left behind is reset when the level is created.
    GUI::gameover = false;
    // Each value here is the opposite of what the fresh level must show, so a reset that is left
    // out cannot pass by chance.
    GUI::missionfailed = true;
    GUI::timerstop = true;
    world.runtime.time.time_scale = 0;
    load_level();
    EXPECT_EQ(flags(), (Flags{true, false, true, false, false})) << "start panel";
    EXPECT_FALSE(GUI::timerstop);
    EXPECT_EQ(world.runtime.time.time_scale, 1);
    EXPECT_TRUE(shows_text("Hunt Two Stag's by sniper gun."));
    EXPECT_TRUE(shows_text("Upgrade your weapon for better\nperformance."));
    EXPECT_FALSE(drawn("pausebtn"));
    EXPECT_FALSE(drawn("Timerstyle"));

    press("startstyle");
    EXPECT_FALSE(drawn("startstyle")) << "the panel goes at the press";
    EXPECT_TRUE(GUI::gameover) << "released only after half a second";
    world.run_for(GUI::start_delay + 0.05f);
    EXPECT_EQ(flags(), (Flags{false, false, true, false, false})) << "running";
    // One kill of two: enough to move the counter and not enough to end the run.
    Tally::killedanimals = 1;
    world.step();
    EXPECT_EQ(texts_of("Timerstyle"), (std::vector<std::string>{"30", "100 / 100"}));
    EXPECT_EQ(texts_of("countstyle"), (std::vector<std::string>{"1", "/", "2"})) << "kills / target";

    // Empties the record of sounds, so that the next reading holds those of the pause press alone.
    sounds();
    press("pausebtn");
    // A pause raises gameover as well as pause and lowers resume; gameover therefore means that
    // play is halted, not that the run has ended.
    EXPECT_EQ(flags(), (Flags{true, true, false, false, false})) << "paused";
    EXPECT_EQ(world.runtime.time.time_scale, 0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"btnaudio"}));
    EXPECT_TRUE(drawn("pausedTexture"));
    EXPECT_FALSE(drawn("pausebtn"));

    press("resumestyle");
    EXPECT_EQ(flags(), (Flags{false, false, true, false, false})) << "running again";
    EXPECT_EQ(world.runtime.time.time_scale, 1);
    EXPECT_TRUE(world.runtime.log.contains("resumehorha h "));

    Tally::killedanimals = 2;
    // Success is declared only once the wait after the last kill is over; the extra 0.1 s puts the
    // check past its end.
    world.run_for(game::DragonCounter::completion_wait + 0.1f);
    EXPECT_EQ(flags(), (Flags{true, false, true, true, false})) << "succeeded";
    EXPECT_FALSE(drawn("pausebtn"));
}

TEST_F(LevelTest, ARetryReplaysTheSameMissionWithAFreshTallyAndFullHealth) {
    // Three animals and 40 s differ from the usual two and 30, so a retry that fell back on those
    // would be noticed.
    mission(3, 40, "Hunt Three Wolf's by sniper gun.");
    load_level();
    start_level();
    Tally::killedanimals = 2;
    game::PlayerHealth::playerhealth = 40;
    press("pausebtn");
    press("retrystyle");
    world.step();
    EXPECT_EQ(world.scene().name(), "TestRange");
    EXPECT_TRUE(hud().start) << "a new run";
    EXPECT_EQ(world.runtime.time.time_scale, 1);
    EXPECT_EQ(Tally::killedanimals, 0);
    EXPECT_EQ(game::PlayerHealth::playerhealth, 100);
    EXPECT_EQ(Tally::totalanimals, 3);
    EXPECT_EQ(GUI::time_Limit, 40);
    EXPECT_TRUE(shows_text("Hunt Three Wolf's by sniper gun."));
}

enum class Panel { pause, success, failure };

struct WayOut {
    const char* name;
    Panel panel;
    const char* button;
    const char* scene;
    // googletest shows a parameter through this, giving the case's name instead of a dump of its
    // bytes.
    friend void PrintTo(const WayOut& c, std::ostream* os) { *os << c.name; }
};

class WaysOut : public LevelTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WaysOut, EachPanelButtonLoadsItsScene) {
    const WayOut& w = GetParam();
    use_scene_table();
    load_level();
    start_level();
    // Each case must leave its panel drawn, because the press below needs the button on the
    // screen.
    switch (w.panel) {
        case Panel::pause: press("pausebtn"); break;
        case Panel::success:
            Tally::headshoots = 2;
            world.run_for(game::DragonCounter::completion_wait + 0.1f);
            break;
        case Panel::failure:  // as a catch routine fails a run: the time stands still too
            GUI::missionfailed = true;
            world.runtime.time.time_scale = 0;
            world.step();
            break;
    }
    press(w.button);
    EXPECT_EQ(world.scene().name(), w.scene);
    EXPECT_EQ(world.runtime.time.time_scale, 1) << "the menus' timed waits must run";
    EXPECT_FALSE(world.runtime.platform().busy_indicator()) << "the next scene clears it";
}

// The name of a case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, WaysOut,
    ::testing::Values(WayOut{"PauseHome", Panel::pause, "homestyle", "Newmenu"},
                      WayOut{"PauseRetry", Panel::pause, "retrystyle", "TestRange"},
                      WayOut{"SuccessNext", Panel::success, "nextstyle", "LevelSelection"},
                      WayOut{"SuccessRetry", Panel::success, "retrystyle", "TestRange"},
                      WayOut{"SuccessHome", Panel::success, "homestyle", "Newmenu"},
                      WayOut{"FailureUpgrade", Panel::failure, "upgradebtn", "GunSelection"},
                      WayOut{"FailureRetry", Panel::failure, "retrystyle", "TestRange"},
                      WayOut{"FailureHome", Panel::failure, "homestyle", "Newmenu"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Stands in for the advertising component: it lives on an object that survives loads and
// counts the interstitials asked of it.
struct CountingAds : engine::Component {
    int asked = 0;
    bool on_message(std::string_view message) override {
        // False tells the sender that the message was not taken, and keeps other messages out of
        // the count.
        if (message != game::show_interstitial_message) return false;
        ++asked;
        return true;
    }
};

class Interstitials : public LevelTest {
protected:
    CountingAds& ads() {
        // The object is made in whatever scene is current at the first call, so the tests call
        // this before load_level; it then survives into the level and is used again after that.
        if (!ads_) {
            engine::SceneObject& o = world.scene().create("Ads");
            o.survive_loads = true;
            ads_ = &o.add_component<CountingAds>();
        }
        return *ads_;
    }
    // Requests since the last call.
    int asked() { return std::exchange(ads().asked, 0); }

private:
    CountingAds* ads_ = nullptr;
};

TEST_F(Interstitials, TheFirstPauseAsksTwiceEveryResumeOnceAndLaterPausesOnce) {
    ads();
    load_level();
    start_level();
    EXPECT_EQ(asked(), 0);
    press("pausebtn");
    EXPECT_EQ(asked(), 2);
    world.step(30);
    EXPECT_EQ(asked(), 0);
    press("resumestyle");
    EXPECT_EQ(asked(), 1);
    press("pausebtn");
    EXPECT_EQ(asked(), 1);
    press("resumestyle");
    EXPECT_EQ(asked(), 1);
    press("pausebtn");
    EXPECT_EQ(asked(), 1);
}

TEST_F(Interstitials, EachOutcomePanelAsksInItsFirstTwoPasses) {
    ads();
    // A target of one lets a single kill bring the success after the failure has been shown.
    mission(1, 30, "");
    load_level();
    start_level();
    game::PlayerHealth::playerhealth = 0;
    world.step();
    EXPECT_EQ(asked(), 2) << "failure";
    world.step(30);
    EXPECT_EQ(asked(), 0);
    Tally::killedanimals = 1;  // the success replaces the failure 2 s later
    world.run_for(game::DragonCounter::completion_wait + 0.1f);
    EXPECT_TRUE(drawn("completedtext"));
    EXPECT_EQ(asked(), 2) << "success";
}

TEST_F(LevelTest, WithoutAnAdvertisingComponentARequestIsSkipped) {
    load_level();
    // The request reports false when nobody takes it, and the pause below must go through all the
    // same.
    EXPECT_FALSE(game::request_interstitial(world.scene()));
    start_level();
    press("pausebtn");
    EXPECT_TRUE(GUI::pause);
}

}  // namespace
