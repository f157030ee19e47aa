// Which way the player came into the level scene: through a quarry's level
// menu or through the campaign map. Both roads lead into some of the same
// scenes ("Level1", "Level3", "Level6") and their flags share names
// ("Staglevel1", "Wolflevel1"), while neither menu clears the other's flags,
// so the flags alone cannot say which level to set up. The road is a
// process-wide note, written when a level's flags are handed over (the quarry
// menus' and the campaign map's flag writers note it) and kept across retries,
// which reload the scene without passing a menu.
#pragma once

#include <string_view>

namespace engine {
class SettingsStore;
}

namespace game {

struct CampaignLevel;

enum class Road { quarry, campaign };

// The road of the level being played; the quarry road until a campaign level is handed over.
Road road();
void set_road(Road road);

// Whether `scene` is being played as a campaign scene: on the campaign road in a scene with a
// campaign group, and always in a scene that plays campaign levels only ("Level8", "Level9").
bool plays_campaign(std::string_view scene);

// The campaign level `scene` is playing: the level of the scene's group whose flag reads 1 (the
// last such in the group's order), when the scene plays campaign; null otherwise.
const CampaignLevel* campaign_level_in_play(const engine::SettingsStore& store, std::string_view scene);

}  // namespace game
