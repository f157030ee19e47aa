// The main menu as a player meets it: the logo and buttons slide in and come to
// rest, play waits for its click only while the sound effects are on, the
// free-coins button rests half a minute, the exit dialogue takes the place of
// the sliding buttons, and the texture buttons light up, click and lead on
// without covering anything the menu draws, on a 4:3 and on a 16:9 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "content/art/gui_textures.hpp"
#include "content/scenes/main_menu.hpp"
#include "content/scenes/scene_table.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/scene.hpp"
#include "engine/gui/screen_picture.hpp"
#include "game/ads/tamblin_monetization.hpp"
#include "game/menus/menu_script.hpp"
#include "game/menus/store_pages.hpp"
#include "game/menus/texture_buttons.hpp"
#include "game/state/loading_image.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/scene_names.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using game::MenuScript;

// Names of scene objects, looked up with `find`, not names of draw commands. The placement test
// tells two buttons apart by comparing these pointers, so both of its loops have to walk this same
// array.
constexpr const char* texture_buttons[] = {"PlayButton",    "WeaponButton", "CampaignButton",
                                           "SettingButton", "RateButton",   "MoreButton"};

// Each test gets a fresh world with the game's scenes registered. The presses and reads below work
// on the latest repaint, so a test opens the menu before it uses them.
class MainMenuTest : public test_support::WorldTest {
protected:
    void SetUp() override { content::register_scenes(world.runtime.registry); }

    // Runs the menu's first frame too, so the slide-in has already moved by one frame on return. A
    // failed ASSERT leaves only this function; the calling test carries on.
    void open_menu() {
        ASSERT_TRUE(world.runtime.load_scene_now(game::scenes::Newmenu));
        world.step();
    }
    // Looked up afresh on each call, because a load replaces the scene and its components. It
    // dereferences the result, so call it only while a menu scene is loaded.
    MenuScript& menu() { return *world.scene().find_component<MenuScript>(); }
    engine::SettingsStore& store() { return world.runtime.store(); }

    // Taps the middle of the first element of the latest repaint with that name.
    void press(std::string_view name) {
        const engine::DrawCommand* d = world.drawn(name);
        // Stops here when nothing of that name was drawn, since the next line reads the rectangle
        // through the pointer.
        ASSERT_NE(d, nullptr) << name << " is not drawn";
        world.tap(d->rect.center());
    }
    engine::ScreenPicture& picture_of(std::string_view object) {
        return *world.scene().find(object)->get_component<engine::ScreenPicture>();
    }
    // The picture's rectangle with the origin at the top left, as the draw list has it.
    engine::Rect top_left_rect(std::string_view object) {
        // A ScreenPicture counts y from the bottom edge. On a screen 768 high, a picture with y
        // 100 and height 50 has its top at 768 - 100 - 50 = 618 from the top.
        const engine::Rect r = picture_of(object).rect;
        return {r.x, world.runtime.screen_size.y - r.y - r.height, r.width, r.height};
    }
    // Reading moves the mark, so each call returns just the clips since the call before. Tests
    // call it with the result unused to drop what was played before the press they are about to
    // check.
    std::vector<std::string> sounds() {
        auto& log = engine::AudioSystem::of(world.runtime).play_log();
        std::vector<std::string> names;
        for (const engine::PlayRecord& r : log.since_mark()) names.push_back(r.clip);
        log.mark();
        return names;
    }
    // Empties the log as `sounds` does: a second question about the same press would find nothing,
    // so ask once for each step of a test.
    bool played(std::string_view clip) {
        const auto names = sounds();
        return std::find(names.begin(), names.end(), clip) != names.end();
    }
};

// --- the slide-in ---------------------------------------------------------------------

class SlideIn : public MainMenuTest, public ::testing::WithParamInterface<float> {};

TEST_P(SlideIn, EachButtonStartsWhenTheOneBeforeHasComeToRestAndNoneStaysPastItsEnd) {
    world.frame_time = GetParam();
    open_menu();
    // The longest distance one frame can carry a button. It is worked out from the runtime's
    // longest frame and not from the parameter, so one bound holds for all three frame times; the
    // logo, at 300 units a second, is slower than the buttons and stays within it too.
    const float step = MenuScript::button_speed * world.runtime.time.maximum_delta_time;
    for (int frame = 0; frame < 600; ++frame) {
        const MenuScript& m = menu();
        SCOPED_TRACE(frame);
        // A step may carry a value past its end for one frame, never more than one step.
        EXPECT_LE(m.logoanimation, MenuScript::logo_rest + step);
        EXPECT_LE(m.Buttonplay, MenuScript::play_end + step);
        EXPECT_LE(m.Buttonrate, MenuScript::side_end + step);
        // A button that has not started stands at 0, so any value above 0 means it has left. From
        // then on the one before it must stand exactly at its end, already clamped back.
        if (m.Buttonrate > 0) {
            EXPECT_EQ(m.Buttonplay, MenuScript::play_end) << "rate left before play was at rest";
        }
        if (m.Buttonmore > 0) {
            EXPECT_EQ(m.Buttonrate, MenuScript::side_end) << "more left before rate was at rest";
        }
        world.step();
    }
    // Exact equality is meant: the clamp assigns the end value itself, so no rounding is left
    // over. At 60 frames a second the 600 frames give the whole chain ten seconds to finish.
    EXPECT_EQ(menu().logoanimation, MenuScript::logo_rest);
    EXPECT_EQ(menu().Buttonplay, MenuScript::play_end);
    EXPECT_EQ(menu().Buttonrate, MenuScript::side_end);
    EXPECT_EQ(menu().Buttonmore, MenuScript::side_end);
}

// A smooth 60 frames a second, a stutter, and the longest frame the runtime lets through.
INSTANTIATE_TEST_SUITE_P(FrameTimes, SlideIn, ::testing::Values(1.0f / 60, 0.1f, 1.0f / 3));

TEST_F(MainMenuTest, AFrameThatCarriesPlayPastItsEndIsClampedOnTheNextAndRateStartsThen) {
    world.frame_time = 1.0f / 3;  // 133 canvas units a frame
    open_menu();                  // its first frame: 133
    world.step(2);                // 266, then 400: past 342
    EXPECT_GT(menu().Buttonplay, MenuScript::play_end);
    // Play is past its end but not yet clamped, and rate is released by the clamp, so it must
    // still be waiting in this frame.
    EXPECT_FALSE(menu().btnratestate);
    EXPECT_EQ(menu().Buttonrate, 0);
    world.step();
    EXPECT_EQ(menu().Buttonplay, MenuScript::play_end);
    EXPECT_TRUE(menu().btnratestate);
    // Rate moves in the very frame that clamps play: 400 / 3, about 133 units, with no idle frame
    // between the two.
    EXPECT_NEAR(menu().Buttonrate, MenuScript::button_speed / 3, 0.01f);
}

TEST_F(MainMenuTest, TheLogoFallsAtThreeHundredUnitsASecondAndDrawsWhereItIs) {
    open_menu();
    world.run_for(0.5f);
    // Half a second at 300 units a second is 150 units below the start. The margin is 10 units, 5
    // for each frame, which leaves room for the frame `open_menu` has already run.
    EXPECT_NEAR(menu().logoanimation, MenuScript::logo_start + 300 * 0.5f, 2 * 300.0f / 60);  // within two frames
    const engine::DrawCommand* logo = world.drawn("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(logo->rect.y, menu().logoanimation, 0.01f) << "1024 x 768: canvas units are pixels";
}

TEST_F(MainMenuTest, ItSwitchesTheSoundsOnOnlyWhereTheyWereNeverSet) {
    // Stored before the menu opens, because opening is what fills in the switches. FX is left
    // unset on purpose and must come out as 1.
    store().set(game::keys::Music, 2);  // the player turned the music off
    open_menu();
    EXPECT_EQ(store().get(game::keys::Music), 2);
    EXPECT_EQ(store().get(game::keys::FX), 1);
}

// --- the play button --------------------------------------------------------------------

struct PlayCase {
    const char* name;
    int fx;
    bool click;  // the click is heard and the load waits a second for it
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
    // where it would otherwise dump the struct's bytes.
    friend void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }
};

// Shares its name with the component game::PlayButton, which therefore has to be written with its
// namespace in this file.
class PlayButton : public MainMenuTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayButton, WaitsForItsClickOnlyWhileTheSoundEffectsAreOn) {
    const PlayCase& c = GetParam();
    store().set(game::keys::FX, c.fx);
    open_menu();
    // Play needs 342 / 400, about 0.86 seconds, to reach its end, so it rests by now and the tap
    // lands where it was drawn.
    world.run_for(1.5f);  // play has slid in
    sounds();
    press("playstyle");
    EXPECT_EQ(played("btnaudio"), c.click);
    EXPECT_EQ(world.runtime.log.contains("audio playstyle"), c.click);
    if (c.click) {
        EXPECT_EQ(world.scene().name(), game::scenes::Newmenu);
        // The two runs bracket the one-second wait: 0.9 seconds is still short of it, 0.9 + 0.15 =
        // 1.05 is past it. With the click off, the scene must have changed by the end of the press
        // itself.
        world.run_for(0.9f);
        EXPECT_EQ(world.scene().name(), game::scenes::Newmenu) << "loaded before the click's second";
        world.run_for(0.15f);
    }
    EXPECT_EQ(world.scene().name(), game::scenes::LevelSelection);
    EXPECT_FALSE(game::LoadingImage::loadingstart) << "the play button never asks for the loading picture";
}

// The odd value 7 pins down that only exactly 1 counts as on; a test for "not 2" would let it
// click.
INSTANTIATE_TEST_SUITE_P(Cases, PlayButton,
                         ::testing::Values(PlayCase{"FxOn", 1, true}, PlayCase{"FxOff", 2, false},
                                           PlayCase{"FxOddValue", 7, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(MainMenuTest, ASecondPressDuringTheClickWaitLeavesTheFirstLoadToWin) {
    open_menu();
    world.run_for(1.5f);
    press("playstyle");
    world.run_for(0.5f);
    // This press comes half a second into the first wait, so a load of its own would be due at
    // about 1.5 seconds. Finding the new scene at one second shows that the wait was not started
    // over.
    press("playstyle");
    EXPECT_EQ(menu().has_tasks(), true);
    world.run_for(0.5f);  // one second after the first press
    EXPECT_EQ(world.scene().name(), game::scenes::LevelSelection);
}

// --- the free-coins button ----------------------------------------------------------------

// Stands in for the advertising component, which lives on an object that survives loads.
TEST_F(MainMenuTest, FreeCoinsShowsTheRewardedVideoAndRestsHalfAMinuteOfGameTime) {
    open_menu();
    world.run_for(1);  // the menu's advertising component has loaded its video
    // The counter is static and keeps what earlier tests added, so the test compares against this
    // reading and not against a fixed number.
    const int shown = game::TamblinMonetization::reward.shown;
    press("freecoins");
    world.step();
    EXPECT_EQ(game::TamblinMonetization::reward.shown, shown + 1);
    EXPECT_FALSE(menu().showcoinfree);
    press("adclosestyle");
    world.step();
    EXPECT_EQ(world.drawn("freecoins"), nullptr);
    // The rest runs from the press and not from the closing of the video. The frames spent on the
    // close are already part of it, which is why stopping 0.2 seconds short and then adding 0.2
    // reaches the end.
    world.run_for(MenuScript::free_coins_hidden_for - 0.2f);  // the close took a few frames of the rest
    EXPECT_EQ(world.drawn("freecoins"), nullptr);
    world.run_for(0.2f);
    ASSERT_NE(world.drawn("freecoins"), nullptr);

    press("freecoins");
    world.runtime.time.time_scale = 0;  // hidden time is game time: a stopped clock keeps it hidden
    // More frames than the whole rest would need, yet the button must stay away because the scaled
    // clock does not move.
    world.run_for(MenuScript::free_coins_hidden_for + 1);
    EXPECT_EQ(world.drawn("freecoins"), nullptr);
}

// --- the exit dialogue ---------------------------------------------------------------------

TEST_F(MainMenuTest, TheBackKeyOpensTheExitDialogueInPlaceOfTheSlidingButtons) {
    open_menu();
    // Long enough for play, rate and more to slide in one after the other, so that their absence
    // later is the dialogue's doing and not a slide still under way.
    world.run_for(3);
    // Copied before the back key is pressed: once the dialogue is up, play is no longer drawn and
    // its place could not be looked up.
    const engine::Rect play = world.drawn("playstyle")->rect;
    world.key(engine::Key::Escape);
    world.step();
    for (const char* shown : {"logo", "freecoins", "exitbg", "yesstyle", "nostyle"})
        EXPECT_NE(world.drawn(shown), nullptr) << shown;
    for (const char* hidden : {"playstyle", "ratestyle", "morestyle"}) EXPECT_EQ(world.drawn(hidden), nullptr) << hidden;

    world.tap(play.center());  // where play was: nothing there to press
    // Longer than the one second play waits for its click, so a load started by that tap would
    // have shown by now.
    world.run_for(1.2f);
    EXPECT_EQ(world.scene().name(), game::scenes::Newmenu);
    world.key(engine::Key::Escape);  // a second back key changes nothing
    world.step();
    EXPECT_TRUE(menu().exitdialogue);
    EXPECT_FALSE(world.runtime.platform().quit_requested());

    // The two answers do different work: yesstyle opens the game's store page and leaves the game
    // running, nostyle is the one that asks the platform to quit.
    press("yesstyle");
    EXPECT_EQ(world.runtime.platform().last_url(), game::store_page_url(game::StorePage::game));
    EXPECT_NE(world.drawn("exitbg"), nullptr) << "the dialogue stays over the store page";
    EXPECT_FALSE(world.runtime.platform().quit_requested());
    press("nostyle");
    EXPECT_TRUE(world.runtime.platform().quit_requested());
}

TEST_F(MainMenuTest, RateAndMoreGamesOpenTheirStorePagesClickingOnlyWhileTheSoundEffectsAreOn) {
    for (int fx : {1, 2}) {
        SCOPED_TRACE(fx);
        store().set(game::keys::FX, fx);
        // Opened anew for each value, which also starts the slide-in again. In the second round
        // the last page is still the maker's from the first, so seeing the game's page proves that
        // this press opened it.
        open_menu();
        world.run_for(3);
        sounds();
        press("ratestyle");
        EXPECT_EQ(world.runtime.platform().last_url(), game::store_page_url(game::StorePage::game));
        // This also drains rate's click, so the same check after morestyle hears only its own.
        EXPECT_EQ(played("btnaudio"), fx == 1);
        press("morestyle");
        EXPECT_EQ(world.runtime.platform().last_url(), game::store_page_url(game::StorePage::maker));
        EXPECT_EQ(played("btnaudio"), fx == 1);
    }
}

// --- the texture buttons --------------------------------------------------------------------

TEST_F(MainMenuTest, ATextureButtonLightsUpWhileThePointerIsOverIt) {
    open_menu();
    engine::ScreenPicture& play = picture_of("PlayButton");
    EXPECT_EQ(play.texture->name, "normalTexture");
    // The pointer takes the picture's own rectangle, with y from the bottom. Touches count from
    // the top, which is why the tap test below goes through `top_left_rect` instead.
    world.runtime.input.inject_pointer(play.rect.center());
    world.step();
    EXPECT_EQ(play.texture->name, "hoverTexture");
    EXPECT_EQ(picture_of("WeaponButton").texture->name, "normalTexture");
    world.runtime.input.inject_pointer(glm::vec2(512, 384));
    world.step();
    EXPECT_EQ(play.texture->name, "normalTexture");
}

// The two views do not own their text, so a new case needs strings that live until the tests have
// run.
struct TapCase {
    const char* button;
    std::string_view scene;  // the scene it opens, with the loading picture ("" for none)
    std::string_view url;    // the page it opens ("" for none)
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.button; }
};

class TextureButtonTap : public MainMenuTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TextureButtonTap, ClicksOnlyWhileSoundfxIsOneAndThenLeadsOn) {
    const TapCase& c = GetParam();
    for (int soundfx : {0, 1}) {
        SCOPED_TRACE(soundfx);
        // A different key from FX, which governs the drawn buttons: the texture buttons click by
        // this one alone.
        store().set(game::keys::soundfx, soundfx);
        open_menu();
        sounds();
        const engine::Rect r = top_left_rect(c.button);
        // Down and up fall in separate frames, so the button sees the press and the release one
        // after the other.
        world.touch_down(1, r.center());
        world.step();
        world.touch_up(1);
        world.step();
        EXPECT_EQ(played("btnClick"), soundfx == 1);
        // For a button that leads to a scene the expected page is empty, so this also checks that
        // it opened no store page.
        EXPECT_EQ(world.runtime.platform().last_url(), c.url);
        if (c.scene.empty()) {
            EXPECT_EQ(world.scene().name(), game::scenes::Newmenu);
        } else {
            EXPECT_EQ(world.scene().name(), c.scene);
            EXPECT_TRUE(game::LoadingImage::loadingstart);
        }
        // The flag is static and outlives the world. Left set, it would satisfy the check in the
        // second round without a new tap, and it would fail the play button's test, which expects
        // it to be false.
        game::LoadingImage::loadingstart = false;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TextureButtonTap,
    ::testing::Values(TapCase{"PlayButton", game::scenes::AnimalSelection, ""},
                      TapCase{"WeaponButton", game::scenes::GunSelection, ""},
                      TapCase{"CampaignButton", game::scenes::CampaignSelection, ""},
                      TapCase{"RateButton", "", game::store_page_url(game::StorePage::rate)},
                      TapCase{"MoreButton", "", game::store_page_url(game::StorePage::maker)},
                      TapCase{"SettingButton", "", ""}),
    [](const auto& param_info) { return std::string(param_info.param.button); });

TEST_F(MainMenuTest, ThePlayTextureButtonSetsTheClockToNormalAndLeavesTheSoundSwitchAsThePlayerSetIt) {
    store().set(game::keys::FX, 2);
    // Set before the menu opens, since it is the opening that must bring the clock back to 1.
    world.runtime.time.time_scale = 0;  // a pause left behind
    open_menu();
    EXPECT_EQ(store().get(game::keys::FX), 2);
    EXPECT_EQ(world.runtime.time.time_scale, 1);
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
    // spanning 0 to 100 and one starting at 100 give 100 < 100, which is false.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class Placement : public MainMenuTest, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(Placement, NoTextureButtonCoversAnythingTheMenuDraws) {
    // Has to come before the menu opens, so that it is laid out for this screen from its first
    // frame.
    world.runtime.screen_size = GetParam();
    open_menu();
    world.run_for(3);  // everything at rest
    std::vector<std::pair<std::string, engine::Rect>> drawn;
    // The ASSERT leaves only the lambda: a missing element is reported and not added, and the test
    // goes on.
    const auto note = [&](const char* name) {
        const engine::DrawCommand* d = world.drawn(name);
        ASSERT_NE(d, nullptr) << name;
        drawn.emplace_back(name, d->rect);
    };
    // The order matters to the stretching below, which takes the first entry for the logo and
    // those from index 2 on for the sliding buttons; freecoins, at index 1, does not move and
    // keeps its size.
    for (const char* name : {"logo", "freecoins", "playstyle", "ratestyle", "morestyle"}) note(name);
    // The logo falls from above the screen, and the buttons slide in from its right edge.
    drawn.front().second.height += drawn.front().second.y;
    // Only after the height has taken in the old y: a logo at y 40 with height 100 becomes y 0
    // with height 140, which covers its whole path down from the top edge.
    drawn.front().second.y = 0;
    // Stretches each button to the right edge: one resting at x 800 on a screen 1024 wide becomes
    // 224 wide and covers the way it came.
    for (std::size_t i = 2; i < drawn.size(); ++i) drawn[i].second.width = GetParam().x - drawn[i].second.x;
    // The dialogue replaces the sliding buttons, so its parts need a second repaint. They are
    // noted after the stretching and keep the size they are drawn with.
    world.key(engine::Key::Escape);
    world.step();
    for (const char* name : {"exitbg", "yesstyle", "nostyle"}) note(name);

    for (const char* button : texture_buttons) {
        const engine::Rect mine = top_left_rect(button);
        EXPECT_GE(mine.x, 0) << button;
        EXPECT_GE(mine.y, 0) << button;
        EXPECT_LE(mine.x + mine.width, GetParam().x) << button;
        for (const auto& [name, r] : drawn) EXPECT_FALSE(overlap(mine, r)) << button << " covers " << name;
        for (const char* other : texture_buttons) {
            if (other != button) {
                EXPECT_FALSE(overlap(mine, top_left_rect(other))) << button << " covers " << other;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Placement, ::testing::Values(glm::vec2(1024, 768), glm::vec2(1280, 720)),
                         [](const auto& param_info) {
                             // Cast to int because GoogleTest allows no dot in a test name, and
                             // to_string of a float would write 1024.000000.
                             return std::to_string(static_cast<int>(param_info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(param_info.param.y));
                         });

// --- the scene ------------------------------------------------------------------------------

TEST_F(MainMenuTest, EveryNameOfTheMainMenuOpensItWithItsMusic) {
    for (std::string_view name : {game::scenes::Newmenu, game::scenes::Menu, game::scenes::mainmenu}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(world.runtime.load_scene_now(name));
        world.step();
        EXPECT_NE(world.scene().find_component<MenuScript>(), nullptr);
        for (const char* button : texture_buttons) EXPECT_NE(world.scene().find(button), nullptr) << button;
        EXPECT_TRUE(played("menu_theme")) << "Music reads 1 once the menu has opened";
    }
    store().set(game::keys::Music, 2);
    // Lets the menu see the new value; the `sounds` call after it then drops whatever was played
    // up to here, so the check covers only the second that follows.
    world.step();
    sounds();
    world.run_for(1);
    EXPECT_FALSE(played("menu_theme"));
}

TEST_F(MainMenuTest, ArtPreparedOnAnotherThreadWhileTheMenuLoadsIsTheArtItShows) {
    // Capturing begins before the painter starts, so that messages from either thread are caught.
    testing::internal::CaptureStderr();
    std::thread painter(content::prepare_main_menu_art);
    open_menu();
    // Joined before the output is read, so nothing the painter writes can come too late. The line
    // is reached even when `open_menu` fails, and it has to be: destroying a thread that is still
    // joinable ends the process.
    painter.join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every picture and sound named ahead exists";
    const auto& play = *world.scene().find("PlayButton")->get_component<game::PlayButton>();
    // Compares the texture itself and not its name, so the menu must hold the same prepared
    // picture that a later request returns, not a second copy painted during the race.
    EXPECT_EQ(play.normalTexture, content::art::texture_button_pictures("CHOOSE QUARRY").first);
}

}  // namespace
