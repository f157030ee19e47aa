// Which quarry levels are played in which level scene. One table serves every
// reader: the level menus (which scene a level loads), each scene's set-up
// (which flags it reads) and the HUD's completion marks (which progress
// counters a win raises).
#pragma once

#include <span>
#include <string_view>

#include "game/state/progress_keys.hpp"

namespace engine {
class SettingsStore;
}

namespace game {

struct QuarryLevel {
    Quarry quarry;
    int level;  // 1..8
};

struct LevelScene {
    std::string_view scene;
    std::span<const QuarryLevel> levels;  // in the order the scene reads their flags
};

// The six level scenes that play quarry levels. The campaign-only scenes are not here.
std::span<const LevelScene> level_scenes();
// The quarry levels played in `scene`, in order; empty for any other scene.
std::span<const QuarryLevel> levels_of_scene(std::string_view scene);

// Records a won level in `scene`: for each of its levels whose flag reads 1, raises the quarry's
// progress counter to the level's number + 1 where it holds less. Counters never go down, and a
// scene outside the table records nothing.
void mark_completed(engine::SettingsStore& store, std::string_view scene);

}  // namespace game
