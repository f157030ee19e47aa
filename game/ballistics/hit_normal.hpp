// The receiver on anything else that should answer a shot (a target board, a
// bird's wing): it records nothing and only sounds the hit. A hit on it ends
// the bullet and is no miss.
#pragma once

#include "game/ballistics/as_bullet_hiter.hpp"

namespace game {

class Hit_Normal : public AS_BulletHiter {
public:
    // Plays a hit sound where the bullet struck.
    void OnHit(const engine::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game
