// The benchmark's shooter without a rifle: every frame it casts the bullets'
// all-hits rays past the walkers of the bench scene, so that the cost of a
// frame includes ray casts against colliders that move every frame, as a busy
// level's shots do. Each ray starts `behind` units behind one walker (toward
// -z), `up` units above it, and runs `length` units along +z; ray r of frame f
// starts at walker (f * 7 + r) mod N, so the rays sweep the whole herd.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class PhysicsWorld;
class SceneObject;
}  // namespace engine

namespace game {

class WalkerProbe : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> walkers;  // the herd; a destroyed one's rays are skipped
    int rays_per_frame = 40;
    float behind = 25;  // world units
    float up = 1.5f;    // world units
    float length = 20;  // world units

    // Every collider met so far, and those of them that are not terrain (the walkers).
    std::int64_t hits = 0;
    std::int64_t walker_hits = 0;

    void on_frame() override;

private:
    engine::PhysicsWorld& physics();

    std::int64_t frame_ = 0;  // frames probed
    engine::PhysicsWorld* physics_ = nullptr;
};

}  // namespace game
