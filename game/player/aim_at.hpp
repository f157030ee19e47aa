// Aiming the player's rifle from outside the game's input: scripts and the
// autohunt turn the look controller so that the view camera looks straight at
// an animal's body or head.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Collider;
class Runtime;
}  // namespace engine

namespace game {

// Turns the scene's look controller at once so that its view camera looks at the centre of
// the body collider (or, with `head`, the head collider) of the object named `object`: the
// collider on it or below it that carries Hit_Body (Hit_Head). Something without a body
// receiver, a board or a wall, is aimed at by its first collider.
// Returns "" or what was missing ("no object named \"Stag1\"").
std::string aim_at(engine::Runtime& runtime, std::string_view object, bool head);
// Turns the look controller the same way so that the view camera looks at world `point`.
std::string aim_at_point(engine::Runtime& runtime, const glm::vec3& point);
// The world point at the middle of a collider's shape.
glm::vec3 collider_centre(const engine::Collider& collider);

}  // namespace game
