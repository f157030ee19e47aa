// The menus between the main menu and a quarry level: the quarry selection
// ("AnimalSelection"), the six level menus on their panels ("LevelSelection")
// and the simple level page ("Levels").
#pragma once

namespace engine {
class Scene;
}

namespace content {

// The six quarries on a small meadow stage, one shown at a time, circled by the menu camera
// under a frame that leaves the middle of the screen clear.
void build_animal_selection(engine::Scene& scene);
// The six level panels, each with its quarry's level menu; only the stag's is active until the
// scene's choice shows the quarry chosen last.
void build_level_selection(engine::Scene& scene);
// The simple level page over the main menu's live landscape.
void build_levels_page(engine::Scene& scene);

}  // namespace content
