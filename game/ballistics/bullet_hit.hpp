// A surface that stops bullets bodily: whatever tagged "Bullet" touches it is
// removed (as by Bulletdestroy), and the shared flag says that one did.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class BulletHit : public engine::Component {
public:
    // A bullet has touched a BulletHit object since the last one was created.
    static bool hitbullet;

    void on_create() override;
    void on_contact(const engine::Contact& contact) override;
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
