// The order of one frame, the clocks and the fixed physics step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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

// Notes each hook it gets as "<name>:<hook>" in one shared log, and may act on another
// component in its on_frame.
struct Noter : engine::Component {
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> in_frame;  // run once, in the next on_frame
    void on_start() override { log->push_back(name + ":start"); }
    void on_frame() override {
        log->push_back(name + ":frame");
        if (auto act = std::exchange(in_frame, nullptr)) act();
    }
};
// Inherits its hooks from Noter without declaring any: it must still get them.
struct QuietNoter : Noter {};
// Declares its frame hook out of reach of the scene's look at the class.
class PrivateNoter : public Noter {
    void on_frame() override { log->push_back(name + ":private frame"); }
};

TEST_F(WorldTest, FramePassesKeepCreationOrderAndLifecycleAsComponentsComeAndGo) {
    std::vector<std::string> log;
    Noter* a = nullptr;
    Noter* b = nullptr;
    Noter* c = nullptr;
    engine::SceneObject* holder = nullptr;
    const auto note = [&log](Noter& n, std::string name) -> Noter& {
        n.name = std::move(name);
        n.log = &log;
        return n;
    };
    world.build([&](engine::Scene& s) {
        holder = &s.create("holder");
        a = &note(holder->add_component<Noter>(), "a");
        engine::SceneObject& quiet = s.create("quiet");
        note(quiet.add_component<QuietNoter>(), "q");
        engine::SceneObject& hidden = s.create("hidden");
        note(hidden.add_component<PrivateNoter>(), "p");
        engine::SceneObject& other = s.create("other");
        b = &note(other.add_component<Noter>(), "b");
        c = &note(other.add_component<Noter>(), "c");
    });
    world.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "q:start", "p:start", "b:start", "c:start", "a:frame", "q:frame",
                                             "p:private frame", "b:frame", "c:frame"}));

    // a destroys c and adds d within the pass: c gets no more hooks at once; d starts in the
    // next frame's start pass and then has its frames after the older ones.
    log.clear();
    a->in_frame = [&] {
        world.scene().destroy(*c);
        note(holder->add_component<Noter>(), "d");
    };
    world.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:frame", "q:frame", "p:private frame", "b:frame"}));
    log.clear();
    world.step();
    EXPECT_EQ(log, (std::vector<std::string>{"d:start", "a:frame", "q:frame", "p:private frame", "b:frame", "d:frame"}));

    // Switched off, deactivated, and back: the place in the order is kept.
    log.clear();
    a->set_enabled(false);
    b->object().set_active(false);
    world.step();
    EXPECT_EQ(log, (std::vector<std::string>{"q:frame", "p:private frame", "d:frame"}));
    log.clear();
    a->set_enabled(true);
    b->object().set_active(true);
    world.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:frame", "q:frame", "p:private frame", "b:frame", "d:frame"}));
}

TEST_F(WorldTest, AComponentOnAnInactiveObjectStartsWhenTheObjectIsActivated) {
    std::vector<std::string> log;
    Noter* late = nullptr;
    world.build([&](engine::Scene& s) {
        engine::SceneObject& o = s.create("late");
        o.set_active(false);
        late = &o.add_component<Noter>();
        late->name = "late";
        late->log = &log;
    });
    world.step(3);
    EXPECT_TRUE(log.empty());
    late->object().set_active(true);
    world.step();
    EXPECT_EQ(log, (std::vector<std::string>{"late:start", "late:frame"}));
}

}  // namespace
