// What the walking animals cost per frame: a frame of N walkers of mixed kinds
// on a 256 by 256 terrain, headless. "walkers" are the behaviours on light
// stand-in models (an animation player with every clip, nothing to pose), so
// the figure is the animals' own; "pausing" has every walker standing at a
// waypoint, starting one more wait in every frame; "prefab_walkers" are the
// game's full animals (art, colliders, posed parts) for comparison. Figures:
// bench/results/.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/animals.hpp"
#include "engine/core/runtime.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/terrain.hpp"
#include "game/level/gui_controller.hpp"
#include "game/wildlife/waypoint_animals.hpp"

namespace {

constexpr float frame_time = 1.0f / 60.0f;  // seconds
constexpr int terrain_samples = 256;        // per side
constexpr float terrain_side = 512;         // metres
constexpr float route_side = 20;            // metres: about a fifth of the time is spent pausing

float hills(float x, float z) { return 3 * std::sin(x * 0.03f) * std::cos(z * 0.025f); }

void add_terrain(engine::Scene& scene) {
    engine::SceneObject& ground = scene.create("Terrain");
    ground.transform().set_position({-terrain_side / 2, 0, -terrain_side / 2});
    auto& terrain = ground.add_component<engine::Terrain>();
    terrain.set_size({terrain_side, terrain_side});
    std::vector<float> heights;
    const float cell = terrain_side / (terrain_samples - 1);
    for (int r = 0; r < terrain_samples; ++r)
        for (int c = 0; c < terrain_samples; ++c)
            heights.push_back(hills(-terrain_side / 2 + cell * float(c), -terrain_side / 2 + cell * float(r)));
    terrain.set_heights(terrain_samples, std::move(heights));
}

// The i-th animal's start, on a grid across the terrain.
glm::vec3 start_of(int i, int count) {
    const int per_row = static_cast<int>(std::ceil(std::sqrt(float(count))));
    const float spacing = (terrain_side - 60) / float(per_row);
    const float x = -terrain_side / 2 + 30 + spacing * float(i % per_row);
    const float z = -terrain_side / 2 + 30 + spacing * float(i / per_row);
    return {x, hills(x, z), z};
}

using AddWalker = game::WaypointAnimal& (*)(engine::SceneObject&);
template <class T>
game::WaypointAnimal& add_walker(engine::SceneObject& o) {
    return o.add_component<T>();
}
constexpr std::array<AddWalker, 10> members{
    add_walker<game::LionController>,         add_walker<game::Wolf_Controller>,
    add_walker<game::Wolf_Controller_New>,    add_walker<game::Stag_Controller>,
    add_walker<game::Stag_Controller_Snow>,   add_walker<game::StagController_Walking>,
    add_walker<game::StagHeadShoot_Controller>, add_walker<game::Bear_Controller_Snow>,
    add_walker<game::BoarController_Walk>,    add_walker<game::Rabbit_ControllerNew>};

constexpr std::array<std::string_view, 14> clip_names{
    "walk", "run", "idle", "idle1", "idle2", "idleNormal", "idleLookAround", "howl",
    "idle4Legs", "death", "4LegsDeath", "clawsAttackCombo", "standBite", "2LegsBiteAttack"};

engine::SceneObject& waypoint(engine::Scene& scene, glm::vec3 at) {
    at.y = hills(at.x, at.z);
    engine::SceneObject& point = scene.create("waypoint");
    point.transform().set_position(at);
    return point;
}

// `count` stand-in walkers; with `side` 0 all four waypoints are the start, so every walker
// stands at a waypoint for ever, moving its patrol on as each pause ends.
void stand_in_walkers(engine::Scene& scene, int count, float side) {
    engine::SceneObject& player = scene.create("Player");
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at = start_of(i, count);
        engine::SceneObject& animal = scene.create("animal" + std::to_string(i));
        animal.transform().set_position(at);
        auto& animation = animal.add_component<engine::Animation>();
        for (std::string_view clip : clip_names)
            animation.add_clip({std::string(clip), 1.0f, engine::WrapMode::loop, [](const engine::Animation&, float) {}});
        game::WaypointAnimal& w = members[static_cast<std::size_t>(i) % members.size()](animal);
        w.myTransform = animal;
        w.player = player;
        w.starttarget = waypoint(scene, at);
        w.target2 = waypoint(scene, at + glm::vec3(side, 0, 0));
        w.target3 = waypoint(scene, at + glm::vec3(side, 0, side));
        w.target4 = waypoint(scene, at + glm::vec3(0, 0, side));
        w.attackpoint1 = w.attackpoint2 = w.attackpoint3 = w.attackpoint4 = w.attackpoint5 = w.starttarget;
        w.runpoint1 = w.runpoint2 = w.runpoint3 = w.starttarget;
    }
}

void full_walkers(engine::Scene& scene, int count) {
    engine::SceneObject& player = scene.create("Player");
    static constexpr std::array<content::AnimalPrefab, 10> prefabs{
        content::AnimalPrefab::lion,         content::AnimalPrefab::wolf,
        content::AnimalPrefab::wolf_new,     content::AnimalPrefab::stag,
        content::AnimalPrefab::stag_snow,    content::AnimalPrefab::stag_walking,
        content::AnimalPrefab::stag_headshoot, content::AnimalPrefab::bear_snow,
        content::AnimalPrefab::boar_walk,    content::AnimalPrefab::rabbit_new};
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at = start_of(i, count);
        content::AnimalPlace place{.name = "animal" + std::to_string(i), .position = at, .player = &player};
        place.waypoints = {at, at + glm::vec3(route_side, 0, 0), at + glm::vec3(route_side, 0, route_side),
                           at + glm::vec3(0, 0, route_side)};
        for (glm::vec3& p : place.waypoints) p.y = hills(p.x, p.z);
        content::add_animal(scene, prefabs[static_cast<std::size_t>(i) % prefabs.size()], place);
    }
}

// A runtime in a scene built by `builder`, run for `warm_up` seconds so the walkers are spread
// over walking and pausing before timing begins.
std::unique_ptr<engine::Runtime> running(std::function<void(engine::Scene&)> builder, float warm_up) {
    game::GUI_Controller::gameover = false;
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->registry.add("Bench", [builder](engine::Scene& scene) {
        add_terrain(scene);
        builder(scene);
    });
    runtime->load_scene_now("Bench");
    for (float t = 0; t < warm_up; t += frame_time) runtime->frame(frame_time);
    return runtime;
}

void time_frames(benchmark::State& state, engine::Runtime& runtime) {
    for (auto _ : state) runtime.frame(frame_time);
    state.SetItemsProcessed(state.iterations() * state.range(0));  // animal frames
}

void walkers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto runtime = running([count](engine::Scene& s) { stand_in_walkers(s, count, route_side); }, 10);
    time_frames(state, *runtime);
}
BENCHMARK(walkers)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void pausing(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto runtime = running([count](engine::Scene& s) { stand_in_walkers(s, count, 0); }, 10);
    time_frames(state, *runtime);
}
BENCHMARK(pausing)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void prefab_walkers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto runtime = running([count](engine::Scene& s) { full_walkers(s, count); }, 10);
    time_frames(state, *runtime);
}
BENCHMARK(prefab_walkers)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
