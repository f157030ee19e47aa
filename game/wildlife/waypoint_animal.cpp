/*
 * Moves an animal round a loop of waypoints, sends it onto an alarm route after a shot, and lays
 * it down when a hit record names it. The differences between kinds (clips, pauses, ranges, route,
 * strike) are read from kind_. Each frame runs from ground contact through alarm and death to
 * movement, and an earlier stage can end the frame for the later ones. Patrol arrivals and alarms
 * start waits in waits_, and end_wait later sets the leg number or the route flag. on_start must
 * come first: it caches the name hits are matched against and the animation player.
 */
#include "game/wildlife/waypoint_animal.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.hpp"
#include "engine/world/animation.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/hit_head.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/wildlife/screen_text.hpp"

namespace game {

namespace {

// The deed of an ended alarm wait; the patrol's waits end with the leg number they set (1..4).
constexpr int alarm_deed = 0;

// The patrol legs after the first, tested in this order in one frame, each reading `number` afresh.
struct PatrolLeg {
    // Compared with `number` by ==, which is exact here because small whole numbers have exact
    // float values.
    float number;
    engine::Ref<engine::SceneObject> WaypointAnimal::*goal;
    int waypoint;                          // index of the goal in the arrival clips
    void (WaypointAnimal::*wait)(float);   // the wait started on arrival
    float Pauses::*pause;
};
constexpr std::array<PatrolLeg, 4> patrol_legs{{
    {1, &WaypointAnimal::target2, 1, &WaypointAnimal::Waittwo, &Pauses::target2},
    {2, &WaypointAnimal::target3, 2, &WaypointAnimal::Waitthree, &Pauses::target3},
    {3, &WaypointAnimal::target4, 3, &WaypointAnimal::Waitfour, &Pauses::target4},
    {4, &WaypointAnimal::starttarget, 0, &WaypointAnimal::Waitone, &Pauses::loop},
}};

// The heading whose forward axis points along the horizontal part of `offset`, upright; the
// current one when the goal is straight above or below.
glm::quat heading_along(const glm::vec3& offset, const glm::quat& current) {
    // atan2(0, 0) gives 0, which would swing the animal round to face +z. Otherwise an offset of
    // (1, 0, 1) gives atan2(1, 1) = 45 degrees about the y axis, halfway between +z and +x.
    if (offset.x == 0 && offset.z == 0) return current;
    return glm::angleAxis(std::atan2(offset.x, offset.z), glm::vec3(0, 1, 0));
}

}  // namespace

WaypointAnimal::WaypointAnimal(const WalkerKind& kind)
    : kind_(kind), waits_(*this, [this](int deed) { end_wait(deed); }) {
    if (!kind_.first_leg) number = 1;
}

void WaypointAnimal::on_start() {
    if (kind_.model_is_own_object) myTransform = &object();
    // Scaled waits and moves make no progress at time scale 0, so a clock left stopped would hold
    // the animal where it is.
    if (kind_.resets_time_scale) runtime().time.time_scale = 1;
    if (!kind_.first_leg) number = 1;
    attacknumber = 1;
    runnumber = 1;
    bulletfire = death = attackmode = runmode = false;
    animstate = true;
    playerdistance = 0;
    walkmode = true;
    if (kind_.stag) headshoot = headhit && headhit->headshoot;
    engine::SceneObject* model = myTransform.get();
    transformname = model ? model->name : std::string();
    // Looked up once: a model bound to myTransform later would not have its name or animation
    // player picked up here.
    animation_ = model ? model->get_component<engine::Animation>() : nullptr;
    report_missing();
}

void WaypointAnimal::on_frame() {
    engine::SceneObject* model = myTransform.get();
    if (!model) return;  // reported at start: nothing to move, nothing to hit
    // Comes before the gameover and death tests, so a dead animal still gets its terrain step.
    footing_.apply(model->transform());
    if (kind_.stag) copy_hit_records();
    if (GUI_Controller::gameover) return;
    raise_alarm();
    die_if_hit();
    // Waits still pending at death go on ending, but the leg or flag they set is no longer acted
    // on, because the frame stops here.
    if (death) return;
    if (route_running()) follow_alarm_route();
    if (halted_by_alarm()) return;
    walk_patrol();
}

void WaypointAnimal::copy_hit_records() {
    headshoot = headhit && headhit->headshoot;
    bodyshoot = bodyhit && bodyhit->bodyshoot;
}

// A kind that needs the player near starts a single wait, since bulletfire then turns it away.
// Another alarmed kind starts one more wait and replays its clip in each frame that firestatus
// holds, until its route runs; the first wait to end decides.
void WaypointAnimal::raise_alarm() {
    if (kind_.alarm == Alarm::none) return;
    if (kind_.alarm == Alarm::player_near) {
        engine::SceneObject* p = player.get();
        if (!p) return;  // reported at start: no one to notice
        // Measured from the component's own object, whereas the distances to waypoints are
        // measured from the model.
        playerdistance = glm::distance(transform().position(), p->transform().position());
        if (playerdistance >= kind_.alarm_range || bulletfire) return;
    }
    if (!FPSInputController::firestatus || death || route_running()) return;
    Waitlook();
    play(kind_.alarm_clip);
}

void WaypointAnimal::die_if_hit() {
    if (death) return;
    if (!kind_.stag) {
        if (hit_names(transformname) && animstate)
            die_of_body_hit(*this, myTransform.get(), deathsound, {.clip = kind_.death_clip}, animstate, death);
        return;
    }
    // A head record that names someone else ends the test: the body record waits a frame.
    if (headshoot) {
        // headhit needs no null test: copy_hit_records ran earlier in this frame and leaves
        // headshoot true only with headhit bound. The same holds for bodyshoot and bodyhit.
        if (transformname == headhit->headname) fall_as_stag(Kill::stag_head, kind_.head_label, "head shoot");
    } else if (bodyshoot) {
        if (transformname == bodyhit->bodyname) fall_as_stag(Kill::stag_body, kind_.body_label, "body shoot");
    }
}

void WaypointAnimal::fall_as_stag(Kill kill, std::string_view label, const char* log_line) {
    runtime().log.write(log_line);
    // Keeps a stag from being counted, or leaving a label, twice.
    if (!animstate) return;
    engine::SceneObject* model = myTransform.get();
    if (labelobject) {
        const glm::vec3 above = model->transform().position() + glm::vec3(0, label_height, 0);
        engine::SceneObject& shown = scene().spawn(labelobject, "labelobject", above);
        if (auto* text = shown.get_component_in_children<ScreenText>()) text->text = label;
    }
    cry(*this, deathsound);
    lie_down(*this, model, kind_.death_clip);
    animstate = false;
    count_kill(kill);
    death = true;
}

void WaypointAnimal::follow_alarm_route() {
    const AlarmRoute& route = kind_.route;
    // A reference, so the assignment in the loop moves the animal's own counter on.
    float& leg = route_leg();
    // Legs in order, each reading the counter afresh: a reached point leads on in the same frame.
    for (int n = 1; n <= route.points; ++n) {
        if (leg != static_cast<float>(n)) continue;
        engine::SceneObject* point = route_point(n);
        if (!point) return;  // reported at start: the route ends here
        const glm::vec3 at = point->transform().position();
        const float d = measure(at);
        const bool last = n == route.points;
        const Beyond runs{route.leg.units, route.leg.at_units_too || (last && route.last_leg_at_reach)};
        if (runs.holds(d)) {
            advance(at, runSpeed, "run");
        } else if (d < arrival_reach) {
            // A route without a strike keeps its counter on the last point and asks for the rest
            // clip in each frame spent there. A striking route of 3 points goes on to 4, which the
            // test after the loop picks up in the same frame.
            if (last && !route.strikes)
                play(route.rest_clip);
            else
                leg = static_cast<float>(n + 1);
        }
    }
    // With no points, a counter at 1 already equals points + 1, so the animal goes for the player
    // at once.
    if (route.strikes && leg == static_cast<float>(route.points + 1)) strike_player();
}

void WaypointAnimal::strike_player() {
    engine::SceneObject* p = player.get();
    if (!p) return;  // reported at start
    const Strike& strike = kind_.route.strike;
    const glm::vec3 at = p->transform().position();
    // Taken before the run below, so the reach test uses the distance from before this frame's
    // move.
    const float d = measure(at);
    if (strike.run.holds(d)) advance(at, runSpeed, "run");
    const float reach = strike.reach_is_attackdistance ? attackdistance : strike.reach;
    if (d >= reach) return;
    play(strike.clip);
    if (strike.faces_player) myTransform->transform().look_at(at);
    bite_player(strike.damage);
}

// Kinds that walk through the delay patrol until the route starts; the others stop as soon as
// bulletfire is set. Only on_start clears bulletfire here, so they do not resume the patrol.
bool WaypointAnimal::halted_by_alarm() const {
    return kind_.walks_through_delay ? route_running() : bulletfire;
}

void WaypointAnimal::walk_patrol() {
    if (kind_.first_leg && starttar && arrived(starttarget.get(), 0)) {
        // Cleared on arrival, so the first leg starts one wait. The loop legs start another each
        // frame until `number` changes: with a 2 s pause from t = 10, the first ends at 12 and the
        // rest repeat the same number until about 14.
        starttar = false;
        Waitone(kind_.pauses.first);
    }
    for (const PatrolLeg& leg : patrol_legs)
        if (number == leg.number && arrived((this->*leg.goal).get(), leg.waypoint))
            (this->*leg.wait)(kind_.pauses.*leg.pause);
}

bool WaypointAnimal::arrived(engine::SceneObject* goal, int waypoint) {
    if (!goal) return false;  // reported at start: the patrol stands before it
    const glm::vec3 at = goal->transform().position();
    const float d = measure(at);
    if (d > arrival_reach) {
        advance(at, moveSpeed, kind_.moving_clip);
        return false;
    }
    if (d == arrival_reach) return false;
    play(kind_.arrival_clips[static_cast<std::size_t>(waypoint)]);
    return true;
}

// Height counts too, although advance steers by the horizontal offset alone, so a waypoint set
// further than arrival_reach above or below the animal's path is not reached. The result also
// stays in `distance`.
float WaypointAnimal::measure(const glm::vec3& goal) {
    distance = glm::distance(myTransform->transform().position(), goal);
    return distance;
}

void WaypointAnimal::advance(const glm::vec3& goal, float speed, std::string_view clip) {
    play(clip);
    engine::Transform& t = myTransform->transform();
    const float dt = runtime().time.delta_time;
    const glm::vec3 here = t.position();
    const glm::quat now = t.rotation();
    const glm::quat wanted = heading_along(goal - here, now);
    // Turns a share of the remaining angle: at rotationSpeed 3 and a 0.02 s frame, 6 percent. The
    // cap at 1 keeps a long frame from swinging past the goal.
    const glm::quat turned = glm::slerp(now, wanted, std::min(rotationSpeed * dt, 1.0f));
    t.set_rotation(turned);
    // Moves along the heading just reached, not straight at the goal, so the animal walks a curve
    // until it faces the goal.
    t.set_position(here + turned * glm::vec3(0, 0, 1) * (speed * dt));
}

// Sets bulletfire at once, while the route flag follows only after alarm_delay; halted_by_alarm
// tells the two stages apart.
void WaypointAnimal::Waitlook() {
    bulletfire = true;
    waits_.start(kind_.alarm_delay, alarm_deed);
}

void WaypointAnimal::wait_for_leg(float seconds, int leg) { waits_.start(seconds, static_cast<std::uint8_t>(leg)); }

// Called from the wait train's continuation, not from on_frame, so it can also run after death or
// once the game is over.
void WaypointAnimal::end_wait(int deed) {
    if (deed == alarm_deed)
        route_flag() = true;
    else
        number = static_cast<float>(deed);
}

// `n` counts from 1 and must not exceed 3 for run points or 5 for attack points, since the index
// is unchecked; kind_.route.points has to keep within that.
engine::SceneObject* WaypointAnimal::route_point(int n) const {
    static constexpr std::array<engine::Ref<engine::SceneObject> WaypointAnimal::*, 5> attack_points{
        &WaypointAnimal::attackpoint1, &WaypointAnimal::attackpoint2, &WaypointAnimal::attackpoint3,
        &WaypointAnimal::attackpoint4, &WaypointAnimal::attackpoint5};
    static constexpr std::array<engine::Ref<engine::SceneObject> WaypointAnimal::*, 3> run_points{
        &WaypointAnimal::runpoint1, &WaypointAnimal::runpoint2, &WaypointAnimal::runpoint3};
    const auto i = static_cast<std::size_t>(n - 1);
    return (kind_.route.run_points ? this->*run_points[i] : this->*attack_points[i]).get();
}

void WaypointAnimal::play(std::string_view clip) {
    if (engine::Animation* a = animation_.get()) a->play(clip);
}

void WaypointAnimal::report_missing() {
    auto need = [this](bool present, std::string_view what) {
        if (!present) report(*this, kind_.name, what);
    };
    need(myTransform.get() != nullptr, "myTransform is not set; the animal stands still and cannot be hit");
    // Without a model on_frame does nothing, so the remaining bindings would not matter.
    if (!myTransform) return;
    need(animation_.get() != nullptr, "myTransform has no Animation; its clips are skipped");
    if (kind_.first_leg) need(starttarget.get() != nullptr, "starttarget is not set; the patrol stands before it");
    else need(starttarget.get() != nullptr, "target1 is not set; the patrol stands before it");
    need(target2.get() != nullptr, "target2 is not set; the patrol stands before it");
    need(target3.get() != nullptr, "target3 is not set; the patrol stands before it");
    need(target4.get() != nullptr, "target4 is not set; the patrol stands before it");
    if (kind_.alarm == Alarm::player_near || kind_.route.strikes)
        need(player.get() != nullptr, "player is not set; the animal never goes for the player");
    for (int n = 1; n <= kind_.route.points; ++n)
        need(route_point(n) != nullptr, std::string(kind_.route.run_points ? "runpoint" : "attackpoint") +
                                            std::to_string(n) + " is not set; the alarm route ends before it");
    if (kind_.stag) {
        need(headhit.get() != nullptr, "headhit is not set; head shots are not seen");
        need(bodyhit.get() != nullptr, "bodyhit is not set; body shots are not seen");
    }
}

}  // namespace game
