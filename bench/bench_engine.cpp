// What the engine costs per frame on its own: a busy scene's frame, a settings
// read, and the GUI passes of a menu-sized screen. Run headless; see
// bench/results/ for recorded figures and the machines they came from.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"

namespace {

constexpr float frame_time = 1.0f / 60.0f;  // seconds

// A runtime whose only scene is built by `builder`, loaded and one frame in, so that
// every on_start has run before timing begins.
std::unique_ptr<engine::Runtime> runtime_with(engine::SceneBuilder builder) {
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->registry.add("Bench", std::move(builder));
    runtime->load_scene_now("Bench");
    runtime->frame(frame_time);
    return runtime;
}

// Costs nothing itself: what the scene's passes spend on a component with no work.
struct Idle : engine::Component {};

// Moves its object along a small circle every frame, so world poses change.
struct Mover : engine::Component {
    float phase = 0;  // radians
    void on_frame() override {
        const float t = runtime().time.time + phase;
        transform().set_position({std::cos(t), 0.5f, std::sin(t)});
    }
};

// 1,000 idle objects and 100 that move every frame.
void frame_of_busy_scene(benchmark::State& state) {
    auto runtime = runtime_with([](engine::Scene& scene) {
        for (int i = 0; i < 1000; ++i) scene.create("idle" + std::to_string(i)).add_component<Idle>();
        for (int i = 0; i < 100; ++i)
            scene.create("mover" + std::to_string(i)).add_component<Mover>().phase = 0.1f * float(i);
    });
    for (auto _ : state) runtime->frame(frame_time);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(frame_of_busy_scene)->Unit(benchmark::kMicrosecond);

// One read from a store of 100 keys, cycling through them so no single entry stays hot.
void store_get(benchmark::State& state) {
    engine::SettingsStore store;
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) {
        keys.push_back("level_" + std::to_string(i) + "_done");
        store.set(keys.back(), i);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.get(keys[next]));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(store_get);

// A menu of 50 buttons drawn on a 1024 by 768 canvas.
struct ButtonGrid : engine::Component {
    engine::GuiStyle style = make_style();
    static engine::GuiStyle make_style() {
        engine::GuiStyle s;
        s.name = "benchbutton";
        s.caption = "HUNT";
        return s;
    }
    void on_gui(engine::Gui& gui) override {
        engine::CanvasScope canvas(gui, 1024, 768);
        for (int i = 0; i < 50; ++i) {
            const engine::Rect r{20.0f + 100.0f * float(i % 10), 40.0f + 140.0f * float(i / 10), 90, 60};
            benchmark::DoNotOptimize(gui.button(r, style));
        }
    }
};

// One frame of GUI passes (layout, a pointer pass for a moving touch, repaint) over
// the grid, on a 1280 by 720 screen so the canvas is scaled.
void gui_frame_of_50_buttons(benchmark::State& state) {
    auto runtime = runtime_with([](engine::Scene& scene) { scene.create("menu").add_component<ButtonGrid>(); });
    runtime->screen_size = {1280, 720};
    const std::array<glm::vec2, 2> spots{glm::vec2{100, 600}, glm::vec2{700, 300}};  // pixels, origin lower left
    runtime->input.inject_touch_began(0, spots[0]);
    runtime->frame(frame_time);
    std::size_t next = 1;
    for (auto _ : state) {
        runtime->input.inject_touch_moved(0, spots[next]);
        next ^= 1;
        runtime->frame(frame_time);
    }
    // Shows in the output that the repaint really recorded every button.
    state.counters["drawn"] = double(runtime->gui.draw_list().size());
}
BENCHMARK(gui_frame_of_50_buttons)->Unit(benchmark::kMicrosecond);

}  // namespace
