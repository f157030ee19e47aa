// A surface that removes every bullet touching it (a contact, or entering the
// bullet's trigger collider: bullets never bounce), without telling anyone.
#pragma once

#include "engine/core/component.hpp"

namespace engine {
class SceneObject;
}

namespace game {

// Destroys `touched` when it is a bullet; true when it was one.
bool remove_bullet(engine::SceneObject& touched);

class Bulletdestroy : public engine::Component {
public:
    void on_contact(const engine::Contact& contact) override;
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
