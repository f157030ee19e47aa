/*
 * Translates SDL events into calls on Input and mirrors touches and keys to the recorder when one
 * is set. feed sorts each event by type; mouse and finger contacts then share begin, move and end,
 * which look the source up in contacts_ to find its touch id. That list also decides whether mouse
 * motion is a drag or a hover. Positions are converted to lower-left pixels first, so
 * set_window_size must be kept up to date for them to be right.
 */
#include "engine/input/sdl_input.hpp"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "engine/input/input_recorder.hpp"

namespace engine {

namespace {

struct NamedKey {
    SDL_Keycode sdl;
    Key key;
};

// Several SDL keys may share one engine key: the Android back button acts as Escape and the
// keypad's Enter as Return.
constexpr NamedKey named_keys[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return}, {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},       {SDLK_LEFT, Key::Left},       {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},       {SDLK_F12, Key::F12},
};

std::optional<Key> key_of(SDL_Keycode code) {
    // Works by offset because SDL's letter codes and the enum's letters both run in alphabetical
    // order: SDLK_c is 2 past SDLK_a, giving Key::A + 2, which is Key::C. The digits work the same
    // way.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    for (const NamedKey& k : named_keys)
        if (k.sdl == code) return k.key;
    return std::nullopt;
}

}  // namespace

// feed screens out mouse events made from fingers, but has no such test for finger events made
// from the mouse, so it relies on the second hint for those.
void SdlInput::keep_mouse_and_touch_apart() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlInput::set_window_size(glm::ivec2 points, glm::ivec2 pixels) {
    // A minimised window reports no size; the last real one keeps positions finite.
    if (points.x > 0 && points.y > 0) points_ = points;
    // Checked apart from the points, so one valid size is taken even when the other is not.
    if (pixels.x > 0 && pixels.y > 0) pixels_ = pixels;
}

// On a window of 1280x720 points and 2560x1440 pixels the scale is 2, so the mouse at (100, 50)
// becomes (200, 1440 - 100) = (200, 1340). points_ is a divisor and must stay above zero.
glm::vec2 SdlInput::from_mouse(int x, int y) const {
    const glm::vec2 scale = pixels_ / points_;
    return {static_cast<float>(x) * scale.x, pixels_.y - static_cast<float>(y) * scale.y};
}

glm::vec2 SdlInput::from_finger(float x, float y) const { return {x * pixels_.x, (1.0f - y) * pixels_.y}; }

// The pointer leads into contacts_ and is good only until that vector next changes.
const SdlInput::Contact* SdlInput::find(std::int64_t source) const {
    const auto it = std::find_if(contacts_.begin(), contacts_.end(), [source](const Contact& c) { return c.source == source; });
    return it == contacts_.end() ? nullptr : &*it;
}

void SdlInput::begin(std::int64_t source, glm::vec2 position) {
    if (find(source)) return;  // already down
    // Finds the lowest free id: with 0 and 2 in use, the new contact gets 1. An id may be reused
    // in the frame its old touch ended; Input then holds the new begin back until the ended touch
    // is gone.
    int touch = 0;
    while (std::any_of(contacts_.begin(), contacts_.end(), [touch](const Contact& c) { return c.touch == touch; }))
        ++touch;
    contacts_.push_back({source, touch});
    input_.inject_touch_began(touch, position);
    if (recorder_) recorder_->touch_began(touch, position);
}

void SdlInput::move(std::int64_t source, glm::vec2 position) {
    const Contact* c = find(source);
    // Motion from a contact that is not down is dropped, as when a finger keeps moving after
    // end_all.
    if (!c) return;
    input_.inject_touch_moved(c->touch, position);
    if (recorder_) recorder_->touch_moved(c->touch, position);
}

void SdlInput::end(std::int64_t source) {
    const Contact* c = find(source);
    if (!c) return;
    input_.inject_touch_ended(c->touch);
    if (recorder_) recorder_->touch_ended(c->touch);
    // Erased last, because `c` points into this vector and its touch id is needed above.
    contacts_.erase(contacts_.begin() + (c - contacts_.data()));
}

// Each end removes the contact it is given, which is what finishes the loop, and the recorder
// hears of each one.
void SdlInput::end_all() {
    while (!contacts_.empty()) end(contacts_.back().source);
}

void SdlInput::press(engine::Key key) {
    input_.inject_key(key);
    if (recorder_) recorder_->key(key);
}

WindowRequest SdlInput::feed(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID) break;
        if (b.button == SDL_BUTTON_RIGHT && event.type == SDL_MOUSEBUTTONDOWN) press(engine::Key::MouseRight);
        if (b.button != SDL_BUTTON_LEFT) break;
        const glm::vec2 at = from_mouse(b.x, b.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            input_.inject_pointer(std::nullopt);  // the touch speaks for the mouse while it is down
            begin(mouse_source, at);
        } else {
            // Ended before hovering resumes. If end_all already ended the touch, this does nothing
            // and only the pointer comes back.
            end(mouse_source);
            input_.inject_pointer(at);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event.motion;
        if (m.which == SDL_TOUCH_MOUSEID) break;
        const glm::vec2 at = from_mouse(m.x, m.y);
        // While the left button's touch is down, motion drags it; otherwise it moves the hovering
        // pointer.
        if (find(mouse_source))
            move(mouse_source, at);
        else
            input_.inject_pointer(at);
        break;
    }
    case SDL_FINGERDOWN:
        begin(event.tfinger.fingerId, from_finger(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        move(event.tfinger.fingerId, from_finger(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        end(event.tfinger.fingerId);
        break;
    case SDL_KEYDOWN: {
        const SDL_KeyboardEvent& k = event.key;
        // A held key counts as one press, since SDL's repeats are dropped.
        if (k.repeat) break;
        // Tested before key_of, which would otherwise turn Alt+Enter into a Return press for the
        // game and the recorder.
        if ((k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT))
            return WindowRequest::toggle_fullscreen;
        if (k.keysym.sym == SDLK_F11) return WindowRequest::toggle_fullscreen;
        if (const auto key = key_of(k.keysym.sym)) press(*key);
        break;
    }
    case SDL_WINDOWEVENT:
        // Leaving during a drag changes nothing here, as the pointer was already cleared when the
        // button went down.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && !find(mouse_source)) input_.inject_pointer(std::nullopt);
        // A release outside an unfocused window never arrives: nothing may stay pressed.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) end_all();
        break;
    default:
        break;
    }
    return WindowRequest::none;
}

}  // namespace engine
