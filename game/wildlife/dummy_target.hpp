// A practice target that stands up again: once its target has been turned out
// of its pose (a plate knocked over, a dummy toppled) it is put back 5 s of
// game time later, or sooner while time runs slow. A target pushed along
// without turning is left where it went.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace game {

class DummyTarget : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Target;  // what is watched and reset
    glm::vec3 positionTemp{0.0f};             // Target's pose when the component started
    glm::quat rotationTemp{1, 0, 0, 0};
    float timeTemp = 0;  // game time of the start, later of the knock
    bool hited = false;  // knocked, waiting to be put back

    // Seconds of game time at time scale 1 between the knock and the reset.
    static constexpr float reset_delay = 5;

    void on_start() override;
    void on_frame() override;

private:
    void stand_up(engine::SceneObject& target);
};

}  // namespace game
