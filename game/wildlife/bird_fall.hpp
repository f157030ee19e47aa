// How a hunted bird that has been hit comes down. While it waits for its fall
// clip it hangs in the air playing "falling"; once its own animation player is
// playing the clip named by falltogroud, the falling object gets a 5000 kg
// rigid body and drops under gravity. When a ray straight down from the model
// meets the ground within 0.3 units the body turns kinematic, the impact clip
// starts and, a frame later, the bird lies still (fallen).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/core/task.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

// The clips that tell a duck from an eagle.
struct BirdClips {
    std::string_view fly;     // on the wing
    std::string_view impact;  // on hitting the ground
};
inline constexpr BirdClips duck_clips{"fly", "FallingToHitTheFloor"};
inline constexpr BirdClips eagle_clips{"flyNormal", "hitTheGround"};

class BirdFall {
public:
    std::string falltogroud = "falling";  // the clip whose playing releases the fall
    bool falltogroundplayed = false;      // the rigid body has been added
    std::string falltogroudname;          // falltogroud's name, taken when the fall waits for it
    float terriandistance = 0, height = 0;  // kept for the scene data
    bool grounded = false;                // the ground has been reached
    bool fallen = false;                  // the impact clip has been started a frame ago
    std::optional<engine::RayHit> hit;    // the downward ray's last hit of the ground
    float heightAboveGround = 0;          // the last measured distance to the ground below
    bool counter = true;                  // cleared on landing

    static constexpr float ground_reach = 0.3f;  // units below the model that count as landed
    static constexpr float falling_mass = 5000;  // kilograms

    // One frame of the fall of `self`'s bird: `model` casts the ray and plays the clips,
    // `myobject` receives the rigid body. True in the frame the bird lands (the impact clip
    // starts); false before and after.
    bool step(engine::Component& self, engine::SceneObject* model, engine::SceneObject* myobject,
              std::string_view impact_clip);

private:
    engine::Task waitforfall();
    bool measured_ = false;  // the ray has hit something at least once
};

}  // namespace game
