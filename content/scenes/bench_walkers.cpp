#include "content/scenes/bench_walkers.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/prefabs/animals.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/world/terrain.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/bench/walker_probe.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/wildlife/waypoint_animals.hpp"

namespace content {

namespace {

constexpr int ground_samples = 256;  // a side
constexpr float ground_spacing = 2;  // world units between samples
constexpr float ground_side = ground_spacing * (ground_samples - 1);
constexpr float herd_spread = 200;  // walkers start within this many units of the origin in x and z
constexpr float loop_spread = 30;   // each waypoint within this many units of its walker's start, in x and z
constexpr glm::vec3 body_size{1, 1.2f, 2};  // world units: across, up, along the walker
constexpr float walk_speed = 3;             // units per second
constexpr float turn_speed = 3;             // see WaypointAnimal::rotationSpeed

// The waves take the sample's column and row, not its world position, so the ground keeps
// its shape (about 63 samples a crest along x, 48 along z) whatever the spacing.
float wave_height(int column, int row) {
    return 3.0f * std::sin(0.1f * static_cast<float>(column)) * std::cos(0.13f * static_cast<float>(row));
}

// The ground, centred on the origin, with its collider; no mesh, since nothing looks at it.
const engine::Terrain& add_ground(engine::Scene& scene) {
    engine::SceneObject& ground = scene.create("Terrain");
    ground.transform().set_position({-ground_side / 2, 0, -ground_side / 2});
    auto& terrain = ground.add_component<engine::Terrain>();
    terrain.set_size({ground_side, ground_side});
    std::vector<float> heights;
    heights.reserve(static_cast<std::size_t>(ground_samples * ground_samples));
    for (int row = 0; row < ground_samples; ++row)
        for (int column = 0; column < ground_samples; ++column) heights.push_back(wave_height(column, row));
    terrain.set_heights(ground_samples, std::move(heights));
    ground.add_component<engine::TerrainCollider>();
    return terrain;
}

int herd_size(engine::Runtime& runtime) {
    const int stored = runtime.store().get(bench_walkers_key);
    if (stored < 0) {
        runtime.log.write("BenchWalkers: " + std::to_string(stored) + " is not a number of walkers; building " +
                          std::to_string(bench_walkers_default));
        return bench_walkers_default;
    }
    if (stored > bench_walkers_max) {
        runtime.log.write("BenchWalkers: " + std::to_string(stored) + " walkers are more than the " +
                          std::to_string(bench_walkers_max) + " the bench builds; building " +
                          std::to_string(bench_walkers_max));
        return bench_walkers_max;
    }
    return stored == 0 ? bench_walkers_default : stored;
}

glm::vec3 on_ground(const engine::Terrain& terrain, float x, float z) { return {x, terrain.height(x, z), z}; }

// One wolf at a random spot with a loop of four random waypoints around it.
engine::SceneObject& add_walker(engine::Scene& scene, const engine::Terrain& terrain, int number) {
    engine::Random& random = scene.runtime().random;
    AnimalPlace place{.name = "Walker" + std::to_string(number)};
    const float x = random.range(-herd_spread, herd_spread);
    const float z = random.range(-herd_spread, herd_spread);
    place.position = on_ground(terrain, x, z);
    for (glm::vec3& point : place.waypoints)
        point = on_ground(terrain, x + random.range(-loop_spread, loop_spread),
                          z + random.range(-loop_spread, loop_spread));

    engine::SceneObject& wolf = *add_animal(scene, AnimalPrefab::wolf_new, place).animal;
    wolf.get_component<engine::BoxCollider>()->set_size(body_size);
    auto& walker = *wolf.get_component<game::Wolf_Controller_New>();
    walker.moveSpeed = walk_speed;
    walker.rotationSpeed = turn_speed;
    return wolf;
}

// The mission state of a running level, which no HUD here sets: the walkers walk, and no
// hit record left by an earlier scene fells one.
void run_mission(engine::Runtime& runtime) {
    game::GUI_Controller::gameover = false;
    game::GUI_Controller::pause = false;
    game::FPSInputController::firestatus = false;
    game::Hit_Body::name.clear();
    runtime.time.time_scale = 1;
}

}  // namespace

void build_bench_walkers(engine::Scene& scene) {
    run_mission(scene.runtime());
    const engine::Terrain& terrain = add_ground(scene);
    const int herd = herd_size(scene.runtime());
    auto& probe = scene.create("WalkerProbe").add_component<game::WalkerProbe>();
    probe.walkers.reserve(static_cast<std::size_t>(herd));
    for (int i = 1; i <= herd; ++i) probe.walkers.emplace_back(add_walker(scene, terrain, i));
}

}  // namespace content
