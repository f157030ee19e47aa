// The scenes of the build, in build order.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace content {

// Registers every scene the game has with its builder, at its build index.
void register_scenes(engine::SceneRegistry& registry);

}  // namespace content
