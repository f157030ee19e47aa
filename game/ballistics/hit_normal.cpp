/*
 * Passes the hit point straight to AddAudio and keeps no state.
 */
#include "game/ballistics/hit_normal.hpp"

namespace game {

void Hit_Normal::OnHit(const engine::RayHit& hit, AS_Bullet&) { AddAudio(hit.point); }

}  // namespace game
