#include "game/wildlife/knock_on_hit.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/ballistics/as_bullet.hpp"

namespace game {

void KnockOnHit::OnHit(const engine::RayHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    engine::RigidBody* body = hit.body;
    if (!body) return;
    const glm::vec3 knock = bullet.transform().forward() * static_cast<float>(bullet.HitForce) * KnockPerForce;
    body->add_force(knock, engine::ForceMode::impulse);
    // Struck above its middle, it tips back: the body's centre of mass is its object's origin.
    body->add_torque(glm::cross(hit.point - body->transform().position(), knock), engine::ForceMode::impulse);
}

}  // namespace game
