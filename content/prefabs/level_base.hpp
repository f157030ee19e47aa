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

// The practice range's: the HUD alone, with its start and pause panels but no countdown, no
// tally and no outcome.
game::GUI_Controller& add_practice_base(engine::Scene& scene);

}  // namespace content
