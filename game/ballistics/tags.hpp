// The object tags shots care about: rays pass through the player and through
// bullets, and the contact handlers remove whatever carries the bullet's tag.
#pragma once

#include <string_view>

namespace game::tags {

inline constexpr std::string_view Player = "Player";  // the rig and its colliders
inline constexpr std::string_view Bullet = "Bullet";  // every bullet the rifles spawn

}  // namespace game::tags
