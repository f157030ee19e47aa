// What each of the six quarry level menus hands over when a level is chosen:
// the mission (kills needed, seconds, objective text) and the flags it writes.
// A menu writes 0 to all eight flags of its quarry and 1 to the chosen one,
// together with 0 to a few flags of other quarries that share the level's
// scene, so that a flag left over from an earlier hunt cannot set up the wrong
// level there. Which scene a level loads comes from the shared table in
// level_scenes.hpp.
#pragma once

#include <span>
#include <string_view>

#include "game/state/level_scenes.hpp"
#include "game/state/progress_keys.hpp"

namespace engine {
class SettingsStore;
}

namespace game {

struct LevelMission {
    int totalanimals;           // kills that complete the mission
    int time_Limit;             // seconds
    std::string_view hint;      // the objective the HUD shows
    std::span<const QuarryLevel> also_cleared;  // other quarries' flags written 0
};

// The mission of `quarry`'s `level` (1..8); null outside 1..8.
const LevelMission* level_mission(Quarry quarry, int level);
// The scene that plays `quarry`'s `level`; empty when no scene does.
std::string_view level_scene(Quarry quarry, int level);

// Writes 0 to all 48 quarry level flags, stag 1..8 first, then rabbit, wolf, boar, eagle and
// duck: what the level selection scene does when it opens.
void clear_level_flags(engine::SettingsStore& store);
// Writes the flags of a chosen level as its menu does: the quarry's eight in level order (1 to
// the chosen one), and 0 to the others the level clears (the rabbit menu writes those first, the
// other menus after), and notes the quarry road (road.hpp). Nothing for a level outside 1..8.
void write_level_flags(engine::SettingsStore& store, Quarry quarry, int level);

}  // namespace game
