// The practice range's binding of shots to Status: a hit receiver on a target's
// collider that deals the rifle's power as damage to the Status of its root
// object and pushes the ragdoll along the bullet's flight.
#pragma once

#include "game/ballistics/as_bullet_hiter.hpp"

namespace game {

class DamageOnHit : public AS_BulletHiter {
public:
    float DamagePerForce = 0.5f;  // hit points taken per unit of the bullet's HitForce
    float PushPerForce = 0.5f;    // newton-seconds of push per unit of HitForce

    void OnHit(const engine::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game
