// Timed continuations: what they wait on, and that they die with their owner.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/world_fixture.hpp"

namespace {

using test_support::WorldTest;

struct Waiter : engine::Component {
    // Borrowed from the fixture and not checked for null, so it must be set before a task gets
    // past its waits.
    std::vector<std::string>* log = nullptr;
    // The text is taken by value so that the coroutine keeps its own copy across the wait; a
    // reference to the caller's temporary would dangle by the time it is logged.
    engine::Task wait_then(float s, std::string what) {
        co_await engine::seconds(s);
        log->push_back(what);
    }
    engine::Task frames_then(int n, std::string what) {
        for (int i = 0; i < n; ++i) co_await engine::next_frame();
        log->push_back(what);
    }
};

class TaskTest : public WorldTest {
protected:
    std::vector<std::string> log;
    Waiter* waiter = nullptr;
    void SetUp() override {
        // Registered so that the "scene loaded" case further down has a scene to switch to.
        world.runtime.registry.add("Other", [](engine::Scene& s) { s.create("other"); });
        world.build([this](engine::Scene& s) {
            waiter = &s.create("waiter").add_component<Waiter>();
            waiter->log = &log;
        });
    }
};

TEST_F(TaskTest, SecondsAreScaledGameTimeAndStopWhilePaused) {
    waiter->start(waiter->wait_then(2.0f, "shown"));
    world.run_for(1.0f);
    world.runtime.time.time_scale = 0;
    world.run_for(5.0f);
    EXPECT_TRUE(log.empty());
    // The wait is 2.0 game seconds. The first run gives 1.0 and the pause gives 0; at half speed
    // 1.9 gives 0.95, or 1.95 in all, and the last 0.15 gives 0.075, which passes 2.0.
    world.runtime.time.time_scale = 0.5f;  // slow motion stretches the wait
    world.run_for(1.9f);
    EXPECT_TRUE(log.empty());
    world.run_for(0.15f);
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
}

TEST_F(TaskTest, StartRunsToTheFirstWaitAtOnce) {
    struct Immediate : engine::Component {
        bool before = false, after = false;
        engine::Task run() {
            before = true;
            co_await engine::next_frame();
            after = true;
        }
    };
    auto& c = waiter->object().add_component<Immediate>();
    c.start(c.run());
    EXPECT_TRUE(c.before);
    EXPECT_FALSE(c.after);
    world.step();
    EXPECT_TRUE(c.after);
}

TEST_F(TaskTest, NextFrameResumesOncePerFrameAndZeroSecondsWaitsAFrame) {
    waiter->start(waiter->frames_then(3, "three"));
    waiter->start(waiter->wait_then(0.0f, "zero"));
    EXPECT_TRUE(log.empty());
    // One step ends the zero wait but gives frames_then only the first of its three resumptions;
    // the next two steps give the others.
    world.step();
    EXPECT_EQ(log, std::vector<std::string>{"zero"});
    world.step(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back(), "three");
}

TEST_F(TaskTest, EndOfFrameRunsAfterTheGuiPasses) {
    struct Late : engine::Component {
        std::vector<std::string>* log = nullptr;
        void on_gui(engine::Gui& gui) override {
            // on_gui is called for several passes in a frame, so logging only the repaint leaves
            // one entry per frame.
            if (gui.pass() == engine::GuiPass::repaint) log->push_back("repaint");
        }
        engine::Task capture() {
            co_await engine::end_of_frame();
            log->push_back("captured");
            co_await engine::end_of_frame();
            log->push_back("again");
        }
    };
    auto& late = world.scene().create("late").add_component<Late>();
    late.log = &log;
    world.step();  // late starts
    // Drops whatever the first step logged, so the order is counted from the start of the capture.
    log.clear();
    late.start(late.capture());
    world.step();
    EXPECT_EQ(log, (std::vector<std::string>{"repaint", "captured"}));
    // The second wait must reach the end of the next frame, not the one it was started in, so each
    // step adds one repaint and then one entry of the task.
    world.step();
    EXPECT_EQ(log, (std::vector<std::string>{"repaint", "captured", "repaint", "again"}));
}

TEST_F(TaskTest, AWaitCutShortNeverResumes) {
    struct Case {
        const char* what;
        std::function<void(test_support::World&, Waiter&)> cut;
    };
    const Case cases[] = {
        {"component destroyed", [](auto& w, Waiter& c) { w.scene().destroy(c); }},
        {"object destroyed", [](auto& w, Waiter& c) { w.scene().destroy(c.object()); }},
        {"object deactivated", [](auto&, Waiter& c) { c.object().set_active(false); }},
        {"scene loaded", [](auto& w, Waiter&) { w.runtime.load_scene("Other"); }},
        {"stopped", [](auto&, Waiter& c) { c.stop_all_tasks(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Each case needs a new waiter, because the cut before it may have destroyed the old one
        // or replaced its scene.
        world.build([this](engine::Scene& s) {
            waiter = &s.create("waiter").add_component<Waiter>();
            waiter->log = &log;
        });
        waiter->start(waiter->wait_then(1.0f, "late"));
        world.step();
        c.cut(world, *waiter);
        // Twice the length of the wait, so a task that survived the cut would have logged by now.
        world.run_for(2.0f);
        // Switching the object back on must not revive the wait. Only this case may touch waiter
        // here, since others have destroyed it. The std::string makes this a comparison of text
        // and not of pointers.
        if (c.what == std::string("object deactivated")) waiter->object().set_active(true);
        world.run_for(2.0f);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(TaskTest, ATaskMayDestroyItsOwnObjectAndStopItself) {
    struct SelfDestruct : engine::Component {
        int steps = 0;
        engine::Task run() {
            co_await engine::next_frame();
            ++steps;
            scene().destroy(object());
            ++steps;  // the rest of this resumption still runs
            co_await engine::next_frame();
            ++steps;
        }
        engine::Task quit_early() {
            co_await engine::next_frame();
            ++steps;
            // Stopping from inside does not cut the running code short; the task simply never
            // returns from the wait that follows.
            stop_all_tasks();
            co_await engine::next_frame();
            // A large jump, so a wrong resumption would read 101 and not pass for an ordinary
            // step.
            steps += 100;
        }
    };
    auto& a = world.scene().create("a").add_component<SelfDestruct>();
    auto& b = world.scene().create("b").add_component<SelfDestruct>();
    a.start(a.run());
    b.start(b.quit_early());
    world.step(3);
    EXPECT_EQ(world.scene().find("a"), nullptr);
    EXPECT_EQ(b.steps, 1);
}

TEST_F(TaskTest, StopTaskEndsOnlyThatOne) {
    // Both waits have the same length, so only the handle tells them apart, and stopping the wrong
    // one would leave "first" in the log.
    const auto first = waiter->start(waiter->wait_then(0.5f, "first"));
    waiter->start(waiter->wait_then(0.5f, "second"));
    waiter->stop_task(first);
    world.run_for(1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
}

}  // namespace
