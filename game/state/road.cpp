/*
 * Keeps one process-wide road value and combines it with a scene's flag group and quarry levels to
 * decide whether a campaign level is being played there, and which one.
 */
#include "game/state/road.hpp"

#include "engine/platform/settings_store.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/state/level_scenes.hpp"

namespace game {

namespace {
Road taken = Road::quarry;
}  // namespace

Road road() { return taken; }
void set_road(Road road) { taken = road; }

bool plays_campaign(std::string_view scene) {
    // This test comes first, so a campaign road noted earlier does not turn a scene without a
    // campaign group into a campaign scene.
    if (campaign_flag_group(scene).empty()) return false;
    return taken == Road::campaign || levels_of_scene(scene).empty();
}

const CampaignLevel* campaign_level_in_play(const engine::SettingsStore& store, std::string_view scene) {
    if (!plays_campaign(scene)) return nullptr;
    const CampaignLevel* found = nullptr;
    for (std::string_view flag : campaign_flag_group(scene)) {
        if (store.get(flag) != 1) continue;
        for (const CampaignLevel& level : campaign_table())
            if (level.flag == flag) found = &level;
    }
    return found;
}

}  // namespace game
