// Aiming the player's rifle from outside the game's input: scripts and the
// autohunt turn the look controller so that the view camera looks straight at
// an animal's body or head.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// Turns the scene's look controller at once so that its view camera looks at the centre of
// the body collider (or, with `head`, the head collider) of the object named `object`: the
// collider on it or below it that carries Hit_Body (Hit_Head). Something without a body
// receiver, a board or a wall, is aimed at by its first collider.
// Returns "" or what was missing ("no object named \"Stag1\"").
std::string aim_at(engine::Runtime& runtime, std::string_view object, bool head);

}  // namespace game
