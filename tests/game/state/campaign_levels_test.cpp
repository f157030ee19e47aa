// The campaign's table: every level's flag belongs to the group of the scene that plays it,
// and playing a level writes exactly its scene's group.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/platform/settings_store.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/state/progress_keys.hpp"

namespace {

TEST(CampaignLevels, EachFlagBelongsToItsScenesGroupAndNamesOneLevel) {
    std::set<std::string_view> flags;
    for (const game::CampaignLevel& level : game::campaign_table()) {
        const auto group = game::campaign_flag_group(level.scene);
        EXPECT_NE(std::find(group.begin(), group.end(), level.flag), group.end()) << level.number;
        EXPECT_TRUE(flags.insert(level.flag).second) << level.flag << " plays two levels";
        EXPECT_GT(level.time_limit, 0) << level.number;
        // Level 1 is open from the start; every other level has a price and a key to buy it.
        EXPECT_EQ(level.price == 0, level.number == 1) << level.number;
        EXPECT_EQ(game::campaign_purchase_key(level.number).empty(), level.number == 1) << level.number;
    }
    EXPECT_EQ(game::campaign_table().size(), static_cast<std::size_t>(game::campaign_levels));
    EXPECT_EQ(game::campaign_level(0), nullptr);
    EXPECT_EQ(game::campaign_level(26), nullptr);
    EXPECT_TRUE(game::campaign_flag_group("Level2").empty());
}

TEST(CampaignLevels, PlayingALevelWritesItsGroupAndNothingElse) {
    engine::SettingsStore store;
    store.set("Staglevel1", 1);     // left by an earlier level of the plain
    store.set("Wolflevel3", 1);     // a quarry flag of another scene's group: untouched
    game::write_campaign_flags(store, 11);  // "Lionlevel1" on "Level8"
    EXPECT_EQ(store.get("Lionlevel1"), 1);
    for (std::string_view flag : game::campaign_flag_group("Level8"))
        if (flag != "Lionlevel1") { EXPECT_EQ(store.get(flag), 0) << flag; }
    EXPECT_EQ(store.get("Wolflevel3"), 1);
    EXPECT_EQ(store.sorted().size(), 8u);  // the plain's seven flags and the stray wolf flag

    game::write_campaign_flags(store, 0);  // no such level: nothing written
    EXPECT_EQ(store.sorted().size(), 8u);
}

}  // namespace
