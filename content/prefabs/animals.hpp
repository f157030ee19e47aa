// The animals of the level scenes, one prefab per kind and behaviour: the
// animal object carries its behaviour, its audio source with the death cry,
// its model (Animation with every clip, body collider with Hit_Body) and, on
// the head part, the head collider with Hit_Head. The animal's name is what a
// body hit reports, so each animal of a scene needs its own; a stag's head
// part bears the stag's name too, so a head hit names the stag.
//
// The behaviour moves its own object, so the waypoints, attack points and run
// points live apart from it, as children of a still route object
// "<name>Route": "starttarget" (the head-shot stag's "target1"), "target2",
// "target3", "target4", then "attackpoint1".. or "runpoint1"...
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Named after the behaviours they carry.
enum class AnimalPrefab {
    lion,            // LionController
    wolf,            // Wolf_Controller
    wolf_new,        // Wolf_Controller_New
    stag,            // Stag_Controller
    stag_snow,       // Stag_Controller_Snow
    stag_walking,    // StagController_Walking
    stag_headshoot,  // StagHeadShoot_Controller
    bear_snow,       // Bear_Controller_Snow
    boar_walk,       // BoarController_Walk
    rabbit_new,      // Rabbit_ControllerNew
    wolf_idle,       // Wolf_Idle
    rabbit_idle,     // Rabbit_Idle
    boar_idle,       // BoarController_Idle
};

// Where an animal starts and walks. Positions are world points; give them the ground's height,
// since the walkers measure their goals in three dimensions.
struct AnimalPlace {
    std::string name{};         // what its hits are known by: one per animal of the scene
    glm::vec3 position{0.0f};   // where it starts
    float yaw = 0;              // degrees it faces at the start (0: along +z)
    std::array<glm::vec3, 4> waypoints{};  // starttarget (target1), target2, target3, target4
    std::vector<glm::vec3> alarm_points{}; // attack points (lion 2, wolf 5) or run points (stags 3)
    engine::SceneObject* player = nullptr;  // the player rig, for those that notice the player
};

struct PlacedAnimal {
    engine::SceneObject* animal = nullptr;  // the animal, named after it
    engine::SceneObject* route = nullptr;   // its route object; null for those that stand
};

// Builds the animal, and its route when it walks, in the scene (being built or running).
PlacedAnimal add_animal(engine::Scene& scene, AnimalPrefab prefab, const AnimalPlace& place);

}  // namespace content
