// The objects every level scene includes: the mission HUD with its looks,
// pictures and sounds (and the ticking of the last seconds), the kill tally,
// the player's health and the cash copy.
#pragma once

namespace engine {
class Scene;
}

namespace game {
class GUI_Controller;
}

namespace content {

// Adds the level base to a scene being built; returns its HUD.
game::GUI_Controller& add_level_base(engine::Scene& scene);

}  // namespace content
