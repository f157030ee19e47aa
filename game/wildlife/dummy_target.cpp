/*
 * Stores the target's pose at start, then each frame compares its rotation with the stored one; a
 * difference starts a wait, after which position and rotation are both restored.
 */
#include "game/wildlife/dummy_target.hpp"

#include "engine/core/runtime.hpp"
#include "engine/physics/rigid_body.hpp"

namespace game {

void DummyTarget::on_start() {
    if (const engine::SceneObject* target = Target.get()) {
        positionTemp = target->transform().position();
        rotationTemp = target->transform().rotation();
    }
    timeTemp = runtime().time.time;
}

void DummyTarget::on_frame() {
    engine::SceneObject* target = Target.get();
    if (!target) return;
    const engine::Time& time = runtime().time;
    if (!hited) {
        // The comparison is exact, so the slightest turn counts as a knock. Further tumbling does
        // not restart the wait, because hited skips this test.
        if (target->transform().rotation() != rotationTemp) {
            hited = true;
            timeTemp = time.time;
        }
    } else if (time.time > timeTemp + reset_delay * time.time_scale) {
        // The wait follows the current time scale on each frame: at 0.2 it is 5 × 0.2 = 1 s of
        // game time.
        stand_up(*target);
        hited = false;
    }
}

void DummyTarget::stand_up(engine::SceneObject& target) {
    target.transform().set_position(positionTemp);
    target.transform().set_rotation(rotationTemp);
    // Put back at rest: still tumbling, it would fall straight over again.
    if (engine::RigidBody* body = target.get_component<engine::RigidBody>()) {
        body->set_velocity(glm::vec3(0.0f));
        body->set_angular_velocity(glm::vec3(0.0f));
    }
}

}  // namespace game
