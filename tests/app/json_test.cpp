// The JSON of `dump`: escaping that always parses, and the state line itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/json.hpp"
#include "app/state_dump.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

// The function under test appends to its argument, so each call starts from an empty string and
// the result is the quoted text alone.
std::string json_string(std::string_view text) {
    std::string out;
    app::append_json_string(out, text);
    return out;
}

TEST(Json, StringsEscapeWhatJsonRequires) {
    const struct {
        std::string_view text;
        const char* json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"a\nb\rc\td", R"("a\nb\rc\td")"},
        {"\b\f", R"("\b\f")"},
        {std::string_view("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"/ and \x7f stay", "\"/ and \x7f stay\""},
        {"Stag’s café", "\"Stag’s café\""},          // valid UTF-8 is kept as it is
        {"\xF0\x9F\xA6\x8C", "\"\xF0\x9F\xA6\x8C\""},  // four-byte sequence
        {"bad \xff byte", R"("bad \ufffd byte")"},
        {"cut \xE2\x80", R"("cut \ufffd\ufffd")"},    // truncated sequence
        {"over\xC0\xAFlong", R"("over\ufffd\ufffdlong")"},
        {"surrogate \xED\xA0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases) EXPECT_EQ(json_string(c.text), c.json) << c.json;
}

TEST(Json, NumbersAreAlwaysValidJson) {
    const struct {
        // The value is a double, yet 1.0f / 3.0f arrives as 0.33333334 and must print as
        // 0.3333333, seven significant digits. Infinity and NaN have no spelling in JSON, so null
        // stands in for them.
        double value;
        const char* json;
    } cases[] = {
        {0, "0"}, {-1.5, "-1.5"}, {1.0f / 3.0f, "0.3333333"}, {1e20, "1e+20"},
        {std::numeric_limits<double>::infinity(), "null"}, {std::nan(""), "null"},
    };
    for (const auto& c : cases) {
        std::string out;
        app::append_json_number(out, c.value);
        EXPECT_EQ(out, c.json);
    }
}

struct Marker : engine::Component {};

TEST(StateDump, OneLineOfSortedPrefsVariablesAndObjectsInCreationOrder) {
    test_support::World world;
    // The registry is handed addresses, so the variables are static and outlive the world that
    // reads through them.
    static int kills = 2;
    static float limit = 23.5f;
    static bool over = false;
    static std::string hint = "Hunt \"two\"";
    // Variables and prefs are added out of alphabetical order on purpose: time_Limit goes in first
    // and must come out last, and zeta is stored before alpha.
    world.runtime.variables.add("GUI_Controller.time_Limit", &limit);
    world.runtime.variables.add("DragonCounter.killedanimals", &kills);
    world.runtime.variables.add("GUI_Controller.hint", &hint);
    world.runtime.variables.add("GUI_Controller.gameover", &over);
    world.runtime.store().set("zeta", 3);
    world.runtime.store().set("alpha", -1);
    world.build([](engine::Scene& s) {
        engine::SceneObject& rig = s.create("Rig");
        rig.tag = "Player";
        rig.transform().set_position({1, 2.5f, -3});
        // Scope is a child of Rig and the dump gives world positions: 2.5 of the parent plus the
        // local 0.5 makes the 3 in the expected line.
        engine::SceneObject& scope = s.create("Scope", &rig);
        scope.transform().set_local_position({0, 0.5f, 0});
        s.create("Hidden").set_active(false);
        s.create("Gone");
    }, "Level");
    // A destroyed object must be missing from the dump, while the merely inactive Hidden stays in
    // it with active false.
    world.scene().destroy(*world.scene().find("Gone"));
    world.runtime.time.time_scale = 0.5f;
    // Two frames at half speed add up to one full frame of game time: 2 x 0.5 x 1/60 s =
    // 0.01666667, beside a frame count of 2.
    world.step(2);

    // The adjacent literals join into one string, compared byte for byte, so key order and the
    // space after each colon and comma count as well.
    EXPECT_EQ(app::dump_state(world.runtime),
              R"({"scene": "Level", "build_index": 0, "frame": 2, "time": 0.01666667, "timescale": 0.5, )"
              R"("prefs": {"alpha": -1, "zeta": 3}, )"
              R"("vars": {"DragonCounter.killedanimals": 2, "GUI_Controller.gameover": false, )"
              R"("GUI_Controller.hint": "Hunt \"two\"", "GUI_Controller.time_Limit": 23.5}, )"
              R"("objects": [{"name": "Rig", "tag": "Player", "active": true, "position": [1, 2.5, -3]}, )"
              R"({"name": "Scope", "tag": "Untagged", "active": true, "position": [1, 3, -3]}, )"
              R"({"name": "Hidden", "tag": "Untagged", "active": false, "position": [0, 0, 0]}]})");
}

}  // namespace
