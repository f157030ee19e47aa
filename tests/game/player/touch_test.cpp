// The touch controls on the game's rig: the aiming drag and its settling, the
// fire button held down, the zoom button's toggle-and-step, and the panels
// that stop the controls.
#include <gtest/gtest.h>

#include "engine/gui/screen_picture.hpp"
#include "game/player/buttons.hpp"
#include "game/player/fps_input_controller.hpp"
#include "tests/game/player/player_fixture.hpp"

namespace {

using game::FPSInputController;
using game::Gun;
using test_support::PlayerTest;

class TouchTest : public PlayerTest {
protected:
    // The base SetUp comes first because build_rig needs the rifle key it stores. The two statics
    // outlive a test, so they get leftover values before the rig starts; the first test below then
    // sees a real reset and not just their initial values.
    void SetUp() override {
        PlayerTest::SetUp();
        // What an earlier run left behind; the level clears it.
        FPSInputController::firestatus = true;
        FPSInputController::firecount = 3;
        build_rig();
    }

    FPSInputController& controls() { return *world.scene().find_component<FPSInputController>(); }
    engine::ScreenPicture& fire_button() { return *controls().btn_GUITexture; }
    // A picture's centre in script pixels (origin top left).
    glm::vec2 centre_of(const engine::ScreenPicture& picture) {
        // A picture's rect counts y up from the bottom, touches count down from the top: on a
        // screen 768 high, a centre at y 100 is touched at 668.
        const glm::vec2 c = picture.rect.center();
        return {c.x, world.runtime.screen_size.y - c.y};
    }
    glm::vec2 fire_button_centre() { return centre_of(fire_button()); }
    Gun& equipped() { return *handler().CurrentGun; }
    // Taps the middle of the zoom button as the latest repaint drew it.
    void press_zoom() {
        // Draw commands already have the touches' top left origin, so the centre needs no flip. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        const engine::DrawCommand* zoom = world.drawn("zoomButton");
        ASSERT_NE(zoom, nullptr);
        world.tap(zoom->rect.center());
    }
};

TEST_F(TouchTest, ALevelStartsWithNoShotFiredAndNoMissCounted) {
    EXPECT_FALSE(FPSInputController::firestatus);
    EXPECT_EQ(FPSInputController::firecount, 0);
    EXPECT_EQ(world.runtime.time.target_frame_rate, 60);
}

TEST_F(TouchTest, ARestingFingerYieldsHalfTheLastGapEachFrameAndASecondReadHalfOfThat) {
    world.touch_down(1, {100, 400});
    world.step();
    EXPECT_EQ(look().mouseDirection, glm::vec2(0, 0)) << "a touch's first frame only takes its place";
    world.touch_move(1, {140, 380});
    world.step();
    EXPECT_EQ(look().mouseDirection, glm::vec2(40, -20));
    for (const glm::vec2 settling : {glm::vec2(20, -10), glm::vec2(10, -5), glm::vec2(5, -2.5f)}) {
        world.step();
        EXPECT_EQ(look().mouseDirection, settling);
    }
    // Reading the drag changes it. With the finger at rest, each read returns half of the one
    // before, so this second read in the same frame gives (2.5, -1.25) after (5, -2.5). An
    // additional reader would make the aim settle faster.
    EXPECT_EQ(controls().touchMove->OnDragDirection(true), glm::vec2(2.5f, -1.25f));
}

TEST_F(TouchTest, ADragOnTheRightHalfDoesNotAim) {
    // The screen is 1024 pixels wide, so 700 lies right of the middle at 512.
    world.touch_down(1, {700, 400});
    world.step();
    world.touch_move(1, {760, 400});
    world.step();
    EXPECT_EQ(look().mouseDirection, glm::vec2(0, 0));
}

TEST_F(TouchTest, AHeldFireButtonFiresInEveryFrameTheRifleIsReady) {
    world.run_for(0.5f);
    Gun& g = equipped();
    world.touch_down(1, fire_button_centre());
    int shots = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        const int before = bullets_spawned();
        world.step();
        shots += bullets_spawned() - before;
        // The controls take their turn after the rifle's step: a rifle that came ready in this
        // frame has fired in it.
        ASSERT_FALSE(g.gunState == Gun::ready && g.AmmoIn >= 1 && g.timefire + g.FireRate < now())
            << "frame " << frame << ": ready, held, and not fired";
        ASSERT_EQ(fire_button().texture, controls().btn_Textures[1]) << "pressed while held";
    }
    EXPECT_GE(shots, 3);
    EXPECT_TRUE(FPSInputController::firestatus);
    // The key holds a flag, not a count: it is still 1 after three shots or more.
    EXPECT_EQ(store().get(game::keys::Shoot), 1);

    world.touch_move(1, {100, 400});  // slides off, then lets go away from the button
    world.step();
    world.touch_up(1);
    world.step();
    // The finger lifted far from the button, so the return to the normal look must not depend on
    // where the release happens.
    EXPECT_EQ(fire_button().texture, controls().btn_Textures[0]);
}

TEST_F(TouchTest, TheZoomButtonTogglesTheScopeAndStepsItFurtherIn) {
    world.run_for(0.2f);
    Gun& g = equipped();
    ASSERT_EQ(g.IndexZoom, 2);
    ASSERT_EQ(g.ZoomFOVLists.size(), 5u);
    struct Press {
        bool zooming;
        int step;
    };
    // Each press toggles the scope and also moves the index one step on, even the press that
    // leaves the scope. From 2 it goes to 3, then 4, and stays at 4, the last index of five steps.
    for (const Press expected : {Press{true, 3}, Press{false, 4}, Press{true, 4}}) {
        press_zoom();
        EXPECT_EQ(g.Zooming, expected.zooming);
        EXPECT_EQ(g.IndexZoom, expected.step);
    }
    EXPECT_EQ(store().get(game::keys::Zoom), 1);
}

// The flags are static members, so each case carries a pointer and the one test body can raise
// whichever flag it is given.
struct PanelCase {
    const char* name;
    bool* flag;  // a mission flag of the HUD
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }
};

class PanelTest : public TouchTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, WhileAPanelIsUpTheFireButtonNeitherFiresNorChangesItsLook) {
    // The rifle gets the same half second as in the held-button test, where it does fire. That way
    // the absence of bullets comes from the panel and not from a rifle that is still unready.
    world.run_for(0.5f);
    *GetParam().flag = true;
    world.touch_down(1, fire_button_centre());
    world.step(30);
    EXPECT_EQ(bullets_spawned(), 0);
    EXPECT_FALSE(FPSInputController::firestatus);
    EXPECT_EQ(fire_button().texture, controls().btn_Textures[0]);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelTest,
                         ::testing::Values(PanelCase{"Pause", &game::GUI_Controller::pause},
                                           PanelCase{"Success", &game::GUI_Controller::missionsuccess},
                                           PanelCase{"Failure", &game::GUI_Controller::missionfailed}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(TouchTest, OnceTheMissionIsOverTheFireButtonGoesAndTheControlsStop) {
    world.run_for(0.5f);
    game::GUI_Controller::gameover = true;
    world.step();
    // The picture is switched off, not destroyed: its rect still gives the place to press below,
    // and the same picture is live again at the end.
    EXPECT_FALSE(fire_button().is_live());
    EXPECT_EQ(world.drawn("zoomButton"), nullptr);
    world.touch_down(1, fire_button_centre());
    world.step(30);
    EXPECT_EQ(bullets_spawned(), 0);
    // The flag clears while the finger is still down, and the finger lifts afterwards, because the
    // button returns only once the screen is free of touches.
    game::GUI_Controller::gameover = false;
    world.touch_up(1);
    world.step(2);
    EXPECT_TRUE(fire_button().is_live()) << "back once no finger is down";
}

TEST_F(TouchTest, ATextureButtonForFireSendsShootEveryFrameTheFingerStaysOnIt) {
    engine::SceneObject& rig = look().object();
    auto& picture = world.scene().create("FireButton", &rig).add_component<engine::ScreenPicture>();
    picture.rect = {800, 600, 100, 100};  // lower left origin: near the top right corner
    auto& button = rig.add_component<game::Buttons>();
    button.btn_GUITexture = picture;
    button.btn_Name = "Fire";
    button.btn_Textures = controls().btn_Textures;
    world.run_for(0.5f);
    // The rect's centre is (850, 650) from the lower left, so on a screen 768 high the finger goes
    // to (850, 118).
    world.touch_down(2, centre_of(picture));
    world.run_for(4);
    EXPECT_GE(bullets_spawned(), 2) << "held, it fires as the rifle allows";
    EXPECT_EQ(picture.texture, button.btn_Textures[1]);
    world.touch_up(2);
    world.step();
    EXPECT_EQ(picture.texture, button.btn_Textures[0]);
}

}  // namespace
