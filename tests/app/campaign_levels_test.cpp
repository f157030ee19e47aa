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
        const auto hit = physics.raycast(eye, glm::normalize(at - eye), glm::distance(eye, at) + 1, game::ignoreWalkThru);
        if (!hit || !hit->object->get_component<game::AS_BulletHiter>())
            hidden.insert(body->object().name + " behind " + (hit ? hit->object->name : "nothing"));
    }
    return hidden;
}

class CampaignLevelRun : public testing::TestWithParam<int> {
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

TEST_P(CampaignLevelRun, SetsUpOnlyItsOwnAnimalsAndIsWonInSevenTenthsOfItsTime) {
    const CampaignLevel& level = *game::campaign_level(GetParam());

    ASSERT_NO_FATAL_FAILURE(play(level));
    const std::set<std::string> on_a_fresh_store = animals_about(game->runtime().scene());

    leave_flags_of_other_hunts(level);
    ASSERT_NO_FATAL_FAILURE(play(level));
    const engine::Scene& scene = game->runtime().scene();
    const std::set<std::string> about = animals_about(scene);
    EXPECT_EQ(about, on_a_fresh_store) << "flags of other hunts changed what the level brings out";
    EXPECT_GE(static_cast<int>(about.size()), level.totalanimals);
    for (game::Hit_Body* body : scene.find_components<game::Hit_Body>())
        EXPECT_EQ(kind_of(body->object()), quarry_of(level)) << body->object().name << " is about";
    EXPECT_EQ(animals_out_of_sight(game->runtime()), std::set<std::string>{});

    run("press startstyle\nautohunt within " + std::to_string(level.time_limit + 10) +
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
