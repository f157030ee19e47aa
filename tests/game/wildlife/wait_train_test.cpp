// The waits an animal starts one more of in every frame end exactly when
// engine continuations of the same length would, in the same order.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/runtime.hpp"
#include "game/wildlife/wait_train.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using Ended = std::vector<std::pair<std::int64_t, int>>;  // (frame, deed)

// Starts every wait twice, in its frame step as an animal does: on its train and as an engine
// continuation.
class Twins : public engine::Component {
public:
    game::WaitTrain train{*this, [this](int deed) { by_train.emplace_back(frame(), deed); }};
    Ended by_train, by_task;
    std::function<void(Twins&, int frame)> schedule;

    void on_frame() override { schedule(*this, frames_++); }
    void start_both(float seconds, int deed) {
        train.start(seconds, static_cast<std::uint8_t>(deed));
        start(wait(seconds, deed));
    }

private:
    int frames_ = 0;
    std::int64_t frame() const { return runtime().time.frame_count; }
    engine::Task wait(float seconds, int deed) {
        co_await engine::seconds(seconds);
        by_task.emplace_back(frame(), deed);
    }
};

TEST(WaitTrain, EndsItsWaitsInTheFramesAndOrderOfEngineWaits) {
    test_support::World world;
    Twins* twins = nullptr;
    world.build([&](engine::Scene& scene) { twins = &scene.create("Twins").add_component<Twins>(); });
    twins->schedule = [](Twins& t, int frame) {
        // One more wait per frame for a second, as at a waypoint...
        if (frame < 60) t.start_both(1.0f, 1);
        // ...shorter ones started later that end before the earlier ones...
        if (frame >= 30 && frame < 40) t.start_both(0.5f, 2);
        // ...one that cannot end in the frame that starts it, and several started in one frame.
        if (frame == 50) t.start_both(0, 3);
        if (frame == 90)
            for (int deed = 4; deed < 7; ++deed) t.start_both(0.25f, deed);
    };
    engine::Time& time = world.runtime.time;
    for (int frame = 0; frame < 400; ++frame) {
        // Slow motion and a pause stretch them all.
        if (frame == 70) time.time_scale = 0;
        if (frame == 80) time.time_scale = 0.37f;
        if (frame == 150) time.time_scale = 1;
        world.step();
    }
    EXPECT_EQ(twins->train.pending(), 0u);
    EXPECT_EQ(twins->by_train.size(), 60u + 10u + 1u + 3u);
    EXPECT_EQ(twins->by_train, twins->by_task);
}

}  // namespace
