// What bullets cost per frame in "TestRange" with its row of targets, headless.
//
//   in_flight   N bullets kept flying over the row (aimed above the wall, the slowest
//               rifle: each flies its whole 3 s life), so every frame is N hit rays and
//               N running look-aheads that find nothing, and the bodies' physics. The
//               empty range (N = 0) is the baseline.
//   striking    20 bullets of the fastest rifle kept in flight at the row: about 1.7 end
//               on a board, the dummy or the wall every frame and are fired again at
//               once (each new one casts its long look-ahead), leaving their puffs and
//               hit sounds behind: a hail far past any rifle's fire rate.
//
// Figures: bench/results/.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/prefabs/bullet.hpp"
#include "content/prefabs/targets.hpp"
#include "content/scenes/test_range.hpp"
#include "engine/core/runtime.hpp"
#include "game/state/progress_keys.hpp"

namespace {

constexpr float frame_time = 1.0f / 60.0f;  // seconds
constexpr glm::vec3 eye{0, 1.7f, 0};         // the range's shooting point, at eye height

// Degrees above the horizon a shot may leave at.
struct Elevation {
    float low, high;
};
constexpr Elevation over_the_wall{1.6f, 3.0f};  // the wall's top is 1.3 degrees up from the eye
constexpr Elevation at_the_row{-0.6f, 0.3f};

class Range {
public:
    Range(int bullets, int gun, Elevation elevation) : bullets_(bullets), elevation_(elevation) {
        runtime_.store().set(game::keys::Gun, gun);
        runtime_.registry.add("TestRange", [](engine::Scene& scene) {
            content::build_test_range(scene);
            content::add_target_row(scene, {0, 0, 0});
        });
        runtime_.load_scene_now("TestRange");
        for (int i = 0; i < 240; ++i) frame();  // a steady state before timing
    }

    void frame() {
        std::erase_if(flying_, [](const engine::Ref<engine::SceneObject>& b) { return !b; });
        while (static_cast<int>(flying_.size()) < bullets_) fire();
        runtime_.frame(frame_time);
    }
    std::size_t fired() const { return fired_; }

private:
    // A shot across the row, to either side of it.
    void fire() {
        const float yaw = glm::radians(runtime_.random.range(-3.0f, 3.0f));
        const float pitch = glm::radians(runtime_.random.range(elevation_.low, elevation_.high));
        const glm::vec3 aim{std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
        const glm::quat facing = glm::quatLookAtLH(aim, glm::vec3(0, 1, 0));
        flying_.emplace_back(runtime_.scene().spawn(content::bullet_template(), "Bullet", eye, facing));
        ++fired_;
    }

    engine::Runtime runtime_;
    int bullets_;
    Elevation elevation_;
    std::vector<engine::Ref<engine::SceneObject>> flying_;
    std::size_t fired_ = 0;
};

void run(benchmark::State& state, Range& range) {
    const std::size_t before = range.fired();
    for (auto _ : state) range.frame();
    state.counters["fired/frame"] =
        static_cast<double>(range.fired() - before) / static_cast<double>(state.iterations());
}

// Argument: bullets in flight.
void in_flight(benchmark::State& state) {
    Range range(static_cast<int>(state.range(0)), 1, over_the_wall);
    run(state, range);
}

void striking(benchmark::State& state) {
    Range range(20, 7, at_the_row);
    run(state, range);
}

}  // namespace

BENCHMARK(in_flight)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(striking)->Unit(benchmark::kMicrosecond);
