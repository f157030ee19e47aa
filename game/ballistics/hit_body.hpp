// The receiver on an animal's body collider. Besides its own record it keeps
// the one record all body receivers share: the name of the object whose body
// was struck last. Every animal compares it with its own name to learn it was
// shot, so two animals with one name fall together.
#pragma once

#include <string>

#include "game/ballistics/as_bullet_hiter.hpp"

namespace game {

class Hit_Body : public AS_BulletHiter {
public:
    // Name of the object whose body receiver was struck most recently; "" until a hit.
    static std::string name;

    bool bodyshoot = false;  // this body was hit (never cleared: the animal acts on it)
    std::string bodyname;    // name of the object whose collider was hit

    // Clears this record and the shared name.
    void on_start() override;
    // Records the hit and plays a hit sound there.
    void OnHit(const engine::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game
