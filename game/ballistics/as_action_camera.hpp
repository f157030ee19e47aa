// The second camera that shows a good shot: what a bullet asks of it. Each
// bullet takes one of its presets and, once it has hit everything it found on
// its line of fire, lets go of the camera's follow.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class AS_ActionPreset;

class AS_ActionCamera : public engine::Component {
public:
    std::vector<engine::Ref<AS_ActionPreset>> ActionPresets;  // the presets to choose from
    engine::Ref<engine::SceneObject> ObjectFollowing;          // what the camera follows (the bullet)
    int PresetIndex = -1;  // -1: a random preset per bullet; otherwise the preset to use

    // The preset for the next bullet: none without presets; element PresetIndex when it is one
    // of them, else one drawn at random (so an index past the end means random too).
    AS_ActionPreset* GetPresets();

    // The first action camera made in `scene` that is still there, or null. Every bullet asks
    // at its shot; the scene keeps its action cameras listed, so this scans nothing.
    static AS_ActionCamera* find(const engine::Scene& scene);
};

}  // namespace game
