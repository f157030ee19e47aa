// The names of the scenes the game loads. Scene names are compared exactly; the
// build order (which index holds which) is the content's scene table.
#pragma once

#include <string_view>

namespace game::scenes {

inline constexpr std::string_view Splash = "Splash";                  // build index 0: the start
inline constexpr std::string_view Newmenu = "Newmenu";                // build index 1: the main menu
inline constexpr std::string_view LevelSelection = "LevelSelection";  // the six quarry level menus
inline constexpr std::string_view AnimalSelection = "AnimalSelection";
inline constexpr std::string_view GunSelection = "GunSelection";      // the weapon shop
inline constexpr std::string_view CampaignSelection = "CampaignSelection";
inline constexpr std::string_view Level1 = "Level1";
inline constexpr std::string_view Level2 = "Level2";
inline constexpr std::string_view Level3 = "Level3";
inline constexpr std::string_view Level4 = "Level4";
inline constexpr std::string_view Level5 = "Level5";
inline constexpr std::string_view Level6 = "Level6";
inline constexpr std::string_view Level8 = "Level8";  // campaign only
inline constexpr std::string_view Level9 = "Level9";  // campaign only
// Loaded only by the menu notification handler, the simple level page and the ragdoll status.
inline constexpr std::string_view Levels = "Levels";
inline constexpr std::string_view mainmenu = "mainmenu";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view Game = "Game";
// A flat field with the level base and nothing to hunt, for tests and scripts.
inline constexpr std::string_view TestRange = "TestRange";
// One animal of every walking and standing behaviour, for tests and scripts.
inline constexpr std::string_view Wildlife = "Wildlife";

}  // namespace game::scenes
