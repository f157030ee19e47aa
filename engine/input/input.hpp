// This frame's touches and keys. The window (mouse and touch screen) and the
// script runner feed events through the inject_ functions; begin_frame turns
// what arrived since the last frame into this frame's state.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { began, moved, stationary, ended };

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin at the lower left
    glm::vec2 delta{0.0f};     // movement since the last frame, pixels
    TouchPhase phase = TouchPhase::began;
};

enum class Key : std::uint8_t {
    Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Count
};

// "Escape", "Space", "Return", ..., "F12", a letter ("K" or "k") or a digit ("7"); none for others.
std::optional<Key> key_from_name(std::string_view name);
std::string_view key_name(Key key);

class Input {
public:
    // Touches of this frame, in the order they began. An ended touch is reported for
    // exactly one frame, then dropped. None while the input is withheld.
    const std::vector<Touch>& touches() const { return withheld_ ? no_touches_ : touches_; }
    const Touch* touch(int id) const { return withheld_ ? nullptr : any_touch(id); }
    // True in the frame in which the key went down (never while the input is withheld).
    bool key_down(Key key) const { return !withheld_ && keys_down_[static_cast<std::size_t>(key)]; }
    // The hovering mouse pointer (origin lower left), when a mouse is over the window.
    std::optional<glm::vec2> pointer() const { return withheld_ ? std::nullopt : pointer_; }

    // While withheld, the game sees no touches, keys or pointer: a full-screen overlay of the
    // platform (a shown advertisement) has them. Set by the runtime for each frame.
    void set_withheld(bool withheld) { withheld_ = withheld; }
    bool withheld() const { return withheld_; }
    // This frame's touches whether withheld or not: for the GUI's own passes and the overlays.
    const std::vector<Touch>& all_touches() const { return touches_; }
    const Touch* any_touch(int id) const;

    // Events, taking effect at the next begin_frame. A touch changes phase at most once per
    // frame: an end that arrives in the same frame as its begin is kept for the next one.
    void inject_touch_began(int id, glm::vec2 position);
    void inject_touch_moved(int id, glm::vec2 position);
    void inject_touch_ended(int id);
    void inject_key(Key key);
    void inject_pointer(std::optional<glm::vec2> position);

    // Starts a frame: applies the queued events.
    void begin_frame();

private:
    struct Event {
        enum class Kind { began, moved, ended } kind;
        int id;
        glm::vec2 position;
    };
    std::vector<Event> queued_;
    std::vector<Touch> touches_;
    bool keys_down_[static_cast<std::size_t>(Key::Count)] = {};
    std::vector<Key> queued_keys_;
    std::optional<glm::vec2> pointer_;
    std::optional<glm::vec2> next_pointer_;  // the latest injected pointer, taken at begin_frame
    bool withheld_ = false;
    static inline const std::vector<Touch> no_touches_;

    void take_keys();
    void settle_touches();      // drops last frame's ended touches, holds the rest still
    void apply_touch_events();  // at most one phase change per touch; the rest wait a frame
    Touch* find_touch(int id);
};

}  // namespace engine
