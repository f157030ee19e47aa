// What a level costs to draw: frames at 1280x720 on SDL's offscreen driver of
// a level-like scene (a terrain a kilometre across, 300 trees, 12 animals
// walking, fog, a 20-element GUI), and the time from the start of the process
// to the first presented frame; and, beside it, a frame of the main menu over
// its live landscape. Counters give the triangles and batches drawn
// and the peak resident memory. Figures for this machine are in bench/results/.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/art/animal.hpp"
#include "content/art/ground.hpp"
#include "content/art/scenery.hpp"
#include "content/art/sky.hpp"
#include "content/scenes/main_menu.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics start, before main: the nearest this program gets to
// the start of its process (the loader's few milliseconds before it are not counted).
const Clock::time_point process_start = Clock::now();

constexpr float frame_time = 1.0f / 60.0f;  // seconds
constexpr glm::vec2 screen{1280, 720};      // pixels
constexpr float terrain_side = 1000.0f;     // metres
constexpr int terrain_resolution = 257;     // samples a side: about 4 m apart
constexpr int tree_count = 300;
constexpr int animal_count = 12;
constexpr int gui_elements = 20;

// A small generator of our own so the level is the same on every run and every machine.
struct Scatter {
    std::uint32_t state = 12345;
    float next() {  // 0..1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// Walks its object round a circle on the ground at a walking pace.
class Walker : public engine::Component {
public:
    content::art::GroundRecipe ground;
    glm::vec2 centre{0.0f};  // world x, z
    float radius = 20.0f;    // metres
    float speed = 1.4f;      // metres per second
    float angle = 0.0f;      // radians round the circle

    void on_frame() override {
        angle += speed / radius * runtime().time.delta_time;
        const glm::vec2 at = centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
        transform().set_position({at.x, content::art::ground_height(ground, at), at.y});
        // Facing along the circle: +z is the model's forward.
        transform().set_euler_angles({0, -glm::degrees(angle), 0});
    }
};

// A hunting screen's worth of GUI: buttons with captions, labels and pictures.
class BenchGui : public engine::Component {
public:
    void on_create() override {
        button_.name = "benchbutton";
        button_.background = {0.12f, 0.3f, 0.12f, 0.85f};
        button_.font_size = 22;
        label_.name = "benchlabel";
        label_.font_size = 18;
        label_.alignment = engine::TextAnchor::upper_left;
        label_.word_wrap = true;
        auto pixels = std::vector<std::uint8_t>(64 * 64 * 4, 200);
        picture_ = std::make_shared<engine::Texture>(engine::Texture{"benchpicture", 64, 64, std::move(pixels)});
    }
    void on_gui(engine::Gui& gui) override {
        static constexpr std::array captions = {"FIRE", "ZOOM", "RELOAD", "PAUSE", "HOME", "RETRY", "NEXT", "SHOP"};
        int drawn = 0;
        for (std::size_t i = 0; i < captions.size(); ++i, ++drawn)
            gui.button({20.0f + 150.0f * static_cast<float>(i), 640, 140, 60}, captions[i], button_);
        for (int i = 0; i < 8; ++i, ++drawn)
            gui.label({20, 20.0f + 28.0f * static_cast<float>(i), 400, 28}, "Target 3 of 5   Time 01:42   Score 1200", label_);
        for (int i = 0; drawn < gui_elements; ++i, ++drawn)
            gui.draw_texture({1200, 20.0f + 70.0f * static_cast<float>(i), 64, 64}, picture_);
    }

private:
    engine::GuiStyle button_, label_;
    std::shared_ptr<engine::Texture> picture_;
};

void build_level(engine::Scene& scene) {
    using namespace content::art;
    GroundRecipe recipe;
    recipe.ground = Ground::forest_floor;
    recipe.flats.push_back({{0, 0}, 10});
    build_ground(scene, recipe, {-terrain_side / 2, 0, -terrain_side / 2}, {terrain_side, terrain_side},
                 terrain_resolution, {0, 0});

    engine::SceneObject& sun = scene.create("Sun");
    apply_sky(day_sky(), engine::RenderSettings::of(scene.runtime()), &sun.add_component<engine::Light>());

    engine::SceneObject& eye = scene.create("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().set_position({0, ground_height(recipe, {0, 0}) + 1.7f, 0});
    eye.transform().set_euler_angles({4, 0, 0});  // a little down, across the valley
    eye.add_component<engine::Camera>();
    eye.add_component<BenchGui>();

    Scatter scatter;
    constexpr std::array kinds = {Scenery::conifer, Scenery::broadleaf, Scenery::conifer, Scenery::bush};
    for (int i = 0; i < tree_count; ++i) {
        const glm::vec2 at = (glm::vec2(scatter.next(), scatter.next()) - 0.5f) * (terrain_side * 0.9f);
        if (glm::length(at) < 12) continue;  // not on the player's spot
        place_scenery(scene, kinds[static_cast<std::size_t>(i) % kinds.size()], i, {at.x, ground_height(recipe, at), at.y},
                      scatter.next() * 360.0f, 0.8f + 0.4f * scatter.next());
    }

    for (int i = 0; i < animal_count; ++i) {
        const AnimalKind kind = animal_kinds[static_cast<std::size_t>(i) % animal_kinds.size()];
        engine::SceneObject& root = scene.create(std::string(animal_name(kind)) + std::to_string(i));
        const AnimalModel model = build_animal(kind, root);
        if (model.animation) model.animation->default_clip = animal_clip_names(kind).front();
        auto& walker = root.add_component<Walker>();
        walker.ground = recipe;
        // Spread over the view ahead, 40 to 160 m away.
        walker.centre = {-60.0f + 10.0f * static_cast<float>(i), 40.0f + 10.0f * static_cast<float>(i)};
        walker.radius = 8.0f + static_cast<float>(i);
        walker.angle = static_cast<float>(i);
    }
}

// The scene `build` makes, on a fresh runtime with an offscreen renderer. Null when this
// machine has no offscreen OpenGL.
std::unique_ptr<engine::Runtime> scene_runtime(void (*build)(engine::Scene&), engine::Renderer*& renderer,
                                               std::string& error) {
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->screen_size = screen;
    error = engine::install_offscreen_renderer(*runtime);
    if (!error.empty()) return nullptr;
    renderer = runtime->find_system<engine::Renderer>();
    renderer->active = true;
    runtime->registry.add("Bench", build);
    runtime->load_scene_now("Bench");
    return runtime;
}

std::unique_ptr<engine::Runtime> level_runtime(engine::Renderer*& renderer, std::string& error) {
    return scene_runtime(build_level, renderer, error);
}

void draw_frame(engine::Runtime& runtime, engine::Renderer& renderer) {
    runtime.frame(frame_time);
    renderer.draw_gui(runtime);
    renderer.present();
    renderer.finish();
}

void report(benchmark::State& state, const engine::Renderer& renderer) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto& stats = renderer.stats();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["batches"] = stats.draw_calls;
    state.counters["objects_drawn"] = stats.objects_drawn;
    state.counters["objects_culled"] = stats.objects_culled;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Registered first so that it runs first: nothing before it has warmed the driver up.
void first_presented_frame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Renderer* renderer = nullptr;
        std::string error;
        auto runtime = level_runtime(renderer, error);
        if (!runtime) {
            state.SkipWithError(error.c_str());
            return;
        }
        draw_frame(*runtime, *renderer);
        state.counters["ms_since_process_start"] =
            std::chrono::duration<double, std::milli>(Clock::now() - process_start).count();
        report(state, *renderer);
    }
}
BENCHMARK(first_presented_frame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames of the scene `build` makes, once its glyphs are rasterised and its programs compiled.
void scene_frames(benchmark::State& state, void (*build)(engine::Scene&)) {
    engine::Renderer* renderer = nullptr;
    std::string error;
    auto runtime = scene_runtime(build, renderer, error);
    if (!runtime) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) draw_frame(*runtime, *renderer);  // glyphs rasterised, programs compiled
    for (auto _ : state) draw_frame(*runtime, *renderer);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    report(state, *renderer);
}
void level_frame(benchmark::State& state) { scene_frames(state, build_level); }
BENCHMARK(level_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void main_menu_frame(benchmark::State& state) { scene_frames(state, content::build_main_menu); }
BENCHMARK(main_menu_frame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
