// "BenchWalkers": the benchmark field. A herd of wolves walks its waypoint
// loops over rolling ground while a probe casts the bullets' rays past them
// every frame; there is no player, HUD or camera, so a frame costs what the
// animals, their animation and physics, and the ray casts cost. The herd's size
// is the settings key "BenchWalkers" as it stands when the scene is built
// (bench/walkers.hunt sets it, then loads the scene).
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace content {

// The settings key with the number of walkers.
inline constexpr std::string_view bench_walkers_key = "BenchWalkers";
// The herd when the key is unset (reads 0) or not a count.
inline constexpr int bench_walkers_default = 100;
// The largest herd built; a larger count is logged and cut to it.
inline constexpr int bench_walkers_max = 100000;

void build_bench_walkers(engine::Scene& scene);

}  // namespace content
