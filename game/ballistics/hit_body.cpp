/*
 * Writes each hit to the receiver's own fields and to the static name, then sounds it.
 */
#include "game/ballistics/hit_body.hpp"

#include "engine/core/scene_object.hpp"

namespace game {

std::string Hit_Body::name;

void Hit_Body::on_start() {
    bodyshoot = false;
    bodyname.clear();
    // Shared, so a receiver that starts also wipes a name recorded by another.
    name.clear();
}

void Hit_Body::OnHit(const engine::RayHit& hit, AS_Bullet&) {
    bodyshoot = true;
    bodyname = hit.object->name;
    name = bodyname;
    AddAudio(hit.point);
}

}  // namespace game
