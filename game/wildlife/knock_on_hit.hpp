// The practice range's plates and dummies: a hit receiver that knocks its body
// with the rifle's power as one impulse at the point struck. (The bullet's own
// push is a force over one physics step, which shrinks with the step in slow
// motion; a knock must topple a plate whatever the cinematic is doing.)
#pragma once

#include "game/ballistics/as_bullet_hiter.hpp"

namespace game {

class KnockOnHit : public AS_BulletHiter {
public:
    float KnockPerForce = 0.02f;  // newton-seconds of knock per unit of the bullet's HitForce

    void OnHit(const engine::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game
