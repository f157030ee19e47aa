// What the busiest level of each hunting ground costs: a frame of the mission
// in play headless (components, physics, animals; nothing drawn), and frames
// rendered at 1280x720 on SDL's offscreen driver (the software OpenGL of a
// machine without a GPU). Each scene is set up as its level menu would hand it
// over; the mission runs with no shot fired. Figures: bench/results/.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "content/scenes/scene_table.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/state/level_menus.hpp"

namespace {

constexpr float frame_time = 1.0f / 60.0f;  // seconds
constexpr glm::vec2 screen{1280, 720};      // pixels

// The level of each scene with the most animals about.
struct Busiest {
    game::Quarry quarry;
    int level;
};
constexpr std::array<Busiest, 6> busiest{{
    {game::Quarry::wolf, 8},    // "Level1": seven wolves
    {game::Quarry::eagle, 8},   // "Level2": ten eagles
    {game::Quarry::duck, 8},    // "Level3": twelve ducks
    {game::Quarry::eagle, 7},   // "Level4": twelve eagles
    {game::Quarry::rabbit, 7},  // "Level5": eleven rabbits
    {game::Quarry::wolf, 7},    // "Level6": six wolves
}};

// The level loaded and in play on a fresh runtime; with `rendered`, an offscreen renderer draws.
std::unique_ptr<engine::Runtime> level_in_play(const Busiest& b, bool rendered, std::string& error) {
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->screen_size = screen;
    if (rendered) {
        error = engine::install_offscreen_renderer(*runtime);
        if (!error.empty()) return nullptr;
        runtime->find_system<engine::Renderer>()->active = true;
    }
    content::register_scenes(runtime->registry);
    engine::SettingsStore& store = runtime->store();
    store.set("Gun", 1);
    game::clear_level_flags(store);
    game::write_level_flags(store, b.quarry, b.level);
    const game::LevelMission& mission = *game::level_mission(b.quarry, b.level);
    game::DragonCounter::totalanimals = mission.totalanimals;
    game::GUI_Controller::time_Limit = 1'000'000;  // the clock never runs out while measuring
    runtime->load_scene_now(game::level_scene(b.quarry, b.level));
    runtime->frame(frame_time);
    game::GUI_Controller::gameover = false;  // as the start button leaves it
    for (int i = 0; i < 60; ++i) runtime->frame(frame_time);
    return runtime;
}

void set_label(benchmark::State& state, const Busiest& b) {
    state.SetLabel(std::string(game::level_scene(b.quarry, b.level)) + " " +
                   std::string(game::level_flag(b.quarry, b.level)));
}

void headless_frame(benchmark::State& state) {
    const Busiest& b = busiest[static_cast<std::size_t>(state.range(0))];
    std::string error;
    auto runtime = level_in_play(b, false, error);
    for (auto _ : state) runtime->frame(frame_time);
    set_label(state, b);
}
BENCHMARK(headless_frame)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void rendered_frame(benchmark::State& state) {
    const Busiest& b = busiest[static_cast<std::size_t>(state.range(0))];
    std::string error;
    auto runtime = level_in_play(b, true, error);
    if (!runtime) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Renderer& renderer = *runtime->find_system<engine::Renderer>();
    auto draw = [&] {
        runtime->frame(frame_time);
        renderer.draw_gui(*runtime);
        renderer.present();
        renderer.finish();
    };
    for (int i = 0; i < 30; ++i) draw();  // programs compiled, glyphs rasterised
    for (auto _ : state) draw();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    set_label(state, b);
}
BENCHMARK(rendered_frame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
