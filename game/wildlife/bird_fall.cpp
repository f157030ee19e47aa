#include "game/wildlife/bird_fall.hpp"

#include <limits>

#include "engine/core/component.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/world/animation.hpp"
#include "game/wildlife/animal_rules.hpp"

namespace game {

namespace {

void freeze(engine::SceneObject* myobject) {
    if (!myobject) return;
    if (auto* body = myobject->get_component<engine::RigidBody>()) body->set_kinematic(true);
}

// The nearest hit straight down from `model` that is not part of the bird itself: a tumbling
// bird's head or wing can swing below its middle, and must not count as the ground.
// The bird is the behaviour's object and the model, with everything below them.
std::optional<engine::RayHit> ground_below(engine::Component& self, engine::SceneObject& model) {
    const auto part_of = [](const engine::Transform& part, const engine::Transform& whole) {
        return &part == &whole || part.is_child_of(whole);
    };
    std::optional<engine::RayHit> nearest;
    for (const engine::RayHit& h : engine::PhysicsWorld::of(self.runtime())
                                       .raycast_all(model.transform().position(), {0, -1, 0},
                                                    std::numeric_limits<float>::infinity()))
        if (!part_of(*h.transform, self.transform()) && !part_of(*h.transform, model.transform()) &&
            (!nearest || h.distance < nearest->distance))
            nearest = h;
    return nearest;
}

}  // namespace

bool BirdFall::step(engine::Component& self, engine::SceneObject* model, engine::SceneObject* myobject,
                    std::string_view impact_clip) {
    if (!model) return false;
    if (auto below = ground_below(self, *model)) {
        hit = below;
        heightAboveGround = below->distance;
        measured_ = true;
    }
    // A bird that has never seen ground below it is still in the air, not down.
    if (measured_ && heightAboveGround < ground_reach) {
        freeze(myobject);
        grounded = true;
    } else if (!grounded) {
        play_clip(model, "falling");
        if (!falltogroundplayed) {
            falltogroudname = falltogroud;
            auto* own = self.object().get_component<engine::Animation>();
            if (own && own->is_playing(falltogroudname) && myobject) {
                // One body per bird: a scene that gave it one already keeps that one.
                auto* body = myobject->get_component<engine::RigidBody>();
                if (!body) body = &myobject->add_component<engine::RigidBody>();
                body->set_mass(falling_mass);
                falltogroundplayed = true;
            }
        }
        return false;
    }
    freeze(myobject);
    if (fallen) return false;
    const bool landing = counter;
    play_clip(model, impact_clip);
    counter = false;
    self.start(waitforfall());
    return landing;
}

engine::Task BirdFall::waitforfall() {
    co_await engine::next_frame();
    fallen = true;
}

}  // namespace game
