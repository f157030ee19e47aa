// What ray casts and the physics cost in a hunting-level-sized scene: box colliders
// (the animals) standing on a 256 by 256-sample terrain, a tenth of them walking
// every frame. Short all-hits rays are a bullet's per-frame hit ray (20 units), long
// nearest rays its look-ahead (2,000 units). Run headless; recorded figures and the
// machines they came from are in bench/results/physics-<N>cores.txt.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/world/terrain.hpp"

namespace {

constexpr int terrain_samples = 256;     // per side
constexpr float terrain_extent = 512.0f; // world units per side: a sample every 2 units
constexpr float step_per_frame = 0.05f;  // a walking animal at 3 units per second, 60 frames
constexpr int rays_per_frame = 40;

// Rolling hills about 20 units high.
float hill(float x, float z) {
    return 8.0f * std::sin(x / 37.0f) * std::cos(z / 53.0f) + 4.0f * std::sin((x + z) / 91.0f);
}

struct Ray {
    glm::vec3 origin, direction;
};

// A level: terrain, `boxes` animals, and the rays a shooter at eye height would cast.
class Level {
public:
    explicit Level(int boxes) {
        runtime_.registry.add("Bench", [this, boxes](engine::Scene& scene) { build(scene, boxes); });
        runtime_.load_scene_now("Bench");
        physics_ = &engine::PhysicsWorld::of(runtime_);
        for (int i = 0; i < 1024; ++i) {
            const glm::vec3 at = random_ground_point();
            const float yaw = runtime_.random.range(0.0f, 6.2831853f);
            const float pitch = runtime_.random.range(-0.08f, 0.02f);  // radians: mostly level, a little down
            rays_.push_back({at + glm::vec3(0, 1.7f, 0),
                             {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)}});
        }
        frame();  // every collider placed once before timing
    }

    engine::PhysicsWorld& physics() { return *physics_; }
    void step() { physics_->physics_step(runtime_.scene(), runtime_.time.fixed_delta_time); }
    const Ray& ray(std::size_t i) const { return rays_[i % rays_.size()]; }

    // The walkers' frame: each steps ahead and is set onto the terrain, as animals are.
    void move_walkers() {
        for (engine::Transform* t : walkers_) {
            glm::vec3 p = t->position() + t->forward() * step_per_frame;
            if (std::abs(p.x) > terrain_extent * 0.45f || std::abs(p.z) > terrain_extent * 0.45f) p.x = p.z = 0;
            p.y = terrain_->height(p.x, p.z) + 0.75f;
            t->set_position(p);
        }
    }

    // One frame of shooting: the walkers move, then 40 rays, half short all-hits, half long nearest.
    std::size_t frame() {
        move_walkers();
        std::size_t hits = 0;
        for (int i = 0; i < rays_per_frame; ++i) {
            const Ray& r = ray(next_++);
            if (i % 2 == 0)
                hits += physics_->raycast_all(r.origin, r.direction, 20).size();
            else
                hits += physics_->raycast(r.origin, r.direction, 2000) ? 1 : 0;
        }
        return hits;
    }

private:
    void build(engine::Scene& scene, int boxes) {
        engine::SceneObject& ground = scene.create("Terrain");
        ground.transform().set_position({-terrain_extent / 2, 0, -terrain_extent / 2});
        auto& t = ground.add_component<engine::Terrain>();
        t.set_size({terrain_extent, terrain_extent});
        std::vector<float> heights(terrain_samples * terrain_samples);
        const float cell = terrain_extent / (terrain_samples - 1);
        for (int row = 0; row < terrain_samples; ++row)
            for (int col = 0; col < terrain_samples; ++col)
                heights[static_cast<std::size_t>(row * terrain_samples + col)] =
                    hill(static_cast<float>(col) * cell - terrain_extent / 2, static_cast<float>(row) * cell - terrain_extent / 2);
        t.set_heights(terrain_samples, std::move(heights));
        ground.add_component<engine::TerrainCollider>();
        terrain_ = &t;

        for (int i = 0; i < boxes; ++i) {
            engine::SceneObject& animal = scene.create("animal" + std::to_string(i));
            const glm::vec3 at = random_ground_point();
            animal.transform().set_position(at + glm::vec3(0, 0.75f, 0));
            animal.transform().set_euler_angles({0, runtime_.random.range(0.0f, 360.0f), 0});
            animal.add_component<engine::BoxCollider>().set_size({0.8f, 1.5f, 1.8f});
            if (i % 10 == 0) walkers_.push_back(&animal.transform());
        }
    }

    glm::vec3 random_ground_point() {
        const float half = terrain_extent * 0.45f;
        const float x = runtime_.random.range(-half, half), z = runtime_.random.range(-half, half);
        return {x, terrain_ ? terrain_->height(x, z) : hill(x, z), z};
    }

    engine::Runtime runtime_;
    engine::PhysicsWorld* physics_ = nullptr;
    engine::Terrain* terrain_ = nullptr;
    std::vector<engine::Transform*> walkers_;
    std::vector<Ray> rays_;
    std::size_t next_ = 0;
};

void short_ray_all_hits(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = level.ray(i++);
        hits += level.physics().raycast_all(r.origin, r.direction, 20).size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/ray"] = static_cast<double>(hits) / static_cast<double>(i);
}

void long_ray_nearest(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = level.ray(i++);
        hits += level.physics().raycast(r.origin, r.direction, 2000) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(i);
}

// Moves plus 40 rays.
void shooting_frame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    std::size_t hits = 0;
    for (auto _ : state) hits += level.frame();
    benchmark::DoNotOptimize(hits);
}

// The same with the fixed physics step that a 60 Hz frame runs most of the time.
void shooting_frame_and_step(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    std::size_t hits = 0;
    for (auto _ : state) {
        hits += level.frame();
        level.step();
    }
    benchmark::DoNotOptimize(hits);
}

// What every query pays before casting: looking over the colliders for moved ones
// (nothing moved here), then a ray that misses the world at once.
void query_overhead(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(level.physics().raycast({0, 1000, 0}, {0, 1, 0}, 1));
}

// The walkers' moves alone, with the one query that brings the world up to date.
void walkers_moved(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        level.move_walkers();
        benchmark::DoNotOptimize(level.physics().raycast({0, 1000, 0}, {0, 1, 0}, 1));
    }
}

}  // namespace

// 100, 1,000 (the level) and 10,000 colliders: how cost grows with their number.
BENCHMARK(short_ray_all_hits)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(long_ray_nearest)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(shooting_frame)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(shooting_frame_and_step)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(walkers_moved)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(query_overhead)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
