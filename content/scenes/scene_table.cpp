#include "content/scenes/scene_table.hpp"

#include "engine/core/scene_registry.hpp"

namespace content {

void register_scenes(engine::SceneRegistry& registry) {
    // The splash scene takes build index 0 when it lands; until then the game starts on the
    // runtime's empty scene.
    (void)registry;
}

}  // namespace content
