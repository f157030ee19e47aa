// SDL events, made by hand with no window, as the engine's touches, pointer
// and keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/sdl_input.hpp"

namespace {

using engine::Key;
using engine::TouchPhase;

// Positions are in window coordinates as SDL gives them, with y growing downwards. The default
// `which` of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks an event that SDL derived from a
// finger.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Motion has its own `which` field in the event union, so it is set through `motion` and not
// through `button`.
SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y downwards, unlike the
// whole window coordinates of the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Makes key-down events only, as no test here needs a release. A nonzero repeat marks the events
// SDL sends while a key is held.
SDL_Event key(SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    return e;
}

// The mapper writes into input, so input has to be declared first: members are built in this order
// and destroyed in reverse. A test feeds events, calls frame() to make them current, and then
// reads input.
class SdlInputTest : public ::testing::Test {
protected:
    engine::Input input;
    engine::SdlInput mapper{input};

    // The first size is the window in its own units, the second the same window in pixels. They
    // are equal here, so only the flip of y shows: y becomes 600 - y.
    void SetUp() override { mapper.set_window_size({800, 600}, {800, 600}); }
    // Also checks that the event asks nothing of the window. Events that should ask for something
    // go to mapper.feed() directly.
    void feed(const SDL_Event& e) { EXPECT_EQ(mapper.feed(e), engine::WindowRequest::none); }
    void frame() { input.begin_frame(); }
};

// Follows the mouse through hover, press, drag and release. It is either the pointer or touch 0,
// not both, until the release hands it back.
TEST_F(SdlInputTest, TheLeftButtonIsTouchZeroFlippedToTheLowerLeft) {
    feed(mouse_motion(100, 50));
    frame();
    ASSERT_TRUE(input.pointer());
    EXPECT_EQ(*input.pointer(), glm::vec2(100, 550));
    EXPECT_TRUE(input.touches().empty()) << "hovering is no touch";

    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50));
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::began);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(100, 550));
    EXPECT_FALSE(input.pointer()) << "the touch speaks for the mouse while it is down";

    // The y of 40 flips to 560, so the touch goes from (100, 550) to (130, 560): a drag up the
    // window gives a positive y delta.
    feed(mouse_motion(130, 40));
    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::moved);
    EXPECT_EQ(input.touches()[0].delta, glm::vec2(30, 10));

    feed(mouse_button(SDL_MOUSEBUTTONUP, 130, 40));
    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::ended);
    // The pointer is back in the very frame that reports the touch's end, at the place of the
    // release.
    EXPECT_EQ(*input.pointer(), glm::vec2(130, 560));
}

// SDL can send a mouse event alongside each finger event. Taking both would count one finger as
// two touches, so those marked SDL_TOUCH_MOUSEID are dropped. The right button makes no touch
// either.
TEST_F(SdlInputTest, MouseEventsMadeFromFingersAndOtherButtonsAreIgnored) {
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    feed(mouse_motion(20, 20, SDL_TOUCH_MOUSEID));
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    frame();
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.pointer());
}

// SDL's finger ids can be any number, so they are mapped to small touch ids: 71 becomes 0 and 72
// becomes 1. The mouse draws on the same ids.
TEST_F(SdlInputTest, FingersAreTouchesWithTheLowestFreeIds) {
    feed(finger(SDL_FINGERDOWN, 71, 0.25f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 72, 0.75f, 0.0f));
    frame();
    ASSERT_EQ(input.touches().size(), 2u);
    // Scaled by 800 x 600 and flipped: (0.25, 0.5) gives x = 200 and y = 600 - 300 = 300. The
    // second finger's y of 0 is the top edge, so it lands at 600.
    EXPECT_EQ(input.touch(0)->position, glm::vec2(200, 300));
    EXPECT_EQ(input.touch(1)->position, glm::vec2(600, 600));

    // The lifted finger must not shift the other one's id: 72 stays touch 1 and moves to (400, 600
    // - 150).
    feed(finger(SDL_FINGERMOTION, 72, 0.5f, 0.25f));
    feed(finger(SDL_FINGERUP, 71, 0.25f, 0.5f));
    frame();
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::ended);
    EXPECT_EQ(input.touch(1)->position, glm::vec2(400, 450));

    // Touch 0 is free again: the mouse takes it while finger 72 keeps touch 1.
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 0, 0));
    frame();
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::began);
    EXPECT_EQ(input.touch(1)->phase, TouchPhase::stationary);

    // A finger SDL never said went down moves and lifts nothing.
    feed(finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));
    feed(finger(SDL_FINGERUP, 99, 0.1f, 0.1f));
    frame();
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::stationary);
    EXPECT_EQ(input.touch(1)->phase, TouchPhase::stationary);
}

TEST_F(SdlInputTest, KeysReachTheKeyStateAndAltEnterAsksForFullscreen) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // The keypad's Enter counts as Return, so the two cannot be told apart afterwards.
    const Case cases[] = {{SDLK_ESCAPE, Key::Escape}, {SDLK_k, Key::K},          {SDLK_f, Key::F},
                          {SDLK_7, Key::Num7},        {SDLK_KP_ENTER, Key::Return}, {SDLK_SPACE, Key::Space},
                          {SDLK_F12, Key::F12}};
    for (const Case& c : cases) {
        feed(key(c.code));
        frame();
        EXPECT_TRUE(input.key_down(c.key)) << engine::key_name(c.key);
    }

    feed(key(SDLK_k, KMOD_NONE, 1));  // held down: the repeat is no new press
    // Fed for the check inside feed(): unlike F11 below, this key asks nothing of the window.
    feed(key(SDLK_F5));
    frame();
    EXPECT_FALSE(input.key_down(Key::K));

    // The chord is used up by the request: Return does not reach the key state, as checked below,
    // so going full screen presses nothing in the game.
    EXPECT_EQ(mapper.feed(key(SDLK_RETURN, KMOD_LALT)), engine::WindowRequest::toggle_fullscreen);
    EXPECT_EQ(mapper.feed(key(SDLK_F11)), engine::WindowRequest::toggle_fullscreen);
    frame();
    EXPECT_FALSE(input.key_down(Key::Return));
}

TEST_F(SdlInputTest, TheRightMouseButtonIsAKeyAndNoTouch) {
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    frame();
    EXPECT_TRUE(input.key_down(Key::MouseRight));
    EXPECT_TRUE(input.touches().empty());
    // The key was down for one frame only; the release must not press it again.
    feed(mouse_button(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
    frame();
    EXPECT_FALSE(input.key_down(Key::MouseRight));
}

// The window is 400 x 300 units but 800 x 600 pixels, a scale of 2. The point (10, 20) becomes
// (20, 40) from the top, and 600 - 40 = 560 from the bottom.
TEST_F(SdlInputTest, MousePointsAreScaledToPixelsOnADenseDisplay) {
    mapper.set_window_size({400, 300}, {800, 600});
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20));
    frame();
    EXPECT_EQ(input.touch(0)->position, glm::vec2(20, 560));

    mapper.set_window_size({0, 0}, {0, 0});  // minimised: the last real size stays
    // The same point as the press, so the position stays at (20, 560) only if the old scale and
    // height are still in use.
    feed(mouse_motion(10, 20));
    frame();
    EXPECT_EQ(input.touch(0)->position, glm::vec2(20, 560));
}

// Releases may never arrive once the window has lost focus, so the loss itself ends the mouse's
// touch and the finger's. Otherwise they would stay down.
TEST_F(SdlInputTest, LosingFocusLiftsEverythingAndLeavingDropsThePointer) {
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10));
    feed(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    frame();
    feed(window(SDL_WINDOWEVENT_FOCUS_LOST));
    frame();
    ASSERT_EQ(input.touches().size(), 2u);
    for (const engine::Touch& t : input.touches()) EXPECT_EQ(t.phase, TouchPhase::ended);
    feed(mouse_button(SDL_MOUSEBUTTONUP, 10, 10));  // the late release ends nothing twice
    frame();
    EXPECT_TRUE(input.touches().empty());

    feed(mouse_motion(10, 10));
    // Queued in the same frame as the motion and after it, so the later event wins and no hover is
    // left.
    feed(window(SDL_WINDOWEVENT_LEAVE));
    frame();
    EXPECT_FALSE(input.pointer());
}

}  // namespace
