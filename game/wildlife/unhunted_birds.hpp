// Birds that fly for the look of a scene and are never hunted. DuckFly circles
// four points, starting 1 s after its flight is asked for (DuckFly::fire);
// MenuDuck flies level between three points of the menu scene; MenuEagle only
// keeps its flight values.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/wildlife/wait_train.hpp"

#include <glm/glm.hpp>

namespace game {

class DuckFly : public engine::Component {
public:
    float rotationSpeed = 3;  // each frame the heading turns this × frame time of the way to its goal
    float flyspeed = 8;       // units per second
    engine::Ref<engine::SceneObject> one, two, three, four;  // the circuit
    engine::Ref<engine::SceneObject> target;  // the point flown to
    float distance = 0;       // kept for the scene data
    bool flystate = false;    // flying

    // Asks every DuckFly for its flight: while set, each starts one more 1 s wait per frame,
    // and the first to end starts the flight.
    static bool fire;

    static constexpr float takeoff_wait = 1.0f;  // seconds
    static constexpr float turn_reach = 2.0f;    // units from a point at which it heads for the next

    DuckFly();
    void on_start() override;
    void on_frame() override;

    // One more take-off wait.
    void wait();
    // Take-off waits started and not yet ended.
    std::size_t pending_waits() const { return waits_.pending(); }

private:
    WaitTrain waits_;
};

class MenuDuck : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Myself;  // set to its own object at start
    float Speed = 3;                          // units per second
    glm::vec3 targetPosition{0.0f};
    engine::Ref<engine::SceneObject> player;  // kept for the scene data
    engine::Ref<engine::SceneObject> point1, point2, point3;
    int path = 0;                             // 0 heading for point3, 1 for point1, 2 for point2

    void on_start() override;
    void on_frame() override;
};

class MenuEagle : public engine::Component {
public:
    float distance = 0;
    engine::Ref<engine::SceneObject> Myself;  // set to its own object at start
    float moveSpeed = 6;
    float rotationSpeed = 3;
    engine::Ref<engine::SceneObject> point1, point2, point3;
    float number = 0;  // 1 once started

    void on_start() override;
};

}  // namespace game
