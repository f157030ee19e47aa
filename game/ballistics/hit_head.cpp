/*
 * Keeps each head hit on the receiver itself, with no shared record, and sounds it through
 * AddAudio.
 */
#include "game/ballistics/hit_head.hpp"

#include "engine/core/scene_object.hpp"

namespace game {

void Hit_Head::on_start() { headshoot = false; }

void Hit_Head::OnHit(const engine::RayHit& hit, AS_Bullet&) {
    headshoot = true;
    headname = hit.object->name;
    AddAudio(hit.point);
}

}  // namespace game
