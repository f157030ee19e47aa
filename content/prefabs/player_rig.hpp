// The player rig of a level scene: the look controller with its character
// motor, the touch controls and the weapon handler on one object tagged
// "Player"; beneath it the view camera ("MainCamera"), the weapon-view camera,
// the seven rifles of the shop in shop order, each with its own tuning, and
// the fire button picture. The bullet and the spent case are templates the
// scene hands in.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/scene.hpp"

namespace game {
class FPSController;
}

namespace content {

struct RigTemplates {
    engine::Prefab bullet;  // spawned by every shot; none: the rifles fire but spawn nothing
    engine::Prefab shell;   // thrown out by the bolt; none: no cases
};

// Builds the rig standing at `position` (local to `parent` when given) and returns its look
// controller. The fire button is placed for the runtime's screen size at the time of the call.
game::FPSController& add_player_rig(engine::Scene& scene, const glm::vec3& position, const RigTemplates& templates,
                                    engine::SceneObject* parent = nullptr);

}  // namespace content
