/*
 * Casts a batch of rays each frame, spread over the herd by a moving start index, and adds up what
 * they meet. The frame counter stands still while the herd is empty.
 */
#include "game/bench/walker_probe.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/ballistics/layers.hpp"

namespace game {

void WalkerProbe::on_frame() {
    if (walkers.empty()) return;
    const auto herd = static_cast<std::int64_t>(walkers.size());
    const glm::vec3 along(0, 0, 1);
    const glm::vec3 start_offset(0, up, -behind);
    for (int r = 0; r < rays_per_frame; ++r) {
        // With 10 walkers, frame 2 starts at 14 % 10 = 4, then 5, 6 and so on, wrapping at 10; 40
        // rays give each walker four.
        const engine::SceneObject* walker = walkers[static_cast<std::size_t>((frame_ * 7 + r) % herd)].get();
        if (!walker) continue;
        const glm::vec3 origin = walker->transform().position() + start_offset;
        for (const engine::RayHit& hit : physics().raycast_all(origin, along, length, ignoreWalkThru)) {
            ++hits;
            if (!hit.collider->is_terrain()) ++walker_hits;
        }
    }
    ++frame_;
}

engine::PhysicsWorld& WalkerProbe::physics() {
    // Looked up on first use and kept, so the physics world must outlive this component's use of
    // it.
    if (!physics_) physics_ = &engine::PhysicsWorld::of(runtime());
    return *physics_;
}

}  // namespace game
