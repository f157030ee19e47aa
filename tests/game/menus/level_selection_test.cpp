// The level selection scene: which quarry's panel shows, which levels are
// open, what a level press hands over, the cash and the back button.
#include <gtest/gtest.h>

#include <climits>

#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/menus/level_selection.hpp"
#include "game/state/level_menus.hpp"
#include "tests/game/menus/menu_fixture.hpp"

namespace {

using game::Quarry;
using test_support::MenuTest;

// Checks the level selection by storing a quarry and its progress, opening the scene, and
// comparing the panels, buttons, store flags and following scene with tables of expected values. A
// level press is followed through to the flags it writes and the static mission values it leaves
// behind. The names here stand in the order of the stored quarry numbers, because active_panels()
// reports positions in this array and the tests compare them with the stored choice.
constexpr const char* panels[] = {"staglevel", "rabbitlevel", "wolflevel", "boarlevel", "eaglelevel", "ducklevel"};

class LevelSelectionTest : public MenuTest {
protected:
    // Opens the level menu of `quarry` with its progress counter at `completed`.
    void open_menu(Quarry quarry, int completed = 0) {
        // Both values go into the store before the load, so the scene opens with them. The default
        // of 0 also overwrites progress left by an earlier round of a loop.
        store().set(game::keys::SelectedAnimal, static_cast<int>(quarry));
        store().set(game::completed_key(quarry), completed);
        open("LevelSelection");
    }
    // Collects all active panels instead of stopping at the first, so a second panel left on fails
    // the comparison. The lookup result is used without a null check, so all six objects must be
    // found even while inactive.
    std::vector<int> active_panels() {
        std::vector<int> active;
        for (int n = 0; n < 6; ++n)
            if (world.scene().find(panels[n], true)->active_in_hierarchy()) active.push_back(n);
        return active;
    }
    // The open levels' numbers, as their buttons are drawn.
    std::vector<int> open_levels() {
        std::vector<int> open;
        // Counts upwards from 1 as the style names do; the tests compare whole vectors, so the
        // ascending order matters.
        for (int n = 1; n <= 8; ++n)
            if (drawn("levelstyle" + std::to_string(n))) open.push_back(n);
        return open;
    }
};

TEST_F(LevelSelectionTest, TheStoredChoiceShowsOnePanelAndEveryQuarryFlagIsCleared) {
    struct Case {
        int selected;
        std::vector<int> panels;
    };
    // A choice outside the six quarries changes no panel: the scene's own, the stag's, stays.
    const std::vector<Case> cases = {{0, {0}}, {3, {3}}, {5, {5}}, {-1, {0}}, {6, {0}}, {999, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // Set again in each round, because opening the scene clears the flags: with a single write
        // before the loop, the later rounds would find zeros already there and show nothing.
        store().set("Wolflevel3", 1);
        store().set("RabbitLevel8", 1);
        store().set(game::keys::SelectedAnimal, c.selected);
        open("LevelSelection");
        EXPECT_EQ(active_panels(), c.panels);
        EXPECT_EQ(store().get("Wolflevel3"), 0);
        EXPECT_EQ(store().get("RabbitLevel8"), 0);
        EXPECT_TRUE(drawn("map1")) << "a menu draws";
        EXPECT_EQ(count_drawn("menustyle"), 1) << "exactly one menu draws";
    }
}

TEST_F(LevelSelectionTest, LevelOneIsAlwaysOpenAndTheOthersOpenUpToTheProgressCounter) {
    struct Case {
        int completed;
        std::vector<int> open;
    };
    // The counter is limited at both ends: -3 and 0 still leave level 1 open, and 9 and 999 open
    // no more than the eight levels there are.
    const std::vector<Case> cases = {
        {-3, {1}}, {0, {1}}, {1, {1}}, {2, {1, 2}}, {5, {1, 2, 3, 4, 5}},
        {9, {1, 2, 3, 4, 5, 6, 7, 8}}, {999, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        open_menu(Quarry::wolf, c.completed);
        EXPECT_EQ(open_levels(), c.open);
        // Each level is drawn either open or locked, so a counter of 5 leaves 8 - 5 = 3 locked
        // buttons.
        EXPECT_EQ(count_drawn("lockedstyle"), 8 - static_cast<int>(c.open.size()));
    }
}

TEST_F(LevelSelectionTest, ALockedLevelDoesNothingWhenPressed) {
    // With the counter at 2, level 3 is the lowest locked level, and its flag is the one checked
    // at the end.
    open_menu(Quarry::stag, 2);
    press("lockedstyle");
    // One more frame gives a late load or flag write the chance to show itself.
    world.step();
    EXPECT_EQ(scene_name(), "LevelSelection");
    EXPECT_EQ(store().get("Staglevel3"), 0);
}

TEST_F(LevelSelectionTest, AnOpenLevelWritesItsFlagsAndMissionAndLoadsItsScene) {
    struct Case {
        Quarry quarry;
        int level;
        const char* scene;
        int total, seconds;
        const char* hint;
        std::vector<std::string> cleared;  // other quarries' flags the press writes 0
    };
    // The scene follows no simple rule: stag 1 and wolf 5 both load Level6. The cleared lists
    // differ as well and are empty for rabbit and duck, so each row spells out its own.
    const std::vector<Case> cases = {
        {Quarry::stag, 1, "Level6", 2, 23, "Hunt Two Stag's by sniper gun.",
         {"RabbitLevel1", "RabbitLevel2", "RabbitLevel4", "RabbitLevel6", "RabbitLevel7"}},
        {Quarry::rabbit, 3, "Level2", 2, 28, "Hunt Two Rabbit by sniper gun.", {}},
        {Quarry::wolf, 5, "Level6", 5, 40, "Hunt Five Wolf's by sniper gun.", {"Staglevel3", "Staglevel6"}},
        {Quarry::boar, 3, "Level1", 2, 25, "Hunt Two Boar's by sniper gun.",
         {"Wolflevel3", "Wolflevel4", "Wolflevel6", "Wolflevel8"}},
        {Quarry::duck, 8, "Level3", 10, 60, "Hunt Ten Duck's by sniper gun.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::level_flag(c.quarry, c.level));
        // The sound effects are on, so the silence checked at the end belongs to the press and not
        // to a muted switch.
        store().set(game::keys::FX, 1);
        open_menu(c.quarry, 8);
        // Flags the press must clear, and one of another quarry it must leave alone.
        for (const std::string& flag : c.cleared) store().set(flag, 1);
        // Raised only after the menu has opened, since opening clears the flags. With all eight at
        // 1, the press must write seven zeros as well as its own 1.
        for (int n = 1; n <= 8; ++n) store().set(game::level_flag(c.quarry, n), 1);
        // This flag must belong to another quarry and stand in no row's cleared list, or the check
        // that it stays 1 would fail.
        const std::string untouched = c.quarry == Quarry::eagle ? "Ducklevel1" : "Eaglelevel1";
        store().set(untouched, 1);
        // Drops the sounds heard so far, so the last check sees only those of the press.
        sounds();
        press("levelstyle" + std::to_string(c.level));
        EXPECT_EQ(scene_name(), c.scene);
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(store().get(game::level_flag(c.quarry, n)), n == c.level ? 1 : 0) << n;
        for (const std::string& flag : c.cleared) EXPECT_EQ(store().get(flag), 0) << flag;
        EXPECT_EQ(store().get(untouched), 1);
        // These are static members, so they outlast the menu's scene and can still be read after
        // the load.
        EXPECT_EQ(game::DragonCounter::totalanimals, c.total);
        EXPECT_EQ(game::GUI_Controller::time_Limit, c.seconds);
        EXPECT_EQ(game::GUI_Controller::hint, c.hint);
        EXPECT_EQ(busy(), engine::BusyStyle::small);
        EXPECT_TRUE(sounds().empty()) << "a level press is silent";
    }
}

TEST_F(LevelSelectionTest, TheCashIsDrawnAsStored) {
    // The two ends of the int range would show a sum that is rounded, cut short or drawn without
    // its sign.
    for (const int cash : {0, 1500, -250, INT_MAX, INT_MIN}) {
        store().set(game::keys::Earnings, cash);
        open_menu(Quarry::eagle);
        EXPECT_TRUE(shows_text(std::to_string(cash))) << cash;
    }
}

TEST_F(LevelSelectionTest, BackWithSoundWaitsASecondDuringWhichALevelPressWins) {
    store().set(game::keys::FX, 1);
    open_menu(Quarry::rabbit);
    sounds();
    press("menustyle");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"btnaudio"}));
    // Stops 0.1 s before the end of the wait; the next run of 0.15 s goes 0.05 s past it, so the
    // load has to fall between the two checks.
    world.run_for(game::QuarryLevelMenu::back_click_wait - 0.1f);
    EXPECT_EQ(scene_name(), "LevelSelection");
    world.run_for(0.15f);
    EXPECT_EQ(scene_name(), "AnimalSelection");
    EXPECT_EQ(busy(), engine::BusyStyle::small);

    open_menu(Quarry::rabbit);
    press("menustyle");
    world.run_for(0.5f);
    press("levelstyle1");
    EXPECT_EQ(scene_name(), "Level5");
    // With the 0.5 s before the level press this makes 1.5 s, longer than the wait, so a back load
    // still pending would have replaced Level5 by now.
    world.run_for(1);
    EXPECT_EQ(scene_name(), "Level5") << "the back button's wait died with its menu";
}

TEST_F(LevelSelectionTest, BackWithoutSoundLeavesAtOnceInSilence) {
    // 0, 2 and -1 all count as sound off, so a test for non-zero or for a positive value would
    // fail here.
    for (const int fx : {0, 2, -1}) {
        store().set(game::keys::FX, fx);
        open_menu(Quarry::boar);
        sounds();
        press("menustyle");
        // No time is run after the press, so a load held back by the one-second wait would not
        // have happened yet.
        EXPECT_EQ(scene_name(), "AnimalSelection") << "FX " << fx;
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(LevelSelectionTest, AFreshPlayerWhoComesStraightFromTheMainMenuIsHandedTheFirstRifle) {
    open("LevelSelection");
    EXPECT_EQ(active_panels(), std::vector<int>{0}) << "the stag's menu";
    EXPECT_EQ(store().get(game::keys::Gun), 1);
    // A gun already stored must survive the second opening; the first rifle is for a player who
    // has none.
    store().set(game::keys::Gun, 5);
    open("LevelSelection");
    EXPECT_EQ(store().get(game::keys::Gun), 5);
}

}  // namespace
