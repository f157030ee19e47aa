/*
 * Turns a chosen quarry level into a mission and a set of flags in the settings store. The mission
 * comes from a table indexed by quarry and level, while the scene comes from a search of the
 * shared scene table. Writing the flags looks the mission up first, because its list of other
 * quarries' levels to clear is part of the same row. The flags outlive the menu in the store,
 * where mark_completed reads them by scene, so a leftover 1 could credit a level that was not
 * played.
 */
#include "game/state/level_menus.hpp"

#include <array>

#include "engine/platform/settings_store.hpp"
#include "game/state/road.hpp"

namespace game {

namespace {

using enum Quarry;

// The flags of other quarries that some levels clear.
constexpr std::array<QuarryLevel, 5> valley_rabbits{{{rabbit, 1}, {rabbit, 2}, {rabbit, 4}, {rabbit, 6}, {rabbit, 7}}};
constexpr std::array<QuarryLevel, 3> valley_stags{{{stag, 1}, {stag, 2}, {stag, 7}}};
constexpr std::array<QuarryLevel, 2> snow_stags{{{stag, 3}, {stag, 6}}};
// Wolf levels 1 and 2 are played in the same scene as boar levels 1, 2, 4 and 8, the boar rows
// that clear this list.
constexpr std::array<QuarryLevel, 2> hill_wolves{{{wolf, 1}, {wolf, 2}}};
// These wolf levels share a scene with boar levels 3, 5, 6 and 7. If "Wolflevel3" still read 1
// when boar level 3 was won, mark_completed would raise the wolf counter to 4 as well.
constexpr std::array<QuarryLevel, 4> forest_wolves{{{wolf, 3}, {wolf, 4}, {wolf, 6}, {wolf, 8}}};

using Menu = std::array<LevelMission, levels_per_quarry>;

// Rows must stay in the order of the Quarry enum and columns in level order, since level_mission
// indexes by both. Boar is 3, so boar level 3 is menus[3][2]: two kills, 25 seconds, and wolf
// levels 3, 4, 6 and 8 cleared.
constexpr std::array<Menu, quarry_count> menus{{
    {{  // stag
        {2, 23, "Hunt Two Stag's by sniper gun.", valley_rabbits},
        {2, 25, "Hunt Two Stag's by sniper gun.", valley_rabbits},
        {2, 15, "Hunt Two Stag's by sniper gun.", {}},
        {3, 20, "Hunt Three Stag's by sniper gun.", {}},
        {4, 25, "Hunt Four Stag's by sniper gun.", {}},
        {4, 30, "Hunt Four Stag's by sniper gun.", {}},
        {7, 35, "Hunt Seven Stag's by sniper gun.", valley_rabbits},
        {7, 40, "Hunt Seven Stag's by sniper gun.", {}},
    }},
    {{  // rabbit
        {1, 25, "Hunt One Rabbit by sniper gun.", valley_stags},
        {3, 30, "Hunt Three Rabbit by sniper gun.", valley_stags},
        {2, 28, "Hunt Two Rabbit by sniper gun.", {}},
        {4, 35, "Hunt Four Rabbit by sniper gun.", valley_stags},
        {5, 40, "Hunt Five Rabbit by sniper gun.", {}},
        {6, 40, "Hunt Six Rabbit by sniper gun.", valley_stags},
        {7, 50, "Hunt Seven Rabbit by sniper gun.", valley_stags},
        {8, 60, "Hunt Eight Rabbit by sniper gun.", {}},
    }},
    {{  // wolf
        {2, 23, "Hunt Two Wolf's by sniper gun.", {}},
        {3, 30, "Hunt Three Wolf's by sniper gun.", {}},
        {2, 30, "Hunt Two Wolf's by sniper gun.", {}},
        {3, 40, "Hunt Three Wolf's by sniper gun.", {}},
        {5, 40, "Hunt Five Wolf's by sniper gun.", snow_stags},
        {5, 40, "Hunt Five Wolf's by sniper gun.", {}},
        {6, 50, "Hunt Six Wolf's by sniper gun.", snow_stags},
        {7, 50, "Hunt Seven Wolf's by sniper gun.", {}},
    }},
    {{  // boar
        {1, 23, "Hunt One Boar by sniper gun.", hill_wolves},
        {2, 25, "Hunt Two Boar's by sniper gun.", hill_wolves},
        {2, 25, "Hunt Two Boar's by sniper gun.", forest_wolves},
        {4, 30, "Hunt Four Boar's by sniper gun.", hill_wolves},
        {4, 30, "Hunt Four Boar by sniper gun.", forest_wolves},
        {5, 35, "Hunt Five Boar by sniper gun.", forest_wolves},
        {6, 40, "Hunt Six Boar by sniper gun.", forest_wolves},
        {7, 50, "Hunt Seven Boar by sniper gun.", hill_wolves},
    }},
    {{  // eagle
        {1, 23, "Hunt One Eagle by sniper gun.", {}},
        {2, 25, "Hunt Two Eagle by sniper gun.", {}},
        {4, 35, "Hunt Four Eagle by sniper gun.", {}},
        {6, 50, "Hunt Six Eagle by sniper gun.", {}},
        {4, 40, "Hunt Four Eagle by sniper gun.", {}},
        {6, 50, "Hunt Six Eagle by sniper gun.", {}},
        {8, 50, "Hunt Eight Eagle by sniper gun.", {}},
        {8, 50, "Hunt Eight Eagle by sniper gun.", {}},
    }},
    {{  // duck
        {2, 24, "Hunt Two Duck's by sniper gun.", {}},
        {3, 25, "Hunt Three Duck's by sniper gun.", {}},
        {4, 30, "Hunt Four Duck's by sniper gun.", {}},
        {4, 35, "Hunt Four Duck's by sniper gun.", {}},
        {5, 40, "Hunt Five Duck's by sniper gun.", {}},
        {8, 50, "Hunt Eight Duck's by sniper gun.", {}},
        {6, 60, "Hunt Six Duck's by sniper gun.", {}},
        {10, 60, "Hunt Ten Duck's by sniper gun.", {}},
    }},
}};

// Guards the level - 1 index below; level 0 would otherwise become a huge unsigned index.
bool in_range(int level) { return level >= 1 && level <= levels_per_quarry; }

void write_zero(engine::SettingsStore& store, std::span<const QuarryLevel> levels) {
    for (const QuarryLevel& l : levels) store.set(level_flag(l.quarry, l.level), 0);
}

}  // namespace

// The pointer refers to a constant table, so it stays valid for the whole run. Only the level is
// checked; the quarry must be one of the six enumerators.
const LevelMission* level_mission(Quarry quarry, int level) {
    if (!in_range(level)) return nullptr;
    return &menus[static_cast<std::size_t>(quarry)][static_cast<std::size_t>(level - 1)];
}

// Each of the 48 quarry levels is listed under exactly one scene, so the first match is the only
// one and the order of the scenes does not matter.
std::string_view level_scene(Quarry quarry, int level) {
    for (const LevelScene& scene : level_scenes())
        for (const QuarryLevel& l : scene.levels)
            if (l.quarry == quarry && l.level == level) return scene.scene;
    return {};
}

// Touches selection flags only; the progress counters and the campaign's own flags keep their
// values.
void clear_level_flags(engine::SettingsStore& store) {
    for (const QuarryKeys& q : quarry_keys)
        for (int level = 1; level <= levels_per_quarry; ++level) store.set(level_flag(q.quarry, level), 0);
}

void write_level_flags(engine::SettingsStore& store, Quarry quarry, int level) {
    const LevelMission* mission = level_mission(quarry, level);
    // Leaving before the first write keeps both the road and the store unchanged for a bad level.
    if (!mission) return;
    set_road(Road::quarry);
    // No list names a level of the quarry being played, so this order changes only the sequence of
    // writes, not the final values. Rabbit level 4 writes stag 1, 2 and 7 to 0, then its own eight
    // flags.
    if (quarry == rabbit) write_zero(store, mission->also_cleared);
    for (int n = 1; n <= levels_per_quarry; ++n) store.set(level_flag(quarry, n), n == level ? 1 : 0);
    if (quarry != rabbit) write_zero(store, mission->also_cleared);
}

}  // namespace game
