// The quarry selection: browsing the six quarries, the hunt and back buttons,
// and the rifle a fresh player is handed.
#include <gtest/gtest.h>

#include "game/menus/animal_selection.hpp"
#include "game/player/cameramove_new.hpp"
#include "tests/game/menus/menu_fixture.hpp"

namespace {

using test_support::MenuTest;

// The order is that of the quarry numbers: the index here is the menu's counter and the value
// saved as the selected animal, so 3 is the boar.
constexpr const char* models[] = {"stag", "rabbit", "wolf", "boar", "eagle", "duck"};

class AnimalSelectionTest : public MenuTest {
protected:
    game::AnimalSecletion& menu() { return *world.scene().find_component<game::AnimalSecletion>(); }

    // Exactly the model of `quarry` is active, the camera circles its target, and the arrows
    // offered are those that lead somewhere.
    void expect_showing(int quarry) {
        // Puts the quarry's name into each failure below, since this check is called from loops
        // where the line alone would not tell which step went wrong.
        SCOPED_TRACE(models[quarry]);
        EXPECT_EQ(menu().counter, quarry);
        // The lookup passes true because five of the six models are inactive and still have to be
        // found, as the result is used straight away.
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(world.scene().find(models[n], true)->active_in_hierarchy(), n == quarry) << models[n];
        // The ends do not wrap round: the stag at 0 offers no left arrow and the duck at 5 no
        // right one.
        EXPECT_EQ(drawn("LeftArrowStyle"), quarry > 0);
        EXPECT_EQ(drawn("RightArrowStyle"), quarry < 5);
    }
};

TEST_F(AnimalSelectionTest, TheArrowsBrowseTheSixQuarriesAndHandTheCameraEachOnesTarget) {
    open("AnimalSelection");
    // The canvas is 1280 by 720, so a 1024 by 768 screen gives 0.8 across and about 1.067 down;
    // the two axes are scaled apart.
    EXPECT_EQ(menu().scale, glm::vec3(1024.0f / 1280, 768.0f / 720, 1)) << "the canvas stretched to the screen";
    expect_showing(0);
    const engine::SceneObject* first_target = game::Cameramove_New::target.get();
    ASSERT_NE(first_target, nullptr);
    EXPECT_EQ(first_target, menu().targets[0].get()) << "the camera starts on the stag";
    for (int quarry = 1; quarry <= 5; ++quarry) {
        press("RightArrowStyle");
        expect_showing(quarry);
        EXPECT_EQ(game::Cameramove_New::target.get(), menu().targets[static_cast<std::size_t>(quarry)].get());
    }
    // Five presses to the right and these five back make the ten clicks counted at the end, and
    // the camera must return to the very object it started on.
    for (int quarry = 4; quarry >= 0; --quarry) {
        press("LeftArrowStyle");
        expect_showing(quarry);
    }
    EXPECT_EQ(game::Cameramove_New::target.get(), first_target);
    EXPECT_EQ(sounds().size(), 10u) << "every arrow press clicks, whatever \"FX\" says";
}

// Only a stored gun of 0 is replaced by 1; even -2 is kept. The saved animal is set to 4 before
// each visit to show that the menu does not resume there but opens on 0.
TEST_F(AnimalSelectionTest, EveryVisitOpensOnTheStagAndHandsAFreshPlayerTheFirstRifle) {
    struct Case {
        int gun_before, gun_after;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 4}, Case{-2, -2}}) {
        store().set(game::keys::Gun, c.gun_before);
        store().set(game::keys::SelectedAnimal, 4);
        open("AnimalSelection");
        EXPECT_EQ(store().get(game::keys::Gun), c.gun_after) << "Gun " << c.gun_before;
        expect_showing(0);
    }
}

TEST_F(AnimalSelectionTest, HuntRecordsTheQuarryAndOpensItsLevelMenuHalfASecondLater) {
    store().set(game::keys::FX, 0);
    open("AnimalSelection");
    for (int i = 0; i < 3; ++i) press("RightArrowStyle");
    // Throws away the clicks of the three arrow presses, so that the next reading holds the hunt
    // button's sound alone.
    sounds();
    press("huntbtn");
    EXPECT_EQ(store().get(game::keys::SelectedAnimal), 3);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"btnClick"})) << "clicks with \"FX\" off too";
    world.run_for(0.2f);
    press("huntbtn");  // a second press starts a second wait; the first load ends both
    // Together with the 0.2 seconds above this ends 0.05 seconds before the first wait is over.
    // The next 0.1 seconds pass it, while the second press's wait would still have about 0.15
    // seconds to go.
    world.run_for(game::AnimalSecletion::hunt_click_wait - 0.25f);
    EXPECT_EQ(scene_name(), "AnimalSelection");
    world.run_for(0.1f);
    EXPECT_EQ(scene_name(), "LevelSelection");
    EXPECT_EQ(busy(), engine::BusyStyle::small);
    EXPECT_TRUE(world.scene().find("boarlevel")->active_in_hierarchy());
    EXPECT_FALSE(world.scene().find("staglevel", true)->active_in_hierarchy());
    // Long enough for the second wait to run out too, had it survived the change of scene.
    world.run_for(1);
    EXPECT_EQ(scene_name(), "LevelSelection") << "the second wait died with its scene";
}

// No time is run between the press and the scene check, so unlike the hunt button this one leaves
// without a wait, and it shows no busy indicator.
TEST_F(AnimalSelectionTest, BackClicksAndReturnsToTheMainMenuAtOnce) {
    open("AnimalSelection");
    sounds();
    press("backbutton");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"btnClick"}));
    EXPECT_EQ(scene_name(), "Newmenu");
    EXPECT_EQ(busy(), std::nullopt);
}

// Only the two arrow styles get names, because a press finds its button by style name. Right,
// right, left must end on 1, and the message about the missing background may appear once, however
// many frames are drawn.
TEST_F(AnimalSelectionTest, AMenuWithNothingBoundStillBrowsesAndSaysWhatIsMissingOnce) {
    world.build([](engine::Scene& scene) {
        auto& menu = scene.create("bare menu").add_component<game::AnimalSecletion>();
        menu.LeftArrowStyle.name = "LeftArrowStyle";
        menu.RightArrowStyle.name = "RightArrowStyle";
    });
    world.step();
    press("RightArrowStyle");
    press("RightArrowStyle");
    press("LeftArrowStyle");
    EXPECT_EQ(world.scene().find_component<game::AnimalSecletion>()->counter, 1);
    int lines = 0;
    for (const std::string& line : world.runtime.log.lines()) lines += line.find("no bg texture") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
