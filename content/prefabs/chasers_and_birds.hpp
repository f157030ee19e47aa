// The path chasers and the birds of the level scenes, one prefab per kind and
// behaviour, built like the walkers (animals.hpp): the animal object carries
// its behaviour, its audio source, its model (Animation with every clip, body
// collider with Hit_Body) and the head collider with Hit_Head. The animal's
// name is what a body hit reports, so each animal of a scene needs its own.
// The birds that are never hunted (DuckFly, MenuDuck, MenuEagle) carry no hit
// receivers, so a shot at one counts as a miss.
//
// The path chasers and the path birds share the scene's tagged path points
// "target1".."target3" (add_path_points); BearEnemy also needs the attack
// points "Attack1", "Attack2", "Attack3" and "Attack5" (add_attack_points).
// The waypoint birds and DuckFly fly the four waypoints of their place, kept
// as children of a still route object "<name>Route"; MenuDuck and MenuEagle
// its first three.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "content/prefabs/animals.hpp"

namespace content {

// Named after the behaviours they carry.
enum class ChaserPrefab {
    bear_enemy,      // BearEnemy
    bear_enemy1,     // BearEnemy1
    rabbit_path,     // Rabbit_Controller
    duck_waypoints,  // Duck_ControllerNew
    eagle_waypoints, // Eagle_controllerNew
    duck_path,       // Duck_Controller
    eagle_path,      // Eagle_Controller
    duck_fly,        // DuckFly
    menu_duck,       // MenuDuck
    menu_eagle,      // MenuEagle
};

// Builds the animal, and its route when it flies one of its own, in the scene (being built or
// running). `place.player` is the player the bears go for; `alarm_points` are not used.
PlacedAnimal add_chaser(engine::Scene& scene, ChaserPrefab prefab, const AnimalPlace& place);

// The scene's path points, tagged "target1", "target2", "target3", under one object "PathPoints".
engine::SceneObject& add_path_points(engine::Scene& scene, const std::array<glm::vec3, 3>& points);
// BearEnemy's attack points, tagged "Attack1", "Attack2", "Attack3", "Attack5", under "AttackPoints".
engine::SceneObject& add_attack_points(engine::Scene& scene, const std::array<glm::vec3, 4>& points);

}  // namespace content
