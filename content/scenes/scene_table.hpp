// The scenes of the build, in build order, and the process-wide variables that
// scripts and dumps can read by "CLASS.FIELD" name.
#pragma once

namespace engine {
class SceneRegistry;
class Variables;
}  // namespace engine

namespace content {

// Registers every scene the game has with its builder, at its build index: the splash at 0,
// the main menu "Newmenu" at 1, then the other menus, the level scenes and the test range.
void register_scenes(engine::SceneRegistry& registry);

// Registers every process-wide variable of the game under its "CLASS.FIELD" name.
void register_variables(engine::Variables& variables);

}  // namespace content
