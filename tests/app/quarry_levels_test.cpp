// Every one of the 48 quarry levels, played through as a player would reach
// it: the level selection clears all flags, the level's menu writes its own
// and hands over the mission, the scene loads, the player presses start and a
// steady marksman hunts with the first rifle. Each level must end in the
// success panel within its time limit and open the next level of its quarry.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/game_setup.hpp"
#include "app/script_parser.hpp"
#include "app/script_runner.hpp"
#include "engine/core/runtime.hpp"
#include "game/state/level_menus.hpp"
#include "game/state/progress_keys.hpp"

namespace {

struct QuarryLevelCase {
    game::Quarry quarry;
    int level;
};

// "Wolflevel3": the level's flag.
std::string flag_of(const QuarryLevelCase& c) { return std::string(game::level_flag(c.quarry, c.level)); }
std::string case_name(const testing::TestParamInfo<QuarryLevelCase>& info) { return flag_of(info.param); }
void PrintTo(const QuarryLevelCase& c, std::ostream* os) { *os << flag_of(c); }

std::vector<QuarryLevelCase> all_levels() {
    std::vector<QuarryLevelCase> cases;
    for (const game::QuarryKeys& q : game::quarry_keys)
        for (int level = 1; level <= game::levels_per_quarry; ++level) cases.push_back({q.quarry, level});
    return cases;
}

class QuarryLevel : public testing::TestWithParam<QuarryLevelCase> {};

TEST_P(QuarryLevel, IsWonWithinItsTimeLimitAndOpensTheNextLevel) {
    const auto [quarry, level] = GetParam();
    const game::LevelMission& mission = *game::level_mission(quarry, level);
    const std::string_view scene = game::level_scene(quarry, level);
    ASSERT_FALSE(scene.empty());

    std::string error;
    app::GameSettings settings;
    settings.scripted = true;
    settings.screen_size = {1024, 768};
    auto game = app::Game::create(settings, error);
    ASSERT_TRUE(game) << error;
    engine::SettingsStore& store = game->runtime().store();
    store.set(game::keys::Gun, 1);
    game::clear_level_flags(store);
    game::write_level_flags(store, quarry, level);

    std::ostringstream script;
    script << "mission " << mission.totalanimals << ' ' << mission.time_Limit << " \"" << mission.hint << "\"\n"
           << "load " << scene << "\n"
           << "frames 2\n"
           << "press startstyle\n"
           // The failure panel shows when the time runs out, so the hunt always ends in time.
           << "autohunt within " << mission.time_Limit + 10 << "\n"
           << "expect var GUI_Controller.missionsuccess true\n"
           << "expect pref " << game::completed_key(quarry) << ' ' << level + 1 << "\n";
    const app::ParsedScript parsed = app::parse_script(script.str(), flag_of(GetParam()) + ".hunt");
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out;
    app::ScriptRunner runner(game->runtime(), game->script_hooks(), out);
    const app::ScriptResult result = runner.run(parsed.script);
    EXPECT_EQ(result.error, "") << script.str();
}

INSTANTIATE_TEST_SUITE_P(All, QuarryLevel, testing::ValuesIn(all_levels()), case_name);

}  // namespace
