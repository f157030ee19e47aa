// The simple level page: its two pages of four levels, what its buttons open,
// and its ways out.
#include <gtest/gtest.h>

#include "game/menus/level_page.hpp"
#include "tests/game/menus/menu_fixture.hpp"

namespace {

using test_support::MenuTest;

// Drives the level page through its scene: each test writes the last level reached to the store,
// opens the scene, presses drawn elements by name and checks what is drawn or which scene follows.
// The helpers ask the current scene and drawing on each call, so nothing is kept across the loads
// that a press causes.
class LevelPageTest : public MenuTest {
protected:
    game::levelselect& page() { return *world.scene().find_component<game::levelselect>(); }
    // The open levels of the page shown, by their pictures' numbers (1..8).
    std::vector<int> open_levels() {
        std::vector<int> open;
        // Tries all eight names whichever page is showing, so a level drawn on the wrong page
        // lands in the result and fails the comparison.
        for (int i = 0; i < 8; ++i)
            if (drawn("level[" + std::to_string(i) + "]")) open.push_back(i + 1);
        return open;
    }
};

TEST_F(LevelPageTest, EachPageShowsItsFourLevelsOpenUpToTheLastLevelReached) {
    struct Case {
        int last_level;
        std::vector<int> page1, page2;
    };
    const std::vector<Case> cases = {
        {0, {1}, {}},  // a fresh player has level 1
        {6, {1, 2, 3, 4}, {5, 6}},
        {-3, {}, {}},
        {999, {1, 2, 3, 4}, {5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_level);
        store().set(game::keys::LastLevel, c.last_level);
        open("Levels");
        EXPECT_TRUE(shows_text("SELECT LEVEL"));
        EXPECT_EQ(open_levels(), c.page1);
        // A page has four places, so with the last level at 6 the second page has two open levels
        // and 4 - 2 = 2 locked ones.
        EXPECT_EQ(count_drawn("locked"), 4 - static_cast<int>(c.page1.size()));
        press("NextButton");
        EXPECT_EQ(open_levels(), c.page2);
        EXPECT_EQ(count_drawn("locked"), 4 - static_cast<int>(c.page2.size()));
        press("NextButton");
        EXPECT_EQ(page().no, 3);
        EXPECT_EQ(open_levels(), std::vector<int>{});
        EXPECT_EQ(count_drawn("locked"), 0) << "past the last page there are no level buttons";
        EXPECT_TRUE(drawn("homestyle"));
    }
}

TEST_F(LevelPageTest, LevelButtonsOpenTheLevelScenesInBuildOrder) {
    // The names skip Level7: index 6 opens Level8 and index 7 opens Level9, so the scene cannot be
    // worked out from the index.
    const char* scenes[] = {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level8", "Level9"};
    store().set(game::keys::LastLevel, 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        open("Levels");
        // Indices 4 to 7 are on the second page, and each round opens the scene anew on the first.
        if (i >= game::levelselect::levels_per_page) press("NextButton");
        press("level[" + std::to_string(i) + "]");
        EXPECT_EQ(scene_name(), scenes[i]);
        EXPECT_EQ(busy(), engine::BusyStyle::large);
    }
}

TEST_F(LevelPageTest, HomeOpensTheMenuSceneAndTheBackKeyQuits) {
    open("Levels");
    press("homestyle");
    EXPECT_EQ(scene_name(), "Menu");
    EXPECT_FALSE(world.runtime.platform().quit_requested());
    open("Levels");
    world.key(engine::Key::Escape);
    world.step();
    EXPECT_TRUE(world.runtime.platform().quit_requested());
}

}  // namespace
