// Brings a practice target back: once the copy it watches is gone (a stag of
// the practice range removed with its ragdoll), a new copy of the same
// template stands where the first one stood, `ReturnDelay` seconds of game
// time later.
#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"

namespace game {

class PracticeReturn : public engine::Component {
public:
    engine::Prefab Template;                   // what comes back
    engine::Ref<engine::SceneObject> Current;  // the copy standing now, if any
    float ReturnDelay = 8;                     // seconds of game time between going and coming back

    void on_start() override;
    void on_frame() override;

private:
    std::string name_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1, 0, 0, 0};
    float gone_at_ = -1;  // game time the copy was found gone; negative while it stands
};

}  // namespace game
