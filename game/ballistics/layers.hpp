// The layers our objects sit on, as far as shots care. Every ray a bullet casts
// uses ignoreWalkThru, which sees all layers but five; those five are given a use
// here and nowhere else, so that what a shot passes through is decided in one
// place: trigger volumes, the player's own colliders, the first-person rifles and
// the things a shot leaves behind (bullets, spent cases).
#pragma once

#include <cstdint>

#include "engine/physics/physics_world.hpp"

namespace game {

namespace layers {
inline constexpr int ignore_raycast = engine::ignore_raycast_layer;  // 2: nothing any default ray sees
inline constexpr int trigger_volumes = 4;    // fog and sky fade volumes and other triggers
inline constexpr int player = 26;            // the rig's capsule and anything else of the player's body
inline constexpr int weapon_view = 27;       // the rifles and hands drawn by the weapon camera
inline constexpr int shot_debris = 29;       // bullets in flight and spent cases
}  // namespace layers

// The layer mask of every ray a bullet casts: all layers except the five above.
inline constexpr std::uint32_t ignoreWalkThru =
    engine::all_layers & ~((1u << layers::ignore_raycast) | (1u << layers::trigger_volumes) | (1u << layers::player) |
                           (1u << layers::weapon_view) | (1u << layers::shot_debris));
static_assert(ignoreWalkThru == 0xD3FFFFEBu, "shots must see every layer but 2, 4, 26, 27 and 29");

}  // namespace game
