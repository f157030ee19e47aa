/*
 * Compares the tag of whatever touched the surface and destroys the object on a match; both
 * handlers share this one test, so contacts and triggers behave alike.
 */
#include "game/ballistics/bullet_destroy.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/ballistics/tags.hpp"

namespace game {

bool remove_bullet(engine::SceneObject& touched) {
    if (touched.tag != tags::Bullet) return false;
    touched.scene().destroy(touched);
    return true;
}

void Bulletdestroy::on_contact(const engine::Contact& contact) { remove_bullet(*contact.other_object); }

void Bulletdestroy::on_trigger_enter(engine::Collider& other) { remove_bullet(other.object()); }

}  // namespace game
