// The hunted birds. Duck_ControllerNew and Eagle_controllerNew fly a loop of
// four waypoints in three dimensions and count their kill the moment they are
// hit; Duck_Controller and Eagle_Controller fly the tagged path level at their
// own height and count on landing. A hit bird comes down by BirdFall. An eagle
// is a duck with other clips (BirdClips).
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/wildlife/bird_fall.hpp"
#include "game/wildlife/path_chaser.hpp"

namespace game {

class WaypointBird : public engine::Component {
public:
    float moveSpeed = 3;      // units per second
    float rotationSpeed = 3;  // each frame the heading turns this × frame time of the way to its goal
    engine::Ref<engine::SceneObject> starttarget, target2, target3, target4;  // the loop, in order
    engine::Ref<engine::SceneObject> myTransform;  // the flying model: animation player on it
    engine::Ref<engine::SceneObject> myobject;     // receives the rigid body of the fall
    float distance = 0;       // to the current waypoint, before this frame's move
    bool starttar = true;     // the first leg, to starttarget, is still to be flown
    float number = 0;         // loop leg: 1 to target2, 2 to target3, 3 to target4, 4 to starttarget
    std::string transformname;  // myTransform's object's name, taken at start
    bool death = false;       // hit: falling or down
    bool deadcount = true;    // the kill has not been counted yet
    BirdFall fall;

    // Units from a waypoint within which it counts as reached.
    static constexpr float arrival_reach = 3.0f;

    void on_start() override;
    void on_frame() override;

protected:
    // `kind` names the member in log lines.
    WaypointBird(const char* kind, const BirdClips& clips) : kind_(kind), clips_(clips) {}

private:
    void fly();
    // Flies towards `goal` while above the reach; true once within it.
    bool reached(engine::SceneObject* goal);

    const char* kind_;
    const BirdClips& clips_;
};

class Duck_ControllerNew : public WaypointBird {
public:
    Duck_ControllerNew() : WaypointBird("Duck_ControllerNew", duck_clips) {}
};

class Eagle_controllerNew : public WaypointBird {
public:
    Eagle_controllerNew() : WaypointBird("Eagle_controllerNew", eagle_clips) {}
};

class PathBird : public PathChaser {
public:
    engine::Ref<engine::SceneObject> myobject;  // receives the rigid body of the fall
    BirdFall fall;                              // its counter: the kill has not been counted yet

    void on_start() override;
    void on_frame() override;

protected:
    PathBird(const char* kind, const BirdClips& clips) : PathChaser(kind, clips.fly), clips_(clips) {}

private:
    const BirdClips& clips_;
};

class Duck_Controller : public PathBird {
public:
    Duck_Controller() : PathBird("Duck_Controller", duck_clips) {}
};

class Eagle_Controller : public PathBird {
public:
    Eagle_Controller() : PathBird("Eagle_Controller", eagle_clips) {}
};

}  // namespace game
