/*
 * Subtracts damage and, once hp is zero or less, swaps the object for a ragdoll. Dead spawns the
 * copy, points the camera at it, transfers the pose down the hierarchy and then schedules both
 * removals. velositydamage and actioncam carry the push and the camera into CopyTransformsRecurse,
 * so they have to be set before it runs.
 */
#include "game/wildlife/status.hpp"

#include "engine/core/runtime.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/ballistics/as_action_camera.hpp"
#include "game/state/scene_names.hpp"

namespace game {

void Status::ApplyDamage(int damage, const glm::vec3& velosity) {
    take_damage(damage, velosity);
    if (hp > 0) return;
    const int count = static_cast<int>(deadbody.size());
    // The upper bound is excluded: three ragdolls give 0, 1 or 2. With none, 0 fails the range
    // check in Dead and the object stays.
    Dead(count > 0 ? runtime().random.range(0, count) : 0);
}

void Status::ApplyDamage(int damage, const glm::vec3& velosity, int deadIndex) {
    take_damage(damage, velosity);
    if (hp <= 0) Dead(deadIndex);
}

void Status::take_damage(int damage, const glm::vec3& velosity) {
    velositydamage = velosity;
    hp -= damage;
}

void Status::Dead(int index) {
    if (index < 0 || index >= static_cast<int>(deadbody.size())) return;
    const engine::Transform& self = transform();
    engine::SceneObject& ragdoll = scene().spawn(deadbody[static_cast<std::size_t>(index)], object().name + "Ragdoll",
                                                 self.position(), self.rotation());
    actioncam = AS_ActionCamera::find(scene());
    if (AS_ActionCamera* camera = actioncam.get()) camera->ObjectTarget = ragdoll;
    CopyTransformsRecurse(self, ragdoll);
    scene().destroy(ragdoll, ragdoll_life);
    scene().destroy(object());
}

void Status::CopyTransformsRecurse(const engine::Transform& src, engine::SceneObject& dst) {
    engine::Transform& to = dst.transform();
    to.set_position(src.position());
    to.set_rotation(src.rotation());
    engine::RigidBody* body = dst.get_component<engine::RigidBody>();
    if (const engine::RigidBody* from = src.object().get_component<engine::RigidBody>(); body && from)
        body->set_velocity(from->velocity());
    const bool root = dst.name == deadbodyRootName;
    AS_ActionCamera* camera = actioncam.get();
    // object() is the dying object at every depth of the recursion, not the part being copied.
    // Only a camera whose ObjectTargetRoot is that object moves on from the ragdoll's top to this
    // part.
    if (root && camera && camera->ObjectTargetRoot == &object()) camera->ObjectTarget = dst;
    // Comes after set_velocity, so the push adds to the inherited motion instead of being
    // overwritten.
    if (root && body) body->add_force(velositydamage, engine::ForceMode::impulse);
    // The ragdoll's children lead: one without a namesake is skipped with everything below it, and
    // among equal names the first match is used.
    for (engine::Transform* child : to.children()) {
        for (const engine::Transform* namesake : src.children())
            if (namesake->object().name == child->object().name) {
                CopyTransformsRecurse(*namesake, child->object());
                break;
            }
    }
}

void Status::PlayGame() { runtime().load_scene(scenes::Game); }

}  // namespace game
