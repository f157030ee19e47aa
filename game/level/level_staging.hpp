// What the set-up components of the level scenes do to their scene besides
// switching animals on and off: light it for day or night, and stand the
// player at a shooting position. The quarry set-ups and the campaign set-up
// share these, so a level looks the same whichever road led to it.
#pragma once

#include <memory>

namespace engine {
class Material;
class Runtime;
class SceneObject;
}  // namespace engine

namespace game {

enum class Preset { unchanged, night, day };

// Lights the scene for `preset`: the sky (when given), the ambient light of day or night, the
// main light (when given) on by day and off by night, and, with `switches_fog`, the fog on by day
// and off by night. `unchanged` leaves everything as the scene data built it.
void light_scene(engine::Runtime& runtime, Preset preset, const std::shared_ptr<engine::Material>& sky,
                 engine::SceneObject* mainlight, bool switches_fog);

// Copies the shooting position's world position and then its rotation onto the player rig.
void stand_at(engine::SceneObject& player, const engine::SceneObject& station);

}  // namespace game
