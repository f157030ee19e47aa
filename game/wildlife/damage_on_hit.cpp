/*
 * Turns the bullet's HitForce into whole hit points and a push along its forward direction, and
 * hands both to the Status on the root object, if there is one.
 */
#include "game/wildlife/damage_on_hit.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "game/ballistics/as_bullet.hpp"
#include "game/wildlife/status.hpp"

namespace game {

void DamageOnHit::OnHit(const engine::RayHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    engine::SceneObject* root = RootObject.get();
    Status* status = root ? root->get_component<Status>() : nullptr;
    if (!status) return;
    const float force = static_cast<float>(bullet.HitForce);
    const glm::vec3 push = bullet.transform().forward() * force * PushPerForce;
    // Halves round away from zero: a HitForce of 25 at 0.5 gives 12.5, dealt as 13.
    status->ApplyDamage(static_cast<int>(std::lround(force * DamagePerForce)), push);
}

}  // namespace game
