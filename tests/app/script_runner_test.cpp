// Playing scripts against a small test game: time, input reaching the GUI and
// screen pictures, every assertion, and the commands the hooks carry.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script_runner.hpp"
#include "app/text_values.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/ad_service.hpp"

namespace {

// What the test game saw, for the tests to read.
struct Seen {
    // Counted inside the Menu scene's builder, so a rebuild shows up here even when the scene's
    // name and index look unchanged.
    int menu_builds = 0;
    // Index 0 is the button with the text START and index 1 the one without text, in the order
    // on_gui draws them. Scripts count the same buttons from 1, so "press startstyle 2" raises
    // presses[1].
    int presses[2] = {};        // the two "startstyle" buttons
    int picture_taps = 0;
    int frames_pointer_down = 0;  // frames in which touch 0 was down
    std::vector<std::string> touches;  // "began 3 (10, 748)" per touch per frame, but stationary ones
    std::vector<std::int64_t> k_frames;  // frames in which K went down
    int frames = 0;
};

// Writes a touch as its phase, id and position. The position is the engine's own, measured from
// the bottom of the screen, so on the 768 pixel high test screen a script's y of 20 appears as
// 748.
std::string touch_line(const engine::Touch& t) {
    // Indexed by the numeric value of TouchPhase, so the words must stay in the order of that
    // enum. A phase added or moved there would give wrong words or read past the end.
    static const char* phases[] = {"began", "moved", "stationary", "ended"};
    return std::string(phases[static_cast<int>(t.phase)]) + " " + std::to_string(t.id) + " (" +
           app::format_number(t.position.x) + ", " + app::format_number(t.position.y) + ")";
}

// Two buttons of one style and a label, and a record of touches and keys.
struct Panel : engine::Component {
    // Points into the fixture, which owns the record. The scene builder sets it as soon as the
    // component is added, and it must be set before the first frame because on_frame uses it
    // without a null check.
    Seen* seen = nullptr;
    // The name is what ties script to drawing: press, expect drawn and expect rect find these
    // buttons by "startstyle". Both buttons share the one style, which lets the tests tell the
    // first from the second by number.
    engine::GuiStyle start = [] {
        engine::GuiStyle s;
        s.name = "startstyle";
        return s;
    }();
    void on_frame() override {
        ++seen->frames;
        const engine::Input& input = runtime().input;
        for (const engine::Touch& t : input.touches()) {
            // A stationary touch adds no line, so a held finger doesn't fill the list with
            // repeats. It still counts as down in the next statement, which is how a hold of
            // several frames is measured.
            if (t.phase != engine::TouchPhase::stationary) seen->touches.push_back(touch_line(t));
            if (t.id == 0 && t.phase != engine::TouchPhase::ended) ++seen->frames_pointer_down;
        }
        if (input.key_down(engine::Key::K)) seen->k_frames.push_back(runtime().time.frame_count);
    }
    void on_gui(engine::Gui& gui) override {
        // The return value reports a press, not a drawing, so the counters stay put in passes
        // where the button is merely shown.
        if (gui.button({100, 100, 200, 50}, "START", start)) ++seen->presses[0];
        // Without a text this button adds to the "startstyle" count but not to the list of drawn
        // texts, which therefore holds just "START" and "Score 3".
        if (gui.button({100, 200, 200, 50}, start)) ++seen->presses[1];
        gui.label({10, 10, 300, 30}, "Score 3");
    }
};

// Sits on the same object as the screen picture and counts the taps the engine delivers to that
// object, which shows that a touch landed on the picture's area.
struct TapCounter : engine::Component {
    Seen* seen = nullptr;
    void on_pointer_tap() override { ++seen->picture_taps; }
};

// The runtime, the hooks and the output last for a whole test, while run makes a new runner for
// each script. Scene, frame count and variables thus carry over from one script to the next within
// a test, and expectations after the first script have to allow for that.
class ScriptRunnerTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    app::ScriptHooks hooks;
    std::ostringstream out;
    Seen seen;
    int count = 3;
    // Lies 0.00004 above 0.25 and 0.00016 below 0.2502, so it counts as equal to the first and
    // different from the second under the tolerance of 0.0001.
    float ratio = 0.25004f;
    bool flag = true;
    std::string name = "Stag One";

    void SetUp() override {
        // Order of registration gives the build index: Menu is 0, the scene the game starts on,
        // and Level is 1. The builder runs when the scene is loaded, not here, and again on each
        // later load.
        runtime.registry.add("Menu", [this](engine::Scene& s) {
            ++seen.menu_builds;
            engine::SceneObject& panel = s.create("Panel");
            panel.transform().set_position({1, 2, 3});
            panel.add_component<Panel>().seen = &seen;
            // Half of the default distance of 0.01 away from Panel, so "expect near Panel Twin"
            // holds without the two positions being identical.
            s.create("Twin").transform().set_position({1, 2, 3.005f});
            // Keeps its starting position at the origin, which puts it sqrt(1 + 4 + 9) = 3.741657
            // from Panel. Being inactive, it also shows that objects are looked up whether or not
            // they are active.
            s.create("Hidden").set_active(false);
            engine::SceneObject& fire = s.create("FireButton");
            auto& picture = fire.add_component<engine::ScreenPicture>();
            picture.rect = {800, 0, 100, 100};  // lower right corner, origin lower left
            fire.add_component<TapCounter>().seen = &seen;
        });
        runtime.registry.add("Level", [](engine::Scene& s) { s.create("Ground"); });
        // Variables are registered by address, so scripts see the current value of the fixture's
        // member and a test can change it between runs.
        runtime.variables.add("Test.count", &count);
        runtime.variables.add("Test.ratio", &ratio);
        runtime.variables.add("Test.flag", &flag);
        runtime.variables.add("Test.name", &name);
    }

    // Parses and plays one script. The name "t.hunt" and the line number begin the runtime errors
    // that the tests compare. A parse error is recorded but doesn't stop the helper, so it can be
    // followed by further failures from the same text.
    app::ScriptResult run(const std::string& text) {
        const app::ParsedScript parsed = app::parse_script(text, "t.hunt");
        EXPECT_EQ(parsed.error, "") << text;
        app::ScriptRunner runner(runtime, hooks, out);
        return runner.run(parsed.script);
    }
    void expect_ok(const std::string& text) {
        const app::ScriptResult r = run(text);
        EXPECT_EQ(r.exit_code, 0) << text;
        EXPECT_EQ(r.error, "") << text;
    }
    // Compares the whole message, so the line number in it also proves which command stopped the
    // script and that the ones before it passed.
    void expect_failure(const std::string& text, const std::string& error) {
        const app::ScriptResult r = run(text);
        EXPECT_EQ(r.exit_code, 1) << text;
        EXPECT_EQ(r.error, error) << text;
    }
    std::int64_t frame() const { return runtime.time.frame_count; }
};

TEST_F(ScriptRunnerTest, TheGameStartsOnBuildIndexZeroUnlessTheScriptLoadsFirst) {
    // No scene has been loaded after this script, so the index still reads -1. The first command
    // that needs the game, here an assertion, is what brings up Menu.
    expect_ok("set cash 5\nseed 3\n");  // shaping the run starts nothing
    EXPECT_EQ(seen.menu_builds, 0);
    EXPECT_EQ(runtime.scene().build_index(), -1);

    expect_ok("expect scene Menu\nexpect scene 0\n");
    EXPECT_EQ(seen.menu_builds, 1);

    // Reset so that a build of Menu during the next script would be noticed. That script starts
    // with a load, which must go straight to Level.
    seen.menu_builds = 0;
    expect_ok("load Level\nexpect scene Level\nframes 1\nexpect scene 1\n");
    EXPECT_EQ(seen.menu_builds, 0);
}

TEST_F(ScriptRunnerTest, LoadActsBeforeTheNextFrameAndRefusesMissingScenes) {
    // The assertion right after each load already sees the new scene, and the frame count stays at
    // the 2 frames asked for, so loading costs no frame.
    expect_ok("frames 2\nload 1\nexpect scene Level\nload Menu\nexpect scene 0\n");
    EXPECT_EQ(frame(), 2);
    expect_failure("load Lodge", "t.hunt:1: load: no scene \"Lodge\" in this build (the build has 0 \"Menu\", 1 \"Level\")");
    expect_failure("frames 1\nload 7", "t.hunt:2: load: no scene with build index 7 in this build (the build has 0 \"Menu\", 1 \"Level\")");
    // The index has eleven digits and doesn't fit 32 bits. It must be reported as written, not
    // wrapped round to some other index that might exist.
    expect_failure("load 99999999999", "t.hunt:1: load: no scene with build index 99999999999 in this build (the build has 0 \"Menu\", 1 \"Level\")");
}

TEST_F(ScriptRunnerTest, FramesAndWaitRunWholeFramesOfTheFrameTime) {
    const struct {
        const char* script;
        std::int64_t frames;
    } cases[] = {
        {"frames 3", 3},
        {"frames 0", 0},
        {"wait 1", 60},            // 60 frames of 1/60 s make one second despite rounding
        {"wait 0.01", 1},          // at least the time asked for
        {"dt 0.1\nwait 1", 10},
        {"dt 0.25\nwait 0.3", 2},
        {"dt 1\nwait 1", 3},       // the runtime clamps a frame to 1/3 s
    };
    // The cases share one runtime, so frames are counted as a difference. Those at 1/60 s come
    // before the first dt line. With dt 0.25, a wait of 0.3 needs 2 frames because one gives just
    // 0.25 s; with dt 1 each frame is cut to 1/3 s, so one second takes 3.
    for (const auto& c : cases) {
        const std::int64_t before = frame();
        expect_ok(c.script);
        EXPECT_EQ(frame() - before, c.frames) << c.script;
    }
    expect_ok("dt 0.05\nframes 4");
    EXPECT_FLOAT_EQ(runtime.time.unscaled_delta_time, 0.05f);
}

TEST_F(ScriptRunnerTest, UntilRunsFramesUntilItsConditionHoldsOrItsTimeRunsOut) {
    expect_ok("until var Test.count >= 3\n");  // holds at once: no frame
    EXPECT_EQ(frame(), 0);

    // Adds one to the test's variable in each frame, so the value a script waits for is also the
    // number of frames that it took.
    runtime.registry.add("Counting", [this](engine::Scene& s) {
        struct Count : engine::Component {
            int* n;
            void on_frame() override { ++*n; }
        };
        s.create("Counter").add_component<Count>().n = &count;
    });
    count = 0;
    expect_ok("load Counting\nuntil var Test.count == 30\n");
    EXPECT_EQ(frame(), 30);

    // The count isn't reset, so it goes on from 30 and 60 frames of 1/60 s bring it to 90. Loading
    // the scene again must replace the old counter: two of them would add 120.
    expect_failure("load Counting\nuntil var Test.count >= 1000 within 1\n",
                   "t.hunt:2: expected var Test.count >= 1000 within 1 s, got 90");
    EXPECT_EQ(frame(), 90);  // 30 before, then 60 frames make the second
    // With a limit of 0 the condition is checked without letting time pass, and the message still
    // reports what was found.
    expect_failure("until active Nobody true within 0", "t.hunt:1: expected \"Nobody\" active within 0 s, got no object named \"Nobody\"");
    // An assertion that cannot be checked at all fails at once.
    expect_failure("until var Test.flag > true", "t.hunt:1: expect var: Test.flag is a boolean; only == and != compare it");
}

TEST_F(ScriptRunnerTest, TapsAndPressesReachTheGuiAtTopLeftPixels) {
    // A tap takes two frames, one for the touch going down and one for it ending. Scripts count y
    // from the top, so 125 becomes 768 - 125 = 643 in the engine's coordinates.
    expect_ok("tap 200 125\n");  // inside the first button, 100..150 from the top
    EXPECT_EQ(seen.presses[0], 1);
    EXPECT_EQ(seen.presses[1], 0);
    EXPECT_EQ(frame(), 2);
    EXPECT_EQ(seen.touches, (std::vector<std::string>{"began 0 (200, 643)", "ended 0 (200, 643)"}));

    // The size is accepted although the runtime has already run 2 frames, because the limit
    // applies to frames run by the current script. A press without a number means the first button
    // of the style.
    expect_ok("size 800 600\npress startstyle 2\npress startstyle\n");
    EXPECT_EQ(seen.presses[1], 1);
    EXPECT_EQ(seen.presses[0], 2);
    // The frame before the press makes sure there is a repaint to search. The message gives the
    // number asked for and how many buttons matched.
    expect_failure("frames 1\npress startstyle 3",
                   "t.hunt:2: expected button 3 drawn with style \"startstyle\" in the latest repaint pass, got 2 such buttons");
    expect_failure("frames 1\npress zoomstyle",
                   "t.hunt:2: expected button 1 drawn with style \"zoomstyle\" in the latest repaint pass, got 0 such buttons");
}

TEST_F(ScriptRunnerTest, TouchesAndDragsMoveInEvenStepsAndEnd) {
    // Each touch command is followed by a frame, so that each phase is seen on its own. The drag
    // needs 6 frames for its 4 steps: one to go down, four moves and one to end.
    expect_ok("touch down 3 10 20\nframes 1\ntouch move 3 30 40\nframes 1\ntouch up 3\nframes 1\n"
              "drag 2 0 0 100 50 4\n");
    // A step of the drag is 100 / 4 = 25 across and 50 / 4 = 12.5 down, hence 768 - 12.5 = 755.5
    // after the first. Touches end where they last were, not at a new place.
    EXPECT_EQ(seen.touches, (std::vector<std::string>{
                                "began 3 (10, 748)", "moved 3 (30, 728)", "ended 3 (30, 728)",
                                "began 2 (0, 768)", "moved 2 (25, 755.5)", "moved 2 (50, 743)", "moved 2 (75, 730.5)",
                                "moved 2 (100, 718)", "ended 2 (100, 718)"}));
    EXPECT_EQ(frame(), 3 + 6);

    // The scripts below put down ids not used earlier in this test, so a leftover touch can't be
    // the reason for an error.
    expect_failure("touch up 5", "t.hunt:1: touch up: touch 5 is not down");
    expect_failure("touch move 5 1 1", "t.hunt:1: touch move: touch 5 is not down");
    expect_failure("touch down 1 0 0\ntouch down 1 5 5", "t.hunt:2: touch down: touch 1 is already down");
    expect_failure("touch down 4 0 0\ndrag 4 0 0 1 1 1", "t.hunt:2: drag: touch 4 is already down");
    // A tap uses touch 0, so it can't start while the script itself holds that id.
    expect_failure("touch down 0 1 1\ntap 5 5",
                   "t.hunt:2: touch 0 is held down by the script; lift it first (touch up 0)");
}

TEST_F(ScriptRunnerTest, KeysGoDownInTheNextFrameOnly) {
    // The first key line acts in frame 2 and is gone in frames 3 and 4; the second acts in frame
    // 5. The lower case k must name the same key.
    expect_ok("frames 1\nkey K\nframes 3\nkey k\nframes 1\n");
    EXPECT_EQ(seen.k_frames, (std::vector<std::int64_t>{2, 5}));
}

TEST_F(ScriptRunnerTest, ScreenPicturesAreTouchedAtTheirCentre) {
    // The picture's rectangle starts at (800, 0) and is 100 wide and high, so its centre is (850,
    // 50). Its y already counts from the bottom and must not be turned over as for a plain tap.
    expect_ok("tap-image FireButton\n");
    EXPECT_EQ(seen.picture_taps, 1);
    EXPECT_EQ(frame(), 2);
    EXPECT_EQ(seen.touches.front(), "began 0 (850, 50)");

    // The earlier tap also counted a frame with the pointer down, so the counter starts afresh.
    // The frame in which the touch ends is not one of the 5, and the whole hold counts as a single
    // tap.
    seen.frames_pointer_down = 0;
    expect_ok("hold-image FireButton 5\n");
    EXPECT_EQ(seen.frames_pointer_down, 5);
    EXPECT_EQ(seen.picture_taps, 2);

    expect_failure("tap-image Nothing", "t.hunt:1: expected a screen picture on an object named \"Nothing\", got no such object");
    expect_failure("hold-image Panel 2", "t.hunt:1: expected a screen picture on an object named \"Panel\", got an object without one");
}

TEST_F(ScriptRunnerTest, AssertionsHoldOrSayWhatTheySaw) {
    // The tolerance for fractions applies to all comparisons, not just to equality: 0.25004 equals
    // 0.25, so both > and != fail against it, while < 0.2502 holds. The time scale follows the
    // same rule, which is why 1 fails != 1.00005.
    const struct {
        const char* line;
        const char* error;  // "" when it holds
    } cases[] = {
        {"expect scene Menu", ""},
        {"expect scene 0", ""},
        {"expect scene 1", "expected scene 1, got scene \"Menu\" (build index 0)"},
        {"expect scene Level", "expected scene \"Level\", got scene \"Menu\" (build index 0)"},
        {"expect pref cash 0", ""},  // absent reads 0
        {"expect pref cash > 0", "expected pref cash > 0, got 0"},
        {"expect var Test.count 3", ""},
        {"expect var Test.count <= 2", "expected var Test.count <= 2, got 3"},
        {"expect var Test.count 3.00001", "expected var Test.count == 3.00001, got 3"},  // whole numbers compare exactly
        {"expect var Test.ratio 0.25", ""},  // floats within 1e-4
        {"expect var Test.ratio > 0.25", "expected var Test.ratio > 0.25, got 0.25004"},
        {"expect var Test.ratio != 0.25", "expected var Test.ratio != 0.25, got 0.25004"},
        {"expect var Test.ratio < 0.2502", ""},
        {"expect var Test.ratio 0.2502", "expected var Test.ratio == 0.2502, got 0.25004"},
        {"expect var Test.flag true", ""},
        {"expect var Test.flag != false", ""},
        {"expect var Test.flag false", "expected var Test.flag == false, got true"},
        {"expect var Test.flag yes", "expect var: Test.flag is a boolean, got \"yes\""},
        {"expect var Test.name \"Stag One\"", ""},
        {"expect var Test.name != Stag", ""},
        {"expect var Test.name Stag", "expected var Test.name == Stag, got \"Stag One\""},
        {"expect var Test.name > Stag", "expect var: Test.name is a string; only == and != compare it"},
        {"expect var Test.count many", "expect var: Test.count is a number, got \"many\""},
        {"expect var Test.missing 1", "expected var Test.missing == 1, got no such variable"},
        {"expect active Panel true", ""},
        {"expect active Hidden false", ""},
        {"expect active Hidden true", "expected \"Hidden\" active, got inactive"},
        {"expect active Nobody false", "expected \"Nobody\" inactive, got no object named \"Nobody\""},
        {"expect position Panel 1 2 3", ""},
        {"expect position Panel 1 2 3.02", "expected \"Panel\" at (1, 2, 3.02) within 0.01, got (1, 2, 3)"},
        {"expect position Panel 1 2 3.02 0.05", ""},
        {"expect position Hidden 0 0 0", ""},  // inactive objects are found too
        {"expect near Panel Twin", ""},
        {"expect near Panel Hidden", "expected \"Panel\" within 0.01 of \"Hidden\", got a distance of 3.741657"},
        {"expect near Panel Nobody", "expected \"Panel\" within 0.01 of \"Nobody\", got no object named \"Nobody\""},
        {"expect drawn startstyle", ""},
        {"expect drawn startstyle 2", ""},
        {"expect drawn startstyle 1", "expected \"startstyle\" drawn 1 time, got drawn 2 times"},
        {"expect drawn zoomstyle", "expected \"zoomstyle\" drawn, got drawn 0 times"},
        {"expect not-drawn zoomstyle", ""},
        {"expect not-drawn label", "expected \"label\" not drawn, got drawn 1 time"},
        {"expect rect startstyle 100 100 200 50", ""},
        {"expect rect startstyle 100 100.4 200 50", ""},  // within the default 0.5
        {"expect rect startstyle 100 101 200 50", "expected \"startstyle\" at (100, 101, 200, 50) within 0.5, got (100, 100, 200, 50)"},
        {"expect rect startstyle 100 101 200 50 2", ""},
        {"expect rect zoomstyle 0 0 1 1", "expected \"zoomstyle\" at (0, 0, 1, 1) within 0.5, got nothing so named drawn"},
        {"expect text START", ""},
        {"expect text \"Score 3\"", ""},
        {"expect text Score", "expected text \"Score\" drawn, got texts \"START\", \"Score 3\""},
        {"expect no-text Score", ""},
        {"expect no-text \"Score 3\"", "expected no text \"Score 3\", got it drawn with \"label\""},
        {"expect timescale 1", ""},
        {"expect timescale >= 0.99995", ""},
        {"expect timescale != 1.00005", "expected timescale != 1.00005, got 1"},
        {"expect timescale < 1", "expected timescale < 1, got 1"},
    };
    for (const auto& c : cases) {
        const app::ScriptResult r = run(std::string("frames 1\n") + c.line + "\n");
        if (*c.error) {
            EXPECT_EQ(r.exit_code, 1) << c.line;
            EXPECT_EQ(r.error, std::string("t.hunt:2: ") + c.error) << c.line;
        } else {
            EXPECT_EQ(r.exit_code, 0) << c.line;
            EXPECT_EQ(r.error, "") << c.line;
        }
    }
}

TEST_F(ScriptRunnerTest, ShapingCommandsWriteTheStoreSeedAndMission) {
    // The second value for cash replaces the first, and negative amounts are stored as they are.
    expect_ok("set cash 1500\nset cash -2\nset gun3 1\nseed 42\n");
    EXPECT_EQ(runtime.store().get("cash"), -2);
    EXPECT_EQ(runtime.store().get("gun3"), 1);
    // A fresh generator with the same seed must give the same first value, which also means that
    // playing this script drew no random number after the seed.
    engine::Random expected(42);
    EXPECT_EQ(runtime.random.value(), expected.value());

    expect_failure("mission 2 23 hint", "t.hunt:1: mission: this build has no variable DragonCounter.totalanimals");
    int total = 0;
    float limit = 0;
    std::string hint;
    runtime.variables.add("DragonCounter.totalanimals", &total);
    runtime.variables.add("GUI_Controller.time_Limit", &limit);
    runtime.variables.add("GUI_Controller.hint", &hint);
    expect_ok("mission 2 23.5 \"Hunt Two Stag's by sniper gun.\"\n");
    EXPECT_EQ(total, 2);
    EXPECT_EQ(limit, 23.5f);
    EXPECT_EQ(hint, "Hunt Two Stag's by sniper gun.");

    // Registering the name again makes it refer to this int, since the last script's 40 arrives
    // here. A whole number variable refuses 23.5 instead of cutting it to 23.
    int whole_limit = 0;
    runtime.variables.add("GUI_Controller.time_Limit", &whole_limit);
    expect_failure("mission 3 23.5 x", "t.hunt:1: mission: GUI_Controller.time_Limit holds a whole number, got \"23.5\"");
    expect_ok("mission 3 40 x\n");
    EXPECT_EQ(whole_limit, 40);
}

TEST_F(ScriptRunnerTest, SizeActsOnlyBeforeTheFirstFrame) {
    // The first size line must have taken effect and the late one must change nothing, so the
    // screen stays at 800 by 600.
    expect_failure("size 800 600\nframes 1\nsize 640 480\n",
                   "t.hunt:3: size: the screen size can only change before the first frame");
    EXPECT_EQ(runtime.screen_size, glm::vec2(800, 600));
}

TEST_F(ScriptRunnerTest, AdsSetsTheAdvertisingConfigurationOnlyBeforeTheFirstFrame) {
    expect_ok("ads fill_percent 30\nads latency_ms -1\n");
    const engine::AdConfig& config = engine::AdService::of(runtime).config();
    EXPECT_EQ(config.fill_percent, 30);
    EXPECT_EQ(config.latency_min_ms, 0) << "a bad value is clamped, not a failure";
    EXPECT_TRUE(runtime.log.contains("latency_ms=-1 is outside"));
    expect_failure("frames 1\nads fill_percent 0\n",
                   "t.hunt:2: ads: the advertising configuration can only change before the first frame");
}

TEST_F(ScriptRunnerTest, OnlyPrintAndDumpWriteAndAFailureStopsTheRun) {
    // The script holds a backslash and an n, which become a line break inside the printed text.
    // The missing "never" shows that nothing runs after the failed assertion.
    expect_failure("print \"one\\ntwo\"\nframes 1\nexpect scene Level\nprint never\n",
                   "t.hunt:3: expected scene \"Level\", got scene \"Menu\" (build index 0)");
    EXPECT_EQ(out.str(), "one\ntwo\n");
    out.str("");
    expect_ok("dump\n");
    // A search that may match only at position 0 tests how the text begins, leaving the rest of
    // the dump open. The frame is still 1 because it was run by the script before and dump adds
    // none.
    EXPECT_EQ(out.str().rfind("{\"scene\": \"Menu\", \"build_index\": 0, \"frame\": 1,", 0), 0u) << out.str();
    EXPECT_EQ(out.str().back(), '\n');
}

TEST_F(ScriptRunnerTest, CommandsOfMissingHooksFailClearly) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"aim Stag1", "aim: no player rig in this build"},
        {"aim Stag1 head", "aim: no player rig in this build"},
        {"autohunt within 5", "autohunt: no player rig in this build"},
        {"screenshot shot.png", "screenshot: rendering is not available in this build"},
        {"expect sound shot", "expect sound: no sound records in this build"},
        {"expect no-sound *", "expect no-sound: no sound records in this build"},
        {"until sound shot", "expect sound: no sound records in this build"},
    };
    for (const auto& c : cases) expect_failure(c.line, std::string("t.hunt:1: ") + c.error);
}

TEST_F(ScriptRunnerTest, HooksCarryTheirCommands) {
    std::vector<std::string> aims;
    // An empty string means success and other text becomes the error, to which the runner adds the
    // place and "aim: ". Without a part named in the script, the hook is given the body.
    hooks.aim = [&](engine::Runtime&, std::string_view object, app::AimPart part) {
        aims.push_back(std::string(object) + (part == app::AimPart::head ? " head" : " body"));
        return object == "Ghost" ? std::string("no object named \"Ghost\"") : std::string();
    };
    expect_ok("aim Stag1\naim Stag2 head\naim Stag3 body\n");
    EXPECT_EQ(aims, (std::vector<std::string>{"Stag1 body", "Stag2 head", "Stag3 body"}));
    expect_failure("aim Ghost", "t.hunt:1: aim: no object named \"Ghost\"");

    int hunt_calls = 0;
    hooks.autohunt_frame = [&](engine::Runtime& rt) {
        ++hunt_calls;
        return app::AutohuntStep{rt.time.frame_count >= 100, {}};
    };
    const std::int64_t before = frame();
    expect_ok("autohunt\n");
    EXPECT_EQ(frame(), 100);
    // The hook is asked before each frame and once more when frame 100 has been reached, so there
    // is one call more than frames run. Starting from frame 0 that is 101.
    EXPECT_EQ(hunt_calls, 100 - before + 1);
    // A default step reports no end, so the time limit has to stop the hunt.
    hooks.autohunt_frame = [](engine::Runtime&) { return app::AutohuntStep{}; };
    expect_failure("autohunt within 1", "t.hunt:1: expected the success or failure panel within 1 s, got neither");

    std::string shot;
    // The hook decides when the frame to be pictured runs, by calling run_frame, which must
    // advance the game by exactly one frame.
    hooks.screenshot = [&](engine::Runtime& rt, const std::filesystem::path& file, const std::function<void()>& run_frame) {
        const std::int64_t f = rt.time.frame_count;
        run_frame();
        shot = file.string() + " at frame " + std::to_string(rt.time.frame_count - f);
        return std::string();
    };
    expect_ok("screenshot out/level.png\n");
    EXPECT_EQ(shot, "out/level.png at frame 1");

    // Each call hands out the next list and starts over after the third, so setting next chooses
    // what the following assertion hears.
    std::vector<std::vector<std::string>> played = {{"shot", "reload"}, {}, {"shot"}};
    std::size_t next = 0;
    hooks.take_sounds = [&](engine::Runtime&) { return played[next++ % played.size()]; };
    // Each assertion takes the sounds once: reload is in the first list, the second is empty and
    // the third has a shot. The second one holds only if the sounds already taken are not carried
    // over.
    expect_ok("expect sound reload\nexpect no-sound *\nexpect sound *\n");
    next = 0;
    expect_failure("expect no-sound shot", "t.hunt:1: expected no sound \"shot\" played, got played \"shot\", \"reload\"");
    next = 1;
    expect_failure("expect sound shot", "t.hunt:1: expected sound \"shot\" played, got no sound played");
}

}  // namespace
