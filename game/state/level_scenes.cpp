/*
 * Maps each level scene to the quarry levels it plays, and uses that map to turn a win into
 * progress. The selection flags in the settings store carry the choice from menu to win, so they
 * must still hold it when mark_completed runs. Each quarry level belongs to one scene only.
 */
#include "game/state/level_scenes.hpp"

#include <array>

#include "engine/platform/settings_store.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

using enum Quarry;

constexpr std::array<QuarryLevel, 8> level1_levels{{
    {wolf, 3}, {wolf, 4}, {wolf, 6}, {wolf, 8}, {boar, 3}, {boar, 5}, {boar, 6}, {boar, 7},
}};
constexpr std::array<QuarryLevel, 6> level2_levels{{
    {rabbit, 3}, {rabbit, 5}, {rabbit, 8}, {eagle, 5}, {eagle, 6}, {eagle, 8},
}};
constexpr std::array<QuarryLevel, 11> level3_levels{{
    {duck, 1}, {duck, 2}, {duck, 3}, {duck, 4}, {duck, 5}, {duck, 6}, {duck, 7}, {duck, 8},
    {stag, 2}, {stag, 5}, {stag, 8},
}};
constexpr std::array<QuarryLevel, 11> level4_levels{{
    {wolf, 1}, {wolf, 2}, {boar, 1}, {boar, 2}, {boar, 4}, {boar, 8},
    {eagle, 1}, {eagle, 2}, {eagle, 3}, {eagle, 4}, {eagle, 7},
}};
constexpr std::array<QuarryLevel, 8> level5_levels{{
    {stag, 3}, {stag, 4}, {stag, 7}, {rabbit, 1}, {rabbit, 2}, {rabbit, 4}, {rabbit, 6}, {rabbit, 7},
}};
constexpr std::array<QuarryLevel, 4> level6_levels{{
    {stag, 1}, {stag, 6}, {wolf, 5}, {wolf, 7},
}};

constexpr std::array<LevelScene, 6> table{{
    {scenes::Level1, level1_levels},
    {scenes::Level2, level2_levels},
    {scenes::Level3, level3_levels},
    {scenes::Level4, level4_levels},
    {scenes::Level5, level5_levels},
    {scenes::Level6, level6_levels},
}};

}  // namespace

std::span<const LevelScene> level_scenes() { return table; }

std::span<const QuarryLevel> levels_of_scene(std::string_view scene) {
    for (const LevelScene& s : table)
        if (s.scene == scene) return s.levels;
    return {};
}

void mark_completed(engine::SettingsStore& store, std::string_view scene) {
    for (const QuarryLevel& l : levels_of_scene(scene)) {
        if (store.get(level_flag(l.quarry, l.level)) != 1) continue;
        // The counter names the highest open level, so winning wolf level 3 stores 4 if the
        // counter held 3, while a replay with the counter at 6 changes nothing. Level 8 gives 9,
        // the highest progress value.
        const int opened = l.level + 1;
        if (store.get(completed_key(l.quarry)) < opened) store.set(completed_key(l.quarry), opened);
    }
}

}  // namespace game
