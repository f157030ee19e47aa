// What the busiest level of each hunting ground costs: a frame of the mission
// in play headless (components, physics, animals; nothing drawn), and frames
// rendered at 1280x720 on SDL's offscreen driver (the software OpenGL of a
// machine without a GPU). Each scene is set up as its level menu would hand it
// over; the mission runs with no shot fired, except in action_frame, where the
// action camera holds the view in slow motion while a stag's ragdoll tumbles on
// the ground. Figures: bench/results/.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "content/prefabs/ragdolls.hpp"
#include "content/scenes/scene_table.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/world/terrain.hpp"
#include "game/ballistics/as_action_camera.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/state/level_menus.hpp"
#include "game/wildlife/status.hpp"

namespace {

constexpr float frame_time = 1.0f / 60.0f;  // seconds
constexpr glm::vec2 screen{1280, 720};      // pixels

// The level of each scene with the most animals about: a quarry level, or (`campaign` above 0)
// the campaign level of that number, handed over as the campaign map does.
struct Busiest {
    game::Quarry quarry;
    int level;
    int campaign = 0;
};
constexpr std::array<Busiest, 8> busiest{{
    {game::Quarry::wolf, 8},    // "Level1": seven wolves
    {game::Quarry::eagle, 8},   // "Level2": ten eagles
    {game::Quarry::duck, 8},    // "Level3": twelve ducks
    {game::Quarry::eagle, 7},   // "Level4": twelve eagles
    {game::Quarry::rabbit, 7},  // "Level5": eleven rabbits
    {game::Quarry::wolf, 7},    // "Level6": six wolves
    {.quarry = {}, .level = 0, .campaign = 19},  // "Level8": five stags
    {.quarry = {}, .level = 0, .campaign = 25},  // "Level9": five lions
}};

// The level's scene and flag.
struct LevelName {
    std::string_view scene, flag;
};
LevelName name_of(const Busiest& b) {
    if (b.campaign > 0) {
        const game::CampaignLevel& level = *game::campaign_level(b.campaign);
        return {level.scene, level.flag};
    }
    return {game::level_scene(b.quarry, b.level), game::level_flag(b.quarry, b.level)};
}

// Writes the level's flags as its menu does and gives the kills it needs.
int hand_over(engine::SettingsStore& store, const Busiest& b) {
    if (b.campaign > 0) {
        game::write_campaign_flags(store, b.campaign);
        return game::campaign_level(b.campaign)->totalanimals;
    }
    game::clear_level_flags(store);
    game::write_level_flags(store, b.quarry, b.level);
    return game::level_mission(b.quarry, b.level)->totalanimals;
}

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
    game::DragonCounter::totalanimals = hand_over(store, b);
    game::GUI_Controller::time_Limit = 1'000'000;  // the clock never runs out while measuring
    runtime->load_scene_now(name_of(b).scene);
    runtime->frame(frame_time);
    game::GUI_Controller::gameover = false;  // as the start button leaves it
    if (rendered) {
        // The start panel covers the view only until the player presses start; the frames drawn
        // are those of the hunt, under its HUD.
        for (game::GUI_Controller* hud : runtime->scene().find_components<game::GUI_Controller>()) {
            hud->hidestart = true;
            hud->start = false;
        }
    }
    for (int i = 0; i < 60; ++i) runtime->frame(frame_time);
    return runtime;
}

void set_label(benchmark::State& state, const Busiest& b) {
    const LevelName name = name_of(b);
    state.SetLabel(std::string(name.scene) + " " + std::string(name.flag));
}

void headless_frame(benchmark::State& state) {
    const Busiest& b = busiest[static_cast<std::size_t>(state.range(0))];
    std::string error;
    auto runtime = level_in_play(b, false, error);
    for (auto _ : state) runtime->frame(frame_time);
    set_label(state, b);
}
BENCHMARK(headless_frame)->DenseRange(0, static_cast<int>(busiest.size()) - 1)->Unit(benchmark::kMicrosecond);

// A stag in front of the player that dies at once into a ragdoll, pushed off its feet; the ragdoll
// of the stag before goes.
void drop_a_stag(engine::Runtime& runtime) {
    engine::Scene& scene = runtime.scene();
    if (engine::SceneObject* last = scene.find("BenchStagRagdoll")) scene.destroy(*last);
    const engine::Transform& eye = scene.find("FPSCamera")->transform();
    glm::vec3 at = eye.position() + eye.forward() * 15.0f;
    at.y = engine::Terrain::active(scene)->height(at.x, at.z);
    engine::SceneObject& stag = scene.create("BenchStag");
    stag.transform().set_position(at);
    content::art::build_animal(content::art::AnimalKind::stag, stag);
    auto& status = stag.add_component<game::Status>();
    status.deadbody = {content::ragdoll_template(content::art::AnimalKind::stag)};
    status.deadbodyRootName = content::ragdoll_root_part;
    status.ApplyDamage(status.hp, eye.forward() * 300.0f + glm::vec3(0, 150, 0));
}

// Headless frames of the valley's busiest level while the action camera has the view in slow
// motion and a ragdoll tumbles: a new stag drops every 2 s of game time, in place of the last.
void action_frame(benchmark::State& state) {
    const Busiest& b = busiest[4];
    std::string error;
    auto runtime = level_in_play(b, false, error);
    game::AS_ActionCamera& camera = *game::AS_ActionCamera::find(runtime->scene());
    float next_drop = 0;
    for (auto _ : state) {
        if (runtime->time.time >= next_drop) {
            state.PauseTiming();
            drop_a_stag(*runtime);
            camera.ActionBullet(1e6f);
            camera.Slowmotion(0.3f, 1e6f);
            next_drop = runtime->time.time + 2;
            state.ResumeTiming();
        }
        runtime->frame(frame_time);
    }
    set_label(state, b);
}
BENCHMARK(action_frame)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(rendered_frame)
    ->DenseRange(0, static_cast<int>(busiest.size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
