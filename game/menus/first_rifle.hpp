// A fresh install reads "Gun" 0, which is no rifle at all. The menus that lead
// into a level hand such a player the first rifle, which is always owned.
#pragma once

#include "engine/platform/settings_store.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

inline constexpr int first_rifle = 1;

// Writes the first rifle to "Gun" when it reads 0; any other value stays.
inline void equip_first_rifle_if_none(engine::SettingsStore& store) {
    if (store.get(keys::Gun) == 0) store.set(keys::Gun, first_rifle);
}

}  // namespace game
