/*
 * Walks an animal round tagged points: start_path draws the numbers and sets the first goal, then
 * each path_step checks for arrival, picks the next goal and takes one step. Arrival is tested by
 * exact equality, which works because step_towards returns the goal itself at the end. A point is
 * looked up only when its leg begins, so one that moves later is not followed.
 */
#include "game/wildlife/path_chaser.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/world/animation.hpp"
#include "game/level/gui_controller.hpp"
#include "game/wildlife/animal_rules.hpp"

namespace game {

namespace {

// Seconds over which the moving clip fades in.
constexpr float moving_fade = 0.1f;

}  // namespace

// From x = 0 to 10 with step 3 this gives 3; from 8 the remaining 2 is within the step, so `to`
// itself comes back, free of rounding. The zero-length test keeps a negative step from dividing by
// zero.
glm::vec3 step_towards(const glm::vec3& from, const glm::vec3& to, float step) {
    const glm::vec3 offset = to - from;
    const float length = glm::length(offset);
    if (length <= step || length == 0) return to;
    return from + offset * (step / length);
}

void PathChaser::start_path() {
    point = 0;
    runattack1 = true;
    runattack2 = false;
    animstatus = true;
    death = false;
    objname = object().name;
    if (!Myself) report(*this, kind_, "Myself is not set; its clips are skipped and it never measures the player");
    engine::Random& random = runtime().random;
    way1 = random.range(1, 4);
    way2 = random.range(1, 4);
    way3 = random.range(1, 4);
    // Leg 0 is the walk to way3's point, so this value belongs with aim_at_point(way3) below.
    path = 0;
    if (!GUI_Controller::gameover) fade_in_moving_clip();
    aim_at_point(way3);
}

void PathChaser::path_step() {
    fade_in_moving_clip();
    // The legs in order, each reading `path` afresh, so a reached point leads on in one frame.
    static constexpr int next_leg[3] = {1, 2, 0};
    const int* ways[3] = {&way1, &way2, &way3};  // the point of the leg each leg leads to
    for (int leg = 0; leg < 3; ++leg) {
        if (path != leg || transform().position() != targetPosition) continue;
        path = next_leg[leg];
        aim_at_point(*ways[leg]);
    }
    // Levelled after the loop, because aim_at_point brings in the point's own height; otherwise
    // the animal would climb or sink towards the marker.
    targetPosition.y = transform().position().y;
    move_towards(targetPosition, Speed);
}

void PathChaser::move_towards(const glm::vec3& goal, float speed) {
    engine::Transform& t = transform();
    // At the goal itself there is no direction to look in, so the old facing is kept.
    if (goal != t.position()) t.look_at(goal);
    t.set_position(step_towards(t.position(), goal, speed * runtime().time.delta_time));
}

void PathChaser::aim_at_point(int number) {
    engine::SceneObject* target = tagged("target" + std::to_string(number));
    player = target;
    // A missing point leaves the goal where it was: the animal stands at its last point.
    if (target) targetPosition = target->transform().position();
}

engine::SceneObject* PathChaser::tagged(const std::string& tag) {
    engine::SceneObject* found = scene().find_with_tag(tag);
    if (!found && std::find(missing_.begin(), missing_.end(), tag) == missing_.end()) {
        missing_.push_back(tag);
        report(*this, kind_, "no object is tagged \"" + tag + "\"; the animal waits where it is");
    }
    return found;
}

void PathChaser::fade_in_moving_clip() {
    if (engine::SceneObject* model = Myself.get())
        if (auto* animation = model->get_component<engine::Animation>()) animation->cross_fade(moving_clip_, moving_fade);
}

void PathChaser::play(std::string_view clip) { play_clip(Myself.get(), clip); }

engine::Task PathChaser::waitfordeath() {
    co_await engine::seconds(mission_wait);
    // Checked only after the wait, so a death within those 3 s ends the task without failing the
    // mission.
    if (death) co_return;
    GUI_Controller::missionfailed = true;
    runtime().time.time_scale = 0;
}

}  // namespace game
