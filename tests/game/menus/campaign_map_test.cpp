// The campaign map as a player meets it: how much of the map and which level
// buttons show for a stored "LastLevel", a level's page, buying at, below and
// above the price, the popup and the confirmation, playing, and the ways back.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/scene.hpp"
#include "game/menus/select_level_script.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/state/scene_names.hpp"
#include "tests/game/menus/menu_fixture.hpp"

namespace {

using game::keys::Earnings;

class CampaignMapTest : public test_support::MenuTest {
protected:
    void open_map() { open(std::string(game::scenes::CampaignSelection)); }
    game::SelectLevelScript& menu() { return *world.scene().find_component<game::SelectLevelScript>(); }
    // Opens level `n`'s page from the map.
    void open_level(int n) { press("levelstyle" + std::to_string(n)); }
    // The level buttons the map shows.
    std::set<int> buttons_shown() const {
        std::set<int> shown;
        // A level counts as shown when its button is in the latest repaint. Collecting the numbers
        // in a set lets a test catch both a gap and a button too many.
        for (int n = 1; n <= game::campaign_levels; ++n)
            if (drawn("levelstyle" + std::to_string(n))) shown.insert(n);
        return shown;
    }
};

std::set<int> levels_up_to(int last) {
    std::set<int> levels;
    for (int n = 1; n <= last; ++n) levels.insert(n);
    return levels;
}

struct MapCase {
    int last_level;
    const char* picture;
    // The highest button expected; those below it, down to 1, must show as well.
    int last_button;
    friend std::ostream& operator<<(std::ostream& os, const MapCase& c) { return os << "LastLevel " << c.last_level; }
};
class CampaignMapShows : public CampaignMapTest, public testing::WithParamInterface<MapCase> {};

// The last button is one less than the stored value, held between 1 and 25: 5 shows buttons 1 to
// 4, -5 still shows level 1, and 1000 stops at 25. The picture changes at 7, 17 and 22, which is
// when buttons 6, 16 and 21 first appear.
TEST_P(CampaignMapShows, TheMapWidensAndMoreButtonsShowAsLastLevelGrows) {
    const MapCase c = GetParam();
    store().set(game::keys::LastLevel, c.last_level);
    open_map();
    EXPECT_TRUE(drawn(c.picture));
    // Checks all four pictures, so that a wider map replaces the narrower one and is not laid over
    // it.
    for (const char* map : {"map1", "map2", "map3", "map4"})
        EXPECT_EQ(drawn(map), std::string_view(map) == c.picture) << map;
    EXPECT_EQ(buttons_shown(), levels_up_to(c.last_button));
    EXPECT_TRUE(shows_text("Select Level"));
}

INSTANTIATE_TEST_SUITE_P(
    LastLevel, CampaignMapShows,
    testing::Values(MapCase{-5, "map1", 1}, MapCase{0, "map1", 1}, MapCase{5, "map1", 4}, MapCase{6, "map1", 5},
                    MapCase{7, "map2", 6}, MapCase{16, "map2", 15}, MapCase{17, "map3", 16},
                    MapCase{21, "map3", 20}, MapCase{22, "map4", 21}, MapCase{26, "map4", 25},
                    MapCase{1000, "map4", 25}));

TEST_F(CampaignMapTest, MapButtonsSitAtTheirPlacesAndReadTheirNumbers) {
    // 26 is the smallest value that brings out all 25 buttons, and button 21 is among those needed
    // below.
    store().set(game::keys::LastLevel, 26);
    open_map();  // the 1024 x 768 screen is the canvas itself
    const engine::DrawCommand* first = world.drawn("levelstyle1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rect, (engine::Rect{20, 184, 72, 98}));
    EXPECT_EQ(first->text, "1");
    const engine::DrawCommand* small = world.drawn("levelstyle21");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->rect, (engine::Rect{242, 429, 67, 93}));
    EXPECT_EQ(small->text, "21");
}

TEST_F(CampaignMapTest, ALevelsPageTellsItsObjectiveRewardAndTimeAndOffersBuyOrPlay) {
    // With 3 stored the map offers buttons 1 and 2, just enough for this test.
    store().set(game::keys::LastLevel, 3);
    open_map();
    open_level(2);
    EXPECT_TRUE(drawn("lvldestex"));
    EXPECT_EQ(texts_of("Labelstyle"), (std::vector<std::string>{"Hunt One Rabbit by Sniper Gun.",
                                                                "Complete in time to get more reward.",
                                                                "Reward : 400."}));
    // The array starts at zero, so level 2 is entry 1. The seconds are read from the menu itself,
    // which leaves the test valid when the level's time changes.
    const std::string time = "00 : " + std::to_string(menu().LevelTime[1]);
    EXPECT_EQ(texts_of("rewardstyle"), (std::vector<std::string>{"1", "$ 400", time}));
    EXPECT_TRUE(shows_text("Level 2"));
    EXPECT_EQ(texts_of("buytyle"), (std::vector<std::string>{" 1000"}));
    EXPECT_FALSE(drawn("playstyle"));
    EXPECT_FALSE(drawn("levelstyle1")) << "the map's buttons are gone";

    // On a level's page this button only goes back to the map; pressed on the map, the same button
    // leaves for the main menu.
    press("menustyle");
    EXPECT_TRUE(drawn("levelstyle1")) << "back on the map";
    open_level(1);
    EXPECT_TRUE(drawn("playstyle")) << "level 1 needs no key";
    EXPECT_FALSE(drawn("buytyle"));
    EXPECT_TRUE(shows_text("Reward : 300."));
}

// A buy of level 2 (price 1000) with this much cash and this value in its key.
struct LevelPurchase {
    int cash;
    // Only a value of 1 marks a level as bought. A 2 still brings up the buy button, and buying
    // then overwrites it with 1.
    int stored_key;
    bool bought;
    int cash_after;
    friend std::ostream& operator<<(std::ostream& os, const LevelPurchase& p) {
        return os << "cash " << p.cash << ", Level2 " << p.stored_key;
    }
};
class CampaignBuy : public CampaignMapTest, public testing::WithParamInterface<LevelPurchase> {};

// The price itself is not enough: 1000 in cash is refused, while 1001 buys the level and leaves 1.
// A refusal must change neither the cash nor the key, and exactly one of the two boxes appears.
TEST_P(CampaignBuy, OnlyCashAboveThePriceBuysTheLevel) {
    const LevelPurchase p = GetParam();
    store().set(Earnings, p.cash);
    store().set("Level2", p.stored_key);
    store().set(game::keys::LastLevel, 3);
    open_map();
    open_level(2);
    ASSERT_TRUE(drawn("buytyle")) << "a key of " << p.stored_key << " is not a purchase";
    // Empties the log of whatever opening the map and the page played, so that the silence checked
    // next is that of the purchase.
    sounds();
    press("buytyle");
    EXPECT_EQ(sounds(), (std::vector<std::string>{})) << "buying is silent";
    EXPECT_EQ(store().get(Earnings), p.cash_after);
    EXPECT_EQ(store().get("Level2"), p.bought ? 1 : p.stored_key);
    EXPECT_EQ(drawn("warningpopup"), p.bought) << "the confirmation";
    EXPECT_EQ(drawn("coinboxtexture"), !p.bought) << "the popup";
}

INSTANTIATE_TEST_SUITE_P(AtBelowAndAbovePrice, CampaignBuy,
                         testing::Values(LevelPurchase{1000, 0, false, 1000}, LevelPurchase{1001, 0, true, 1},
                                         LevelPurchase{999, 0, false, 999}, LevelPurchase{-5, 0, false, -5},
                                         LevelPurchase{5000, 2, true, 4000}));

// The checks stand 0.1 seconds on either side of the end of the wait. Nothing is pressed in
// between: the confirmation closes by itself and returns to the bought level's page, now with a
// play button.
TEST_F(CampaignMapTest, TheConfirmationGivesWayToThePlayButtonTwoSecondsAfterTheBuy) {
    store().set(Earnings, 5000);
    store().set(game::keys::LastLevel, 10);
    open_map();
    open_level(5);
    press("buytyle");
    EXPECT_EQ(texts_of("warningstyle"), (std::vector<std::string>{"Level unlocked successfully.",
                                                                  "Play previous Levels to ", "earn more cash."}));
    EXPECT_TRUE(drawn("success"));
    world.run_for(game::SelectLevelScript::success_wait - 0.1f);
    EXPECT_TRUE(drawn("warningpopup")) << "still up";
    world.run_for(0.2f);
    EXPECT_FALSE(drawn("warningpopup"));
    EXPECT_TRUE(shows_text("Level 5")) << "back on the bought level's page";
    EXPECT_TRUE(drawn("playstyle"));
    EXPECT_FALSE(drawn("buytyle"));
    // The price comes from the level table, not from a number written here, so the test follows a
    // change of price.
    EXPECT_EQ(store().get(Earnings), 5000 - game::campaign_level(5)->price);
}

// Ten in cash is far below the price of 1000. Unlike the confirmation, this box waits for its
// close button and then leads to the map, not back to the level's page.
TEST_F(CampaignMapTest, ThePopupSaysWhyAndClosesBackToTheMap) {
    store().set(Earnings, 10);
    store().set(game::keys::LastLevel, 3);
    open_map();
    open_level(2);
    press("buytyle");
    EXPECT_EQ(texts_of("coinboxstyle"),
              (std::vector<std::string>{"You have insufficent cash.", "Hunt more to earn cash or"}));
    EXPECT_FALSE(drawn("buytyle")) << "the page is hidden under the popup";
    press("closestyle");
    EXPECT_FALSE(drawn("coinboxtexture"));
    EXPECT_TRUE(drawn("levelstyle2")) << "on the map";
    EXPECT_EQ(store().get(Earnings), 10);
}

// A play sets one flag of the level's group and clears the others. All are raised beforehand, so a
// flag that the menu forgot to clear would still read 1 and be caught.
TEST_F(CampaignMapTest, PlayHandsTheLevelToItsSceneWithItsWholeFlagGroup) {
    store().set(game::keys::LastLevel, 10);
    // Marks the level as bought; without it the page would offer the buy button and there would be
    // nothing to play.
    store().set("Level8", 1);
    for (std::string_view flag : game::campaign_flag_group("Level8")) store().set(flag, 1);
    open_map();
    open_level(8);
    // Has to be read before the press, because the menu belongs to the scene that the press
    // replaces.
    const int seconds = menu().LevelTime[7];
    press("playstyle");
    EXPECT_EQ(world.scene().name(), "Level8");
    EXPECT_EQ(busy(), engine::BusyStyle::small) << "level 8 alone shows the small indicator";
    EXPECT_EQ(Tally::totalanimals, 1);
    EXPECT_EQ(GUI::hint, "Hunt One Stag by sniper gun.");
    EXPECT_EQ(GUI::time_Limit, seconds);
    for (std::string_view flag : game::campaign_flag_group("Level8"))
        EXPECT_EQ(store().get(flag), flag == "Staglevel1" ? 1 : 0) << flag;
}

// No key is stored and the cash stays at 77, so the first level is neither checked for a purchase
// nor charged. Its flag must be set all the same, as the flag and the hint tell the level what is
// hunted.
TEST_F(CampaignMapTest, LevelOnePlaysWithoutAPurchase) {
    store().set(Earnings, 77);
    open_map();
    open_level(1);
    press("playstyle");
    EXPECT_EQ(world.scene().name(), "Level1");
    EXPECT_EQ(busy(), engine::BusyStyle::large);
    EXPECT_EQ(store().get("BearLevel1"), 1);
    EXPECT_EQ(store().get(Earnings), 77);
    EXPECT_EQ(GUI::hint, "Hunt One Bear by sniper gun.");
}

// The map's back button clicks and waits only with effects on.
struct BackCase {
    // Only 1 counts as on; the case with 2 behaves like 0, silent and at once.
    int fx;
    std::vector<std::string> sounds;
    // Zero means that the press itself must already have changed the scene, with no time run
    // afterwards.
    float seconds_to_menu;
    friend std::ostream& operator<<(std::ostream& os, const BackCase& c) { return os << "FX " << c.fx; }
};
class CampaignBack : public CampaignMapTest, public testing::WithParamInterface<BackCase> {};

TEST_P(CampaignBack, BackLeavesForTheMainMenu) {
    const BackCase c = GetParam();
    store().set(game::keys::FX, c.fx);
    open_map();
    sounds();
    press("menustyle");
    EXPECT_EQ(sounds(), c.sounds);
    // With a wait, the scene is checked 0.1 seconds before its end and again 0.05 seconds after
    // it, which pins down the length and not just the fact that the menu is left.
    if (c.seconds_to_menu > 0) {
        world.run_for(c.seconds_to_menu - 0.1f);
        EXPECT_EQ(world.scene().name(), game::scenes::CampaignSelection);
        world.run_for(0.15f);
    }
    EXPECT_EQ(world.scene().name(), game::scenes::Newmenu);
    EXPECT_EQ(busy(), engine::BusyStyle::large);
}

// The waiting case takes its seconds from the menu's own constant, so the test keeps in step with
// it.
INSTANTIATE_TEST_SUITE_P(Effects, CampaignBack,
                         testing::Values(BackCase{1, {"btnaudio"}, game::SelectLevelScript::menu_sound_wait},
                                         BackCase{0, {}, 0}, BackCase{2, {}, 0}));

}  // namespace
