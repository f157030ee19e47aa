// The "Wildlife" test scene: every animal is wired, keeps to the ground and
// goes about its business once the level runs, and a real shot of the rifle
// fells the animal it is aimed at and raises the tally.
#include <string_view>

#include "content/scenes/wildlife.hpp"
#include "engine/gui/screen_picture.hpp"
#include "engine/world/terrain.hpp"
#include "game/level/mission_state.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/aim_at.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/player/gun.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

constexpr std::string_view walkers[] = {"Stag_Controller",     "Stag_Controller_Snow", "StagController_Walking",
                                        "StagHeadShoot_Controller", "LionController", "Wolf_Controller",
                                        "Wolf_Controller_New", "Bear_Controller_Snow", "BoarController_Walk",
                                        "Rabbit_ControllerNew"};
constexpr std::string_view standing[] = {"Wolf_Idle", "Rabbit_Idle", "BoarController_Idle"};

class WildlifeScene : public test_support::WorldTest {
protected:
    void SetUp() override {
        // A mission a level menu would hand over: more kills than the scene holds, time enough.
        game::DragonCounter::totalanimals = 20;
        game::GUI_Controller::time_Limit = 300;
        world.runtime.store().set("Gun", 1);
        world.build(content::build_wildlife, "Wildlife");
        world.step();
        start_level();
    }
    void TearDown() override { game::mission::reset(); }

    void start_level() {
        for (const engine::DrawCommand& d : world.draw_list())
            if (d.kind == engine::DrawCommand::Kind::button && d.name == "startstyle") {
                world.tap(d.rect.center());
                world.run_for(game::GUI_Controller::start_delay + 0.1f);
                return;
            }
        FAIL() << "no start button";
    }
    engine::SceneObject& animal(std::string_view name) { return *world.scene().find(name); }
    glm::vec3 at(std::string_view name) { return animal(name).transform().position(); }
    float ground(const glm::vec3& p) { return engine::Terrain::active(world.scene())->height(p.x, p.z); }

    // Aims at the animal and holds the rifle's fire button, aiming on, until it has fired once;
    // then lets the bullet fly.
    void shoot(std::string_view name, bool head) {
        game::Gun* rifle = nullptr;
        for (game::Gun* g : world.scene().find_components<game::Gun>())
            if (g->Active) rifle = g;
        ASSERT_NE(rifle, nullptr);
        const float last_shot = rifle->timefire;
        auto* button = world.scene().find("btn_GUITexture")->get_component<engine::ScreenPicture>();
        const glm::vec2 centre = button->rect.center();
        world.touch_down(7, {centre.x, world.runtime.screen_size.y - centre.y});
        for (int frame = 0; frame < 180 && rifle->timefire == last_shot; ++frame) {
            ASSERT_EQ(game::aim_at(world.runtime, name, head), "");
            world.step();
        }
        world.touch_up(7);
        world.run_for(1);
    }
};

TEST_F(WildlifeScene, WalkersWalkAndEveryoneKeepsToTheGround) {
    ASSERT_FALSE(game::GUI_Controller::gameover);
    std::vector<glm::vec3> starts;
    for (std::string_view name : walkers) starts.push_back(at(name));
    world.run_for(10);
    for (std::size_t i = 0; i < std::size(walkers); ++i) {
        EXPECT_GT(glm::distance(at(walkers[i]), starts[i]), 3.0f) << walkers[i];
        // Set on the ground before the frame's step forward.
        EXPECT_NEAR(at(walkers[i]).y, ground(at(walkers[i])), 0.05f) << walkers[i];
    }
    for (std::string_view name : standing) EXPECT_NEAR(at(name).y, ground(at(name)), 1e-3f) << name;
    EXPECT_FALSE(world.runtime.log.contains("is not set"));
}

TEST_F(WildlifeScene, AnAimedShotFellsTheAnimalAndRaisesTheTally) {
    shoot("Wolf_Idle", false);
    EXPECT_TRUE(game::FPSInputController::firestatus);
    EXPECT_EQ(animal("Wolf_Idle").tag, "deadbody");
    EXPECT_EQ(game::DragonCounter::killedanimals, 1);

    shoot("StagController_Walking", true);
    EXPECT_EQ(animal("StagController_Walking").tag, "deadbody");
    EXPECT_EQ(game::DragonCounter::headshoots, 1);
}

}  // namespace
