/*
 * Turns a true result from remove_bullet into the shared flag; touches by other objects leave it
 * as it was.
 */
#include "game/ballistics/bullet_hit.hpp"

#include "engine/physics/collider.hpp"
#include "game/ballistics/bullet_destroy.hpp"

namespace game {

bool BulletHit::hitbullet = false;

// The flag is static, so creating one BulletHit clears it for all.
void BulletHit::on_create() { hitbullet = false; }

void BulletHit::on_contact(const engine::Contact& contact) {
    if (remove_bullet(*contact.other_object)) hitbullet = true;
}

void BulletHit::on_trigger_enter(engine::Collider& other) {
    if (remove_bullet(other.object())) hitbullet = true;
}

}  // namespace game
