// "Wildlife": a meadow in front of the player rig where one animal of every
// walking and standing behaviour goes about its business, for scripts and
// screenshots of how the animals walk, take fright, strike and fall. Each
// animal is named after its behaviour ("LionController", "Rabbit_Idle", ...).
#pragma once

namespace engine {
class Scene;
}

namespace content {

void build_wildlife(engine::Scene& scene);

}  // namespace content
