// The templates of a shot: the bullet a rifle spawns, the puff raised where a
// shot strikes, and the spent case a rifle throws out. The rifles are handed
// bullet_template() and spent_case_template(); the targets take their puffs
// from impact_effect().
#pragma once

#include "engine/core/scene.hpp"

namespace content {

// The bullet: tagged "Bullet", on the shot layer, a light rigid body without gravity (it
// flies along its rays), a trigger sphere for the surfaces that stop bullets bodily, a hidden
// tracer and AS_Bullet steering to what it detects. ForceShoot of 300..2000 newtons gives it
// 120..800 world units per second.
engine::Prefab bullet_template();

// What the puff of a strike looks like.
enum class ImpactLook {
    dust,   // earth and anything without a receiver
    wood,   // target boards
    flesh,  // animals
};
// A puff of the look: its shards fly out along its forward axis and are gone in 0.6 s.
engine::Prefab impact_effect(ImpactLook look);

// A brass case: a small rigid body that falls, bounces and clinks on every landing.
engine::Prefab spent_case_template();

// Kilograms of the case, for the rifle's ejection push.
inline constexpr float spent_case_mass = 0.01f;

}  // namespace content
