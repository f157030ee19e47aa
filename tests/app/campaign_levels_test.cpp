// Every one of the 25 campaign levels, played as the campaign map hands it
// over after other hunts: a quarry level of the same scene left its flags at 1
// and every other campaign group its own, then the map's play button writes
// the level's group and mission and the scene loads. The level must bring out
// only its own animals, all of the kind its objective names and at least as
// many as its target, and a steady marksman with the first rifle must win it
// within 70 % of its time limit. The win shows the next level on the map and
// raises no quarry's progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "app/game_setup.hpp"
#include "app/script_parser.hpp"
#include "app/script_runner.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/world/camera.hpp"
#include "game/ballistics/as_bullet_hiter.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/layers.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/aim_at.hpp"
#include "game/player/fps_controller.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/state/level_menus.hpp"
#include "game/state/level_scenes.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/road.hpp"
#include "game/wildlife/birds.hpp"
#include "game/wildlife/chasers.hpp"
#include "game/wildlife/stationary_animals.hpp"
#include "game/wildlife/waypoint_animals.hpp"

namespace {

using game::CampaignLevel;

std::string case_name(const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

std::vector<int> all_levels() {
    std::vector<int> numbers;
    for (const CampaignLevel& level : game::campaign_table()) numbers.push_back(level.number);
    return numbers;
}

// What an animal is, by its behaviour, in the words the objectives use.
template <class... Behaviour>
bool carries(const engine::SceneObject& o) {
    return ((o.get_component<Behaviour>() != nullptr) || ...);
}
struct Kind {
    std::string_view word;
    bool (*is)(const engine::SceneObject&);
};
const Kind kinds[] = {
    {"Lion", carries<game::LionController>},
    {"Bear", carries<game::Bear_Controller_Snow, game::BearEnemy, game::BearEnemy1>},
    {"Stag", carries<game::Stag_Controller, game::Stag_Controller_Snow, game::StagController_Walking,
                     game::StagHeadShoot_Controller>},
    {"Wolf", carries<game::Wolf_Controller, game::Wolf_Controller_New, game::Wolf_Idle>},
    {"Boar", carries<game::BoarController_Walk, game::BoarController_Idle>},
    {"Rabbit", carries<game::Rabbit_ControllerNew, game::Rabbit_Idle, game::Rabbit_Controller>},
    {"Duck", carries<game::Duck_ControllerNew, game::Duck_Controller>},
    {"Eagle", carries<game::Eagle_controllerNew, game::Eagle_Controller>},
};
std::string_view kind_of(const engine::SceneObject& animal) {
    for (const Kind& k : kinds)
        if (k.is(animal)) return k.word;
    return "unknown";
}
// The kind the objective names ("Hunt One Flyying Duck by Sniper Gun." names ducks).
std::string_view quarry_of(const CampaignLevel& level) {
    for (const Kind& k : kinds)
        if (level.objective.find(k.word) != std::string_view::npos) return k.word;
    return "none";
}

// The hunted animals active in the scene, by name.
std::set<std::string> animals_about(const engine::Scene& scene) {
    std::set<std::string> names;
    for (game::Hit_Body* body : scene.find_components<game::Hit_Body>()) names.insert(body->object().name);
    return names;
}

// The goggles buttons drawn in the latest repaint: one in a level that offers night vision.
int goggles_buttons(engine::Runtime& runtime) {
    int buttons = 0;
    for (const engine::DrawCommand& d : runtime.gui.draw_list()) buttons += d.name == "nightstyle" ? 1 : 0;
    return buttons;
}

// The hunted animals that ground or scenery hides from the view camera, each with what hides it.
// One animal passing in front of another hides it only for a moment, so that does not count.
std::set<std::string> animals_out_of_sight(engine::Runtime& runtime) {
    const auto* look = runtime.scene().find_component<game::FPSController>();
    if (!look || !look->FPSCamera) return {};
    const glm::vec3 eye = look->FPSCamera->transform().position();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(runtime);
    std::set<std::string> hidden;
    for (game::Hit_Body* body : runtime.scene().find_components<game::Hit_Body>()) {
        const glm::vec3 at = game::collider_centre(*body->object().get_component<engine::Collider>());
        const auto hit =
            physics.raycast(eye, glm::normalize(at - eye), glm::distance(eye, at) + 1, game::ignoreWalkThru);
        if (!hit || !hit->object->get_component<game::AS_BulletHiter>())
            hidden.insert(body->object().name + " behind " + (hit ? hit->object->name : "nothing"));
    }
    return hidden;
}

// One run of the game, in which levels are handed over as the campaign map and the quarry menus do.
class CampaignRun : public testing::Test {
protected:
    void SetUp() override {
        app::GameSettings settings;
        settings.scripted = true;
        settings.screen_size = {1024, 768};
        std::string error;
        game = app::Game::create(settings, error);
        ASSERT_TRUE(game) << error;
        runner = std::make_unique<app::ScriptRunner>(game->runtime(), game->script_hooks(), out);
        store().set(game::keys::Gun, 1);
    }

    // The campaign road is a note for the whole process: tests after this one start on the other.
    void TearDown() override { game::set_road(game::Road::quarry); }

    engine::SettingsStore& store() { return game->runtime().store(); }

    // Hands the level over as the map's play button does and loads its scene.
    void play(const CampaignLevel& level) {
        game::write_campaign_flags(store(), level.number);
        run("mission " + std::to_string(level.totalanimals) + " " + std::to_string(level.time_limit) + " \"" +
            std::string(level.hint) + "\"\nload " + std::string(level.scene) + "\nframes 2\n");
    }

    // What earlier hunts leave: the busiest quarry level of the scene, then every campaign flag.
    void leave_flags_of_other_hunts(const CampaignLevel& level) {
        const auto quarry_levels = game::levels_of_scene(level.scene);
        if (!quarry_levels.empty()) {
            const game::QuarryLevel& busiest = quarry_levels.back();
            game::write_level_flags(store(), busiest.quarry, busiest.level);
        }
        for (const CampaignLevel& other : game::campaign_table()) store().set(other.flag, 1);
    }

    void run(const std::string& text) {
        const app::ParsedScript parsed = app::parse_script(text, "campaign.hunt");
        ASSERT_EQ(parsed.error, "");
        const app::ScriptResult result = runner->run(parsed.script);
        ASSERT_EQ(result.error, "") << text;
    }

    std::unique_ptr<app::Game> game;
    std::ostringstream out;
    std::unique_ptr<app::ScriptRunner> runner;  // one run of the game: the second load replaces the first scene
};

class CampaignLevelRun : public CampaignRun, public testing::WithParamInterface<int> {};

TEST_P(CampaignLevelRun, SetsUpOnlyItsOwnAnimalsAndIsWonInSevenTenthsOfItsTime) {
    const CampaignLevel& level = *game::campaign_level(GetParam());

    ASSERT_NO_FATAL_FAILURE(play(level));
    const std::set<std::string> on_a_fresh_store = animals_about(game->runtime().scene());
    run("press startstyle\nwait 1\n");
    const int goggles_on_a_fresh_store = goggles_buttons(game->runtime());
    EXPECT_LE(goggles_on_a_fresh_store, 1);

    leave_flags_of_other_hunts(level);
    ASSERT_NO_FATAL_FAILURE(play(level));
    const engine::Scene& scene = game->runtime().scene();
    const std::set<std::string> about = animals_about(scene);
    EXPECT_EQ(about, on_a_fresh_store) << "flags of other hunts changed what the level brings out";
    EXPECT_GE(static_cast<int>(about.size()), level.totalanimals);
    for (game::Hit_Body* body : scene.find_components<game::Hit_Body>())
        EXPECT_EQ(kind_of(body->object()), quarry_of(level)) << body->object().name << " is about";
    EXPECT_EQ(animals_out_of_sight(game->runtime()), std::set<std::string>{});

    run("press startstyle\nwait 1\n");
    EXPECT_EQ(goggles_buttons(game->runtime()), goggles_on_a_fresh_store) << "another level's goggles";
    run("autohunt within " + std::to_string(level.time_limit + 10) +
        "\nexpect var GUI_Controller.missionsuccess true\n");
    if (HasFatalFailure()) return;
    const game::GUI_Controller& hud = *scene.find_component<game::GUI_Controller>();
    const int used = level.time_limit - hud.timeCount;
    EXPECT_LE(used * 10, level.time_limit * 7) << used << " s of " << level.time_limit;
    EXPECT_EQ(store().get(game::keys::LastLevel), level.number + 2) << "the map shows the next level";
    for (const game::QuarryKeys& q : game::quarry_keys) EXPECT_EQ(store().get(q.completed_key), 0) << q.completed_key;
}

INSTANTIATE_TEST_SUITE_P(All, CampaignLevelRun, testing::ValuesIn(all_levels()), case_name);

}  // namespace

namespace {

// A quarry level of a scene the campaign shares, played through its menu after every campaign
// level of that scene left its flag at 1: it brings out what it brings out on a fresh store.
std::vector<game::QuarryLevel> shared_scene_levels() {
    std::vector<game::QuarryLevel> cases;
    for (const game::LevelScene& scene : game::level_scenes())
        if (!game::campaign_flag_group(scene.scene).empty())
            cases.insert(cases.end(), scene.levels.begin(), scene.levels.end());
    return cases;
}

std::string shared_case_name(const testing::TestParamInfo<game::QuarryLevel>& info) {
    return std::string(game::level_flag(info.param.quarry, info.param.level));
}

class QuarryLevelBesideTheCampaign : public CampaignRun, public testing::WithParamInterface<game::QuarryLevel> {};

TEST_P(QuarryLevelBesideTheCampaign, NeverMeetsCampaignAnimals) {
    const game::QuarryLevel c = GetParam();
    const std::string_view scene = game::level_scene(c.quarry, c.level);
    const auto hunt = [&] {
        game::clear_level_flags(store());
        game::write_level_flags(store(), c.quarry, c.level);
        run("load " + std::string(scene) + "\nframes 2\n");
        return animals_about(game->runtime().scene());
    };
    const std::set<std::string> on_a_fresh_store = hunt();
    for (const CampaignLevel& level : game::campaign_table())
        if (level.scene == scene) game::write_campaign_flags(store(), level.number);
    for (const CampaignLevel& level : game::campaign_table()) store().set(level.flag, 1);
    EXPECT_EQ(hunt(), on_a_fresh_store);
}

INSTANTIATE_TEST_SUITE_P(Shared, QuarryLevelBesideTheCampaign, testing::ValuesIn(shared_scene_levels()),
                         shared_case_name);

TEST_F(CampaignRun, AReplayedEarlyLevelLeavesTheMapAsFarOpenAsItWas) {
    store().set(game::keys::LastLevel, 12);
    const CampaignLevel& first = *game::campaign_level(1);
    ASSERT_NO_FATAL_FAILURE(play(first));
    run("press startstyle\nautohunt within 60\nexpect var GUI_Controller.missionsuccess true\n"
        "expect pref LastLevel 12\n");
}

TEST_F(CampaignRun, AQuarryWinInASharedSceneLeavesTheMapAlone) {
    ASSERT_NO_FATAL_FAILURE(play(*game::campaign_level(7)));  // the campaign road, left behind
    store().set(game::keys::LastLevel, 5);
    game::clear_level_flags(store());
    game::write_level_flags(store(), game::Quarry::wolf, 3);
    const game::LevelMission& wolf3 = *game::level_mission(game::Quarry::wolf, 3);
    run("mission " + std::to_string(wolf3.totalanimals) + " " + std::to_string(wolf3.time_Limit) +
        " \"" + std::string(wolf3.hint) + "\"\nload Level1\nframes 2\npress startstyle\nautohunt within 60\n"
        "expect var GUI_Controller.missionsuccess true\nexpect pref LastLevel 5\nexpect pref WolfLevelCompleted 4\n");
}

// The road a new player takes: level 1 is open, its win shows level 2 on the map, the cash it
// paid (with what a player starts with) buys level 2, whose win shows level 3.
TEST_F(CampaignRun, WinningLevelOneAndBuyingLevelTwoOpensLevelThree) {
    const auto win = [&](int n) {
        ASSERT_NO_FATAL_FAILURE(play(*game::campaign_level(n)));
        run("press startstyle\nautohunt within 60\nexpect var GUI_Controller.missionsuccess true\n");
    };
    ASSERT_NO_FATAL_FAILURE(win(1));
    EXPECT_EQ(store().get(game::keys::LastLevel), 3) << "the map draws level 2 from 3 on";
    const CampaignLevel& second = *game::campaign_level(2);
    const int cash = store().get(game::keys::Earnings);
    ASSERT_GT(cash, second.price) << "the map sells a level only for more cash than its price";
    store().set(game::keys::Earnings, cash - second.price);  // the map's buy button
    store().set(game::campaign_purchase_key(2), 1);
    ASSERT_NO_FATAL_FAILURE(win(2));
    EXPECT_EQ(store().get(game::keys::LastLevel), 4) << "the map draws level 3 from 4 on";
}

}  // namespace
