// The animals that wander between tagged scene points instead of waypoints of
// their own: the bears, the rabbit and the path-flying birds. When it starts,
// an animal draws three point numbers, each 1, 2 or 3 (repeats allowed), and
// then visits "target<way3>", "target<way1>", "target<way2>", "target<way3>",
// ... for ever, level at its own height. Arrival is exact: a move that would
// overshoot lands on the point, and the next frame sees the position equal to
// the goal and picks the next point, so a repeated number costs a frame or two.
//
// Distances are world units, speeds units per second of scaled game time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/task.hpp"

namespace game {

class PathChaser : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Myself;  // the model: animation player and collider
    float Speed = 3;                          // on the path
    std::vector<engine::ClipPtr> footstepSound;  // kept for the scene data; nothing plays them
    glm::vec3 targetPosition{0.0f};           // the point walked or charged to
    int timethink = 0;                        // kept for the scene data
    engine::Ref<engine::SceneObject> player;  // the tagged path point walked to
    int path = 0;                             // leg: 0 to way3's point, 1 to way1's, 2 to way2's
    int way1 = 1, way2 = 1, way3 = 1;         // path point numbers, drawn at start from {1, 2, 3}
    std::string objname;                      // the own object's name, taken at start
    bool animstatus = true;                   // alive for the death rule
    bool death = false;
    engine::Ref<engine::SceneObject> myplayer;  // the player
    float distance = 0;                       // from Myself to the player, once a shot was fired
    int attackpoint1 = 0;                     // kept for the scene data
    int attackpoint = 0;                      // number of the attack point run to
    bool runattack1 = true;                   // the first attack point is still to be drawn
    bool runattack2 = false;                  // the second attack point is to be set
    glm::vec3 attackposition{0.0f};
    int point = 0;                            // attack leg: 1 first attack point, 2 second
    glm::vec3 desiredPos{0.0f}, originalPos{0.0f};  // kept for the scene data

    // Seconds after which an unbound waitfordeath() fails the mission if the animal still lives.
    static constexpr float mission_wait = 3.0f;

    // Scene data may bind this: 3 s later, unless the animal is dead, the mission fails and the
    // game clock stops. Nothing in the game starts it.
    engine::Task waitfordeath();

protected:
    // `kind` names the member in log lines; `moving_clip` is cross-faded in on the path
    // ("walk", "run", "fly").
    PathChaser(const char* kind, std::string_view moving_clip) : kind_(kind), moving_clip_(moving_clip) {}

    // The start shared by all: fresh state, the three draws, the first point.
    void start_path();
    // One frame on the path.
    void path_step();
    // Turns the own object to look at `goal` and moves it there by at most `speed` × frame time.
    void move_towards(const glm::vec3& goal, float speed);
    // The first active object tagged `tag`; a missing one is logged once per tag and animal.
    engine::SceneObject* tagged(const std::string& tag);
    void play(std::string_view clip);
    // The member's name, for log lines.
    const char* kind_name() const { return kind_; }

private:
    void aim_at_point(int number);
    void fade_in_moving_clip();

    const char* kind_;
    std::string_view moving_clip_;
    std::vector<std::string> missing_;  // tags already reported
};

// Where `from` gets to moving towards `to` by at most `step`, landing exactly on `to` when nearer.
glm::vec3 step_towards(const glm::vec3& from, const glm::vec3& to, float step);

}  // namespace game
