// The receiver on an animal's head collider: a head shot, which the stags pay
// for apart from body shots.
#pragma once

#include <string>

#include "game/ballistics/as_bullet_hiter.hpp"

namespace game {

class Hit_Head : public AS_BulletHiter {
public:
    std::string headname;    // name of the object whose collider was hit
    bool headshoot = false;  // this head was hit (never cleared: the animal acts on it)

    // Clears the hit flag (the name stays as the last hit left it).
    void on_start() override;
    // Records the hit and plays a hit sound there.
    void OnHit(const engine::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game
