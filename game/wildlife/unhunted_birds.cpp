/*
 * Flies birds round fixed circuits in two ways. DuckFly idles until the fire flag starts its wait,
 * then turns gradually towards its target, moves along its own forward and changes target by
 * nearness. MenuDuck heads straight for its goal with step_towards and changes legs on exact
 * arrival.
 */
#include "game/wildlife/unhunted_birds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/world/animation.hpp"
#include "game/wildlife/animal_rules.hpp"
#include "game/wildlife/path_chaser.hpp"

namespace game {

// Shared by all ducks: setting it starts the wait of each DuckFly that runs a frame, and any
// DuckFly that starts clears it for the rest.
bool DuckFly::fire = false;

namespace {

// Seconds over which the menu duck's "fly" fades in.
constexpr float fly_fade = 0.1f;

void fade_in_fly(engine::SceneObject& duck) {
    if (auto* animation = duck.get_component<engine::Animation>()) animation->cross_fade("fly", fly_fade);
}

// One log line per circuit point the scene left unset.
void need_points(const engine::Component& self, const char* kind,
                 std::initializer_list<std::pair<const engine::Ref<engine::SceneObject>*, const char*>> points) {
    for (const auto& [point, name] : points)
        if (!*point) report(self, kind, std::string(name) + " is not set; the circuit goes on without it");
}

// MenuDuck passes its own position or the goal just reached as `otherwise`, so an unset point
// counts as already reached and the next leg follows.
glm::vec3 position_of(const engine::Ref<engine::SceneObject>& point, const glm::vec3& otherwise) {
    return point ? point->transform().position() : otherwise;
}

}  // namespace

// ---------------------------------------------------------------- DuckFly

DuckFly::DuckFly() : waits_(*this, [this](int) { flystate = true; }) {}

void DuckFly::on_start() {
    flystate = false;
    fire = false;
    target = one;
    need_points(*this, "DuckFly", {{&one, "one"}, {&two, "two"}, {&three, "three"}, {&four, "four"}});
}

// When the wait ends, the callback given in the constructor sets flystate, which lets on_frame
// past its early return.
void DuckFly::wait() { waits_.start(takeoff_wait, 0); }

void DuckFly::on_frame() {
    if (fire) wait();
    if (!flystate) return;
    play_clip(&object(), "fly");
    engine::Transform& t = transform();
    if (engine::SceneObject* goal = target.get()) {
        const glm::vec3 offset = goal->transform().position() - t.position();
        // A zero offset cannot be normalized.
        if (glm::length(offset) > 0) {
            const glm::vec3 f = glm::normalize(offset);
            // Within about 2.6 degrees of the vertical, the world's up is nearly parallel to f and
            // fixes no sideways axis, so z stands in.
            const glm::vec3 up = std::abs(f.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            const float dt = runtime().time.delta_time;
            // Closes a share of the remaining angle: rotationSpeed 3 over a 0.02 s frame gives 6%.
            // The cap at 1 keeps a long frame from turning past the goal.
            t.set_rotation(glm::slerp(t.rotation(), glm::quatLookAtLH(f, up), std::min(rotationSpeed * dt, 1.0f)));
        }
    }
    // Moves along the nose, not at the goal, so the duck flies curves and may miss the exact
    // point; that is why turn_reach exists. Without a target it flies straight on.
    t.set_position(t.position() + t.forward() * (flyspeed * runtime().time.delta_time));
    // In this order, so a point within reach of two hands the duck on at once.
    const std::array<std::pair<engine::Ref<engine::SceneObject> DuckFly::*, engine::Ref<engine::SceneObject> DuckFly::*>, 4>
        circuit{{{&DuckFly::one, &DuckFly::two},
                 {&DuckFly::two, &DuckFly::three},
                 {&DuckFly::three, &DuckFly::four},
                 {&DuckFly::four, &DuckFly::one}}};
    // All four points are tested, not just the current target: passing close to three while bound
    // for two sends the duck to four.
    for (const auto& [at, next] : circuit) {
        engine::SceneObject* p = (this->*at).get();
        if (p && glm::distance(t.position(), p->transform().position()) < turn_reach) target = this->*next;
    }
}

// ---------------------------------------------------------------- MenuDuck

void MenuDuck::on_start() {
    Myself = &object();
    path = 0;
    need_points(*this, "MenuDuck", {{&point1, "point1"}, {&point2, "point2"}, {&point3, "point3"}});
    fade_in_fly(object());
    targetPosition = position_of(point3, transform().position());
}

void MenuDuck::on_frame() {
    fade_in_fly(object());
    engine::Transform& t = transform();
    // Each leg leads to the next point; a reached one leads on in the same frame.
    const std::array<std::pair<int, engine::Ref<engine::SceneObject> MenuDuck::*>, 3> legs{
        {{1, &MenuDuck::point1}, {2, &MenuDuck::point2}, {0, &MenuDuck::point3}}};
    // Starting on leg 0, the duck visits point3, point1, point2, then point3 again. A goal picked
    // here still has its own height, so it can count as reached in the same frame only if that
    // equals the duck's.
    for (int leg = 0; leg < 3; ++leg) {
        if (path != leg || t.position() != targetPosition) continue;
        path = legs[static_cast<std::size_t>(leg)].first;
        targetPosition = position_of(this->*legs[static_cast<std::size_t>(leg)].second, targetPosition);
    }
    // Keeps the flight level, and lets step_towards land on a position that the equality test
    // above will match next frame.
    targetPosition.y = t.position().y;
    if (targetPosition != t.position()) t.look_at(targetPosition);
    t.set_position(step_towards(t.position(), targetPosition, Speed * runtime().time.delta_time));
}

// ---------------------------------------------------------------- MenuEagle

void MenuEagle::on_start() {
    number = 1;
    Myself = &object();
}

}  // namespace game
