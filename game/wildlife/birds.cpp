/*
 * Flies the birds while they live and hands them to BirdFall once the hit record names them. Both
 * kinds test for game over, then for a hit, then fly or fall, so a bird begins its fall in the
 * frame that sees the hit. WaypointBird steers itself between its waypoints, while PathBird leaves
 * its flight to path_step and waits for the result of the fall before it tallies.
 */
#include "game/wildlife/birds.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "game/level/gui_controller.hpp"
#include "game/wildlife/animal_rules.hpp"

namespace game {

namespace {

// The loop after the first leg, tested in this order in one frame, each reading `number` afresh.
struct Leg {
    float number;
    // A pointer to member lets one constant table serve every bird, each with its own waypoints.
    engine::Ref<engine::SceneObject> WaypointBird::*goal;
    float next;
};
constexpr std::array<Leg, 4> loop{{
    {1, &WaypointBird::target2, 2},
    {2, &WaypointBird::target3, 3},
    {3, &WaypointBird::target4, 4},
    {4, &WaypointBird::starttarget, 1},
}};

// The heading whose forward axis points along `offset`; the current one for a zero offset.
glm::quat heading_along(const glm::vec3& offset, const glm::quat& current) {
    const float length = glm::length(offset);
    // A zero offset has no direction, and dividing by its length would give NaN.
    if (length == 0) return current;
    const glm::vec3 f = offset / length;
    // The look-at needs an up axis that is not parallel to the heading, so a nearly vertical
    // flight takes z instead of y.
    const glm::vec3 up = std::abs(f.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(f, up);
}

}  // namespace

// ---------------------------------------------------------------- WaypointBird

void WaypointBird::on_start() {
    deadcount = true;
    death = false;
    engine::SceneObject* model = myTransform.get();
    transformname = model ? model->name : std::string();
    if (!model) report(*this, kind_, "myTransform is not set; the bird neither flies nor falls");
    auto need = [this](const engine::Ref<engine::SceneObject>& point, std::string_view name) {
        if (!point) report(*this, kind_, std::string(name) + " is not set; the loop stops before it");
    };
    need(starttarget, "starttarget");
    need(target2, "target2");
    need(target3, "target3");
    need(target4, "target4");
}

void WaypointBird::on_frame() {
    if (GUI_Controller::gameover) return;
    if (!death && hit_names(transformname)) {
        death = true;
        if (deadcount) {
            count_kill(Kill::animal);
            deadcount = false;
        }
    }
    if (!death) {
        fly();
        return;
    }
    // The landing result is dropped because the kill was already tallied at the hit.
    fall.step(*this, myTransform.get(), myobject.get(), clips_.impact);
}

void WaypointBird::fly() {
    // With number at its default 0 no loop entry matches, so this leg runs alone until starttarget
    // is reached.
    if (starttar && reached(starttarget.get())) {
        starttar = false;
        number = 1;
    }
    // When leg 1 ends, number becomes 2 and the next entry flies towards target3 in the same
    // frame. After the fourth entry number is 1 again, but that leg waits for the next frame.
    for (const Leg& leg : loop)
        if (number == leg.number && reached((this->*leg.goal).get())) number = leg.next;
}

bool WaypointBird::reached(engine::SceneObject* goal) {
    engine::SceneObject* model = myTransform.get();
    if (!goal || !model) return false;
    engine::Transform& t = model->transform();
    const glm::vec3 here = t.position();
    distance = glm::distance(here, goal->transform().position());
    if (distance < arrival_reach) return true;
    if (distance == arrival_reach) return false;
    play_clip(model, clips_.fly);
    const float dt = runtime().time.delta_time;
    // At a rotationSpeed of 3 and a frame of 0.02 s the heading covers 0.06 of the remaining turn;
    // the cap at 1 keeps a long frame from turning past the goal.
    const glm::quat turned =
        glm::slerp(t.rotation(), heading_along(goal->transform().position() - here, t.rotation()),
                   std::min(rotationSpeed * dt, 1.0f));
    t.set_rotation(turned);
    // The move follows the turned heading, not the straight line to the goal, so the bird flies a
    // curve.
    t.set_position(here + turned * glm::vec3(0, 0, 1) * (moveSpeed * dt));
    return false;
}

// ---------------------------------------------------------------- PathBird

void PathBird::on_start() {
    // BirdFall returns this flag as its landing result and then clears it, so it must be true here
    // for the kill to be tallied, and that happens once.
    fall.counter = true;
    if (!myobject) report(*this, kind_name(), "myobject is not set; a hit bird hangs in the air");
    start_path();
}

void PathBird::on_frame() {
    if (GUI_Controller::gameover) return;
    if (!death && hit_names(objname)) death = true;
    if (!death) {
        path_step();
        return;
    }
    if (fall.step(*this, Myself.get(), myobject.get(), clips_.impact)) count_kill(Kill::animal);
}

}  // namespace game
