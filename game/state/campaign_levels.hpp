// The campaign's 25 levels as data: what the campaign map shows of each (objective, target,
// advertised reward, price, time limit) and what it hands to a level scene when the level is
// played (the flag of its group set to 1, the kills needed, the HUD's objective, the scene).
// Every campaign scene has one group of flags; playing a level writes its scene's whole group in
// order, 1 to the level's own flag and 0 to the others.
#pragma once

#include <span>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace game {

struct CampaignLevel {
    int number;                    // 1..25
    std::string_view objective;    // the description's first line
    std::string_view target_text;  // drawn unchanged beside the description ("1")
    int reward;                    // advertised only; the payout follows the HUD's bonus rules
    int price;                     // cash to buy the level once; 0 for level 1, which is always open
    std::string_view flag;         // set to 1 when played; one of its scene's group
    int totalanimals;              // kills that complete the mission
    std::string_view hint;         // the objective the HUD shows
    std::string_view scene;        // "Level1", "Level3", "Level6", "Level8" or "Level9"
    int time_limit;                // seconds: the level's entry of the map's LevelTime
};

// Campaign level `n` (1..25); null outside.
const CampaignLevel* campaign_level(int n);
// All 25, in level order.
std::span<const CampaignLevel> campaign_table();

// The flags of the campaign group that `scene` plays, in the order they are written; empty for
// a scene that plays no campaign level.
std::span<const std::string_view> campaign_flag_group(std::string_view scene);

// Writes the flags of campaign level `n` as the map's play button does: its scene's group in
// order, 1 to the level's own flag and 0 to the others, and notes the campaign road (road.hpp).
// Nothing for a level outside 1..25.
void write_campaign_flags(engine::SettingsStore& store, int n);

}  // namespace game
