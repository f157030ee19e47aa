#include "content/scenes/hunting_grounds.hpp"

#include "content/scenes/level_kit.hpp"

// Skeleton: the scene's ground, animals and set-up land next.
namespace content {

void build_night_forest(engine::Scene& scene) { build_level_site(scene, {}); }

}  // namespace content
