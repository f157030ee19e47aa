// The action camera of a level: a second camera, off until a shot takes the
// view, with the four cinematics to choose from and the F-key preset cycler
// beside it. Tagged "MainCamera" like the player's view, so that what follows
// the main camera (a shot's tracer, a kill's label) follows it while it has the view.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace game {
class AS_ActionCamera;
}

namespace content {

// World units from what the camera follows: above and behind a bullet flying along +z, far
// enough for the tracer to show (it stays hidden within 5 units of the main camera) and high
// enough to keep the animal ahead in the picture.
inline constexpr glm::vec3 follow_offset{0, 2.5f, -5.5f};

// Adds "ActionCamera" with its presets and HowTo to a scene being built.
game::AS_ActionCamera& add_action_camera(engine::Scene& scene);

}  // namespace content
