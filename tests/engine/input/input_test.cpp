// Input: how queued events become each frame's touch phases, and key names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input.hpp"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;

// One injected event: began and moved carry a position (pixels, origin lower left).
struct Event {
    // The kind picks which inject call PhasesPerFrame makes for the event.
    enum Kind { began, moved, ended } kind;
    int id;
    // Left at zero by up(), because the inject call for an end takes only the id; an ended touch
    // reports the last position it had.
    glm::vec2 position{0.0f};
};
// The coordinates default to the origin, so cases about phases or order alone print "(0,0)".
Event down(int id, float x = 0, float y = 0) { return {Event::began, id, {x, y}}; }
Event drag(int id, float x, float y) { return {Event::moved, id, {x, y}}; }
Event up(int id) { return {Event::ended, id}; }

// The switch has no default: a value outside the four phases falls out of it and reads "?", which
// matches no expected text.
const char* phase_name(TouchPhase p) {
    switch (p) {
    case TouchPhase::began: return "began";
    case TouchPhase::moved: return "moved";
    case TouchPhase::stationary: return "stationary";
    case TouchPhase::ended: return "ended";
    }
    return "?";
}

// "1 began (0,0); 2 moved (8,2) by (8,2)": the delta shows only when it is not zero.
std::string describe(const Input& input) {
    // No touches gives an empty string, which is what the tables expect for a frame where nothing
    // is down.
    std::ostringstream out;
    for (const engine::Touch& t : input.touches()) {
        // tellp() is still 0 before the first touch is written, so the separator goes only between
        // touches.
        if (out.tellp() > 0) out << "; ";
        out << t.id << ' ' << phase_name(t.phase) << " (" << t.position.x << ',' << t.position.y << ')';
        if (t.delta != glm::vec2(0.0f)) out << " by (" << t.delta.x << ',' << t.delta.y << ')';
    }
    return out.str();
}

// The two vectors run in parallel: expected[f] is the state after the events of frames[f] and one
// begin_frame(). An empty inner list is a frame with no new events, used to let held-back events
// come out or to see a touch go stationary or vanish.
struct PhaseCase {
    const char* name;
    std::vector<std::vector<Event>> frames;  // events injected before each frame
    std::vector<std::string> expected;       // describe() after each frame
};

// A touch shows one phase per frame, so an event that would need a second phase stays queued. In
// the coalescing case the touch goes from (0,0) to (5,0) and then (8,2): the deltas (5,0) and
// (3,2) add up to (8,2). In the last case, begin, end and begin of the same id are queued together
// and take three frames to come out, in that order.
const PhaseCase phase_cases[] = {
    {"a tap begins, ends the next frame, then is gone",
     {{down(1, 10, 20)}, {up(1)}, {}},
     {"1 began (10,20)", "1 ended (10,20)", ""}},
    {"an end queued with its begin waits for the next frame",
     {{down(1, 5, 5), up(1)}, {}, {}},
     {"1 began (5,5)", "1 ended (5,5)", ""}},
    {"moves of one frame coalesce and their deltas add up; a still touch is stationary",
     {{down(1)}, {drag(1, 5, 0), drag(1, 8, 2)}, {}},
     {"1 began (0,0)", "1 moved (8,2) by (8,2)", "1 stationary (8,2)"}},
    {"a move queued with the begin waits a frame",
     {{down(1), drag(1, 4, 4)}, {}},
     {"1 began (0,0)", "1 moved (4,4) by (4,4)"}},
    {"an end after a move of the same frame waits a frame",
     {{down(1)}, {drag(1, 3, 0), up(1)}, {}, {}},
     {"1 began (0,0)", "1 moved (3,0) by (3,0)", "1 ended (3,0)", ""}},
    {"moves and ends of unknown touches are ignored",
     {{drag(7, 1, 1), up(7)}, {down(1)}, {up(9)}},
     {"", "1 began (0,0)", "1 stationary (0,0)"}},
    {"a second begin of a touch that is down is ignored",
     {{down(1)}, {down(1, 5, 5)}},
     {"1 began (0,0)", "1 stationary (0,0)"}},
    {"touches stay in the order they began",
     {{down(2)}, {down(1)}, {up(2)}, {}},
     {"2 began (0,0)", "2 stationary (0,0); 1 began (0,0)", "2 ended (0,0); 1 stationary (0,0)",
      "1 stationary (0,0)"}},
    {"a touch that ends and begins again keeps its events in order",
     {{down(1), up(1), down(1, 5, 5)}, {}, {}, {}},
     {"1 began (0,0)", "1 ended (0,0)", "1 began (5,5)", "1 stationary (5,5)"}},
};

// Each case gets its own Input, so no touch or queued event leaks from one row of the table into
// the next. The trace adds the case's name to a failure, since the expectations share one line.
TEST(InputTouches, PhasesPerFrame) {
    for (const PhaseCase& c : phase_cases) {
        SCOPED_TRACE(c.name);
        // An assertion and not an expectation, since a shorter expected list would be indexed past
        // its end below.
        ASSERT_EQ(c.frames.size(), c.expected.size());
        Input input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            // Everything for the frame is queued in listed order before begin_frame() runs; the
            // expected texts depend on that order.
            for (const Event& e : c.frames[f]) {
                if (e.kind == Event::began) input.inject_touch_began(e.id, e.position);
                if (e.kind == Event::moved) input.inject_touch_moved(e.id, e.position);
                if (e.kind == Event::ended) input.inject_touch_ended(e.id);
            }
            input.begin_frame();
            EXPECT_EQ(describe(input), c.expected[f]) << "frame " << f;
        }
    }
}

TEST(InputTouches, TouchFindsById) {
    Input input;
    input.inject_touch_began(3, {1, 2});
    input.begin_frame();
    // Stops the test on null before the next line dereferences the result.
    ASSERT_NE(input.touch(3), nullptr);
    EXPECT_EQ(input.touch(3)->position, glm::vec2(1, 2));
    // An id that is not down gives null, so callers have to check before they dereference.
    EXPECT_EQ(input.touch(4), nullptr);
}

// A key press is a pulse and not a held state: begin_frame() turns the queued presses into this
// frame's keys and drops those of the frame before. Several keys may go down in the same frame.
TEST(InputKeys, DownForExactlyTheNextFrame) {
    Input input;
    input.inject_key(Key::K);
    input.inject_key(Key::Escape);
    EXPECT_FALSE(input.key_down(Key::K));  // nothing happens before the frame starts
    input.begin_frame();
    EXPECT_TRUE(input.key_down(Key::K));
    EXPECT_TRUE(input.key_down(Key::Escape));
    EXPECT_FALSE(input.key_down(Key::F));
    // Nothing was injected since the last frame, so this call alone clears both keys.
    input.begin_frame();
    EXPECT_FALSE(input.key_down(Key::K));
    EXPECT_FALSE(input.key_down(Key::Escape));
}

// The pointer is an optional position that waits for begin_frame() as keys do, but then persists:
// a frame without pointer events keeps the last value, and only an injected nullopt removes it.
TEST(InputPointer, TakesEffectAtTheNextFrame) {
    Input input;
    input.inject_pointer(glm::vec2(30, 40));
    EXPECT_FALSE(input.pointer());
    input.begin_frame();
    // Comparing the optional itself needs no check first: an empty one is simply unequal to the
    // position.
    EXPECT_EQ(input.pointer(), glm::vec2(30, 40));
    input.begin_frame();
    EXPECT_EQ(input.pointer(), glm::vec2(30, 40));  // the mouse stays where it was
    input.inject_pointer(std::nullopt);
    input.begin_frame();
    EXPECT_FALSE(input.pointer());
}

// Checks a table of spellings first, then a round trip over the whole enum. Letters and F-keys
// read in either case, and a name that is no key gives nullopt: "KK" is too long and "F13" lies
// past the last F-key.
TEST(InputKeys, NamesReadBothWays) {
    const struct {
        const char* name;
        std::optional<Key> key;
    } cases[] = {
        {"Escape", Key::Escape}, {"Space", Key::Space}, {"Return", Key::Return}, {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},       {"Left", Key::Left},   {"Right", Key::Right},   {"Up", Key::Up},
        {"Down", Key::Down},     {"K", Key::K},         {"k", Key::K},           {"a", Key::A},
        {"Z", Key::Z},           {"0", Key::Num0},      {"7", Key::Num7},        {"9", Key::Num9},
        {"F12", Key::F12},       {"f12", Key::F12},
        {"", std::nullopt},      {"KK", std::nullopt},  {"F13", std::nullopt},   {"-", std::nullopt},
    };
    // The quotes keep the empty name visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(engine::key_from_name(c.name), c.key) << '"' << c.name << '"';
    // Relies on the keys being numbered from 0 without gaps and on Count coming last. A key added
    // before Count is covered here without a new row, and fails until key_name() and
    // key_from_name() agree on it.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(engine::key_from_name(engine::key_name(key)), key) << engine::key_name(key);
    }
}

}  // namespace
