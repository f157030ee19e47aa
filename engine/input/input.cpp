/*
 * Turns events queued between frames into the state one frame sees, and maps keys to names and
 * back. The inject_ functions only store what arrives; begin_frame then publishes keys, touches
 * and pointer together, so readers see no injected event before that call. An event that would
 * change a touch's phase a second time goes back into the queue, which may therefore still hold
 * events after begin_frame.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

constexpr std::size_t key_count = static_cast<std::size_t>(Key::Count);
constexpr std::size_t named_key_count = static_cast<std::size_t>(Key::A);
constexpr std::size_t first_digit = static_cast<std::size_t>(Key::Num0);

// The keys with a word for a name, in enum order; letters and digits are named by their character.
constexpr std::array<std::string_view, named_key_count> named_keys = {
    "Escape", "Space", "Return", "Backspace", "Tab", "Left", "Right", "Up", "Down", "F12"};
constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view digits = "0123456789";
// Compares totals only: a key inserted before A raises both sides alike, so its word must be added
// to named_keys at the same position.
static_assert(named_key_count + letters.size() + digits.size() == key_count);

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // toupper is undefined for negative values other than EOF, and a plain char may be
               // negative; hence the casts.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    for (std::size_t i = 0; i < key_count; ++i)
        if (same_ignoring_case(name, key_name(static_cast<Key>(i)))) return static_cast<Key>(i);
    return std::nullopt;
}

// The enum runs words, letters, digits, so an offset picks the character: Key::C is 12, less the
// 10 named keys gives letters[2]. Values from Count up give an empty view.
std::string_view key_name(Key key) {
    const auto i = static_cast<std::size_t>(key);
    if (i < named_key_count) return named_keys[i];
    if (i < first_digit) return letters.substr(i - named_key_count, 1);
    if (i < key_count) return digits.substr(i - first_digit, 1);
    return {};
}

const Touch* Input::any_touch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch* Input::find_touch(int id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::inject_touch_began(int id, glm::vec2 position) { queued_.push_back({Event::Kind::began, id, position}); }
void Input::inject_touch_moved(int id, glm::vec2 position) { queued_.push_back({Event::Kind::moved, id, position}); }
void Input::inject_touch_ended(int id) { queued_.push_back({Event::Kind::ended, id, {}}); }
void Input::inject_key(Key key) {
    // This range check lets take_keys index keys_down_ without one of its own.
    if (static_cast<std::size_t>(key) < key_count) queued_keys_.push_back(key);
}
void Input::inject_pointer(std::optional<glm::vec2> position) { next_pointer_ = position; }

void Input::begin_frame() {
    take_keys();
    // Must come before the new events: it removes ended touches, so their ids can begin again, and
    // resets the phases that apply_touch_events tests.
    settle_touches();
    apply_touch_events();
    // next_pointer_ is not cleared, so a resting mouse keeps its position until another value is
    // injected.
    pointer_ = next_pointer_;
}

void Input::take_keys() {
    std::fill(std::begin(keys_down_), std::end(keys_down_), false);
    for (Key k : queued_keys_) keys_down_[static_cast<std::size_t>(k)] = true;
    queued_keys_.clear();
}

void Input::settle_touches() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::stationary;
        t.delta = glm::vec2(0.0f);
    }
}

void Input::apply_touch_events() {
    std::vector<Event> events = std::move(queued_);
    // Deferred events are pushed back onto queued_ inside the loop, so it must start empty, which
    // a moved-from vector does not guarantee.
    queued_.clear();
    std::vector<int> changed;   // touches whose phase already changed this frame
    std::vector<int> deferred;  // touches with an event kept for the next frame: their later events wait too
    for (const Event& e : events) {
        Touch* t = find_touch(e.id);
        // Moves after a move merge: from x = 10, moves to 13 and 18 leave x at 18 and a delta of 3
        // + 5 = 8.
        const bool coalesce = t && e.kind == Event::Kind::moved && t->phase == TouchPhase::moved;
        // If a begin, a move and an end for one id arrive together, they take three frames: the
        // move waits because the id has changed, and the end waits behind it to keep the order.
        // Next frame the move applies and the end waits once more.
        if (contains(deferred, e.id) || (t && contains(changed, e.id) && !coalesce)) {
            queued_.push_back(e);
            if (!contains(deferred, e.id)) deferred.push_back(e.id);
            continue;
        }
        switch (e.kind) {
        case Event::Kind::began:
            // continue skips the note in `changed` below, so an ignored event does not hold up
            // later ones.
            if (t) continue;  // already down
            touches_.push_back({e.id, e.position, glm::vec2(0.0f), TouchPhase::began});
            break;
        case Event::Kind::moved:
            if (!t) continue;  // a touch that never began
            t->delta += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::moved;
            break;
        case Event::Kind::ended:
            if (!t) continue;
            t->phase = TouchPhase::ended;
            break;
        }
        if (!contains(changed, e.id)) changed.push_back(e.id);
    }
}

}  // namespace engine
