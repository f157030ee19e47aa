// The order of one frame, the clocks and the fixed physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/world_fixture.hpp"

namespace {

using test_support::WorldTest;

struct Recorder : engine::Component {
    std::vector<std::string>* log = nullptr;
    void on_create() override { log->push_back("create"); }
    void on_start() override {
        log->push_back("start");
        start(every_frame());
    }
    void on_physics_step() override { log->push_back("physics"); }
    void on_frame() override { log->push_back("frame"); }
    void on_gui(engine::Gui& gui) override {
        static const char* names[] = {"gui:layout", "gui:pointer", "gui:repaint"};
        log->push_back(names[static_cast<int>(gui.pass())]);
    }
    engine::Task every_frame() {
        for (;;) {
            co_await engine::next_frame();
            log->push_back("task");
            co_await engine::end_of_frame();
            log->push_back("end of frame");
        }
    }
};

// Records where it runs relative to the components.
struct StepSystem : engine::System {
    std::vector<std::string>* log;
    explicit StepSystem(std::vector<std::string>* l) : log(l) {}
    void physics_step(engine::Scene&, float) override { log->push_back("world step"); }
    void advance(engine::Scene&, float) override { log->push_back("advance"); }
    void render(engine::Scene&) override { log->push_back("render"); }
};

TEST_F(WorldTest, OneFrameRunsItsPhasesInOrder) {
    std::vector<std::string> log;
    world.runtime.add_system(std::make_unique<StepSystem>(&log));
    world.runtime.time.fixed_delta_time = 1.0f / 60.0f;
    world.build([&](engine::Scene& s) { s.create("r").add_component<Recorder>().log = &log; });
    world.step();  // start, then the task waits for the next frame
    log.clear();
    world.touch_down(0, {10, 10});
    world.step();
    const std::vector<std::string> expected = {
        "physics", "world step", "frame", "task", "advance", "render",
        "gui:layout", "gui:pointer", "gui:repaint", "end of frame"};
    EXPECT_EQ(log, expected);
    log.clear();
    world.step();  // the touch is stationary now: no pointer pass, at least two passes
    EXPECT_EQ(std::count(log.begin(), log.end(), "gui:pointer"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "gui:layout"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "gui:repaint"), 1);
}

TEST_F(WorldTest, ClocksFollowTheTimeScaleAndClampSpikes) {
    world.build([](engine::Scene&) {});
    auto& t = world.runtime.time;
    world.runtime.frame(0.1f);
    EXPECT_FLOAT_EQ(t.time, 0.1f);
    t.time_scale = 0.5f;
    world.runtime.frame(0.1f);
    EXPECT_FLOAT_EQ(t.delta_time, 0.05f);
    EXPECT_FLOAT_EQ(t.unscaled_time, 0.2f);
    t.time_scale = 1;
    world.runtime.frame(5.0f);  // a stall counts as at most a third of a second
    EXPECT_FLOAT_EQ(t.unscaled_delta_time, 1.0f / 3.0f);
    world.runtime.frame(-1.0f);
    world.runtime.frame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(t.unscaled_delta_time, 0.0f);
    EXPECT_EQ(t.frame_count, 5);
}

TEST_F(WorldTest, PhysicsStepsFollowScaledTimeAndNeverDivideByAZeroStep) {
    struct Steps : engine::Component {
        int count = 0;
        float seen_delta = 0;
        void on_physics_step() override {
            ++count;
            seen_delta = runtime().time.delta_time;
        }
    };
    Steps* steps = nullptr;
    world.build([&](engine::Scene& s) { steps = &s.create("s").add_component<Steps>(); });
    world.step();
    auto& t = world.runtime.time;
    struct Case {
        float scale, fixed;
        int frames, expected;
    };
    const Case cases[] = {
        {1, 0.02f, 60, 50},       // one second of game time
        {0.5f, 0.01f, 60, 50},    // slow motion with the step scaled alike
        {0, 0.02f, 60, 0},        // paused
        {1, 0, 60, 0},            // no step
        {1, -0.02f, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " step " << c.fixed);
        t.time_scale = c.scale;
        t.fixed_delta_time = c.fixed;
        world.step();  // drain what the previous case left
        steps->count = 0;
        world.step(c.frames);
        EXPECT_NEAR(steps->count, c.expected, 1);
        if (c.expected) {
            EXPECT_FLOAT_EQ(steps->seen_delta, c.fixed);
        }
    }
}

TEST_F(WorldTest, DisabledComponentsGetNoHooks) {
    std::vector<std::string> log;
    Recorder* r = nullptr;
    world.build([&](engine::Scene& s) {
        r = &s.create("r").add_component<Recorder>();
        r->log = &log;
        r->set_enabled(false);
    });
    world.step(2);
    EXPECT_EQ(log, std::vector<std::string>{"create"});
    r->set_enabled(true);
    world.step();
    EXPECT_EQ(log[1], "start");
}

}  // namespace
