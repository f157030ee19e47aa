// Start-up, the scene table and the small components every scene may hold.
#include <gtest/gtest.h>

#include "content/scenes/scene_table.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/scene.hpp"
#include "engine/gui/screen_picture.hpp"
#include "game/state/bgmusic.hpp"
#include "game/state/loading_image.hpp"
#include "game/state/on_menu_notify.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/scene_names.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using test_support::WorldTest;

class SceneTableTest : public WorldTest {
protected:
    // Fills the registry before each test, so scenes can be loaded by position or by name.
    void SetUp() override { content::register_scenes(world.runtime.registry); }
};

TEST_F(SceneTableTest, TheSplashComesFirstAndTheMainMenuSecondThenTheMenusAndLevels) {
    // The order is part of the contract: a scene's position is its build index, and the next test
    // loads Splash as 0 and expects Newmenu at 1.
    const auto& entries = world.runtime.registry.entries();
    std::vector<std::string> order;
    for (const auto& e : entries) order.push_back(e.name);
    const std::vector<std::string> first = {"Splash", "Newmenu", "LevelSelection", "AnimalSelection", "GunSelection",
                                            "CampaignSelection", "Level1", "Level2", "Level3", "Level4",
                                            "Level5", "Level6", "Level8", "Level9"};
    // Must stop the test here if it fails, because the range built next would run past the end of
    // a shorter table.
    ASSERT_GE(order.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(first.size())), first);
    // These must be registered, but their position is left open.
    for (std::string_view name : {"Levels", "mainmenu", "Menu", "Game", "TestRange"})
        EXPECT_NE(world.runtime.registry.find(name), nullptr) << name;
}

TEST_F(SceneTableTest, TheSplashKeepsTheScreenAwakeAndOpensTheMainMenuAfterASecond) {
    ASSERT_TRUE(world.runtime.load_scene_now(0));
    EXPECT_EQ(world.runtime.platform().screen_sleep_timeout(), -1);
    // 0.9 seconds is still short of the one-second wait; the further 0.2 makes 1.1 and passes it.
    world.run_for(0.9f);
    EXPECT_EQ(world.scene().name(), "Splash");
    world.run_for(0.2f);
    EXPECT_EQ(world.scene().name(), "Newmenu");
    EXPECT_EQ(world.scene().build_index(), 1);
}

TEST_F(SceneTableTest, ALoadOfASceneTheBuildLacksIsLoggedAndChangesNothing) {
    ASSERT_TRUE(world.runtime.load_scene_now("TestRange"));
    world.step();
    // Counted after a step, so that the comparison below starts from a scene that has run.
    const std::size_t objects = world.scene().object_count();
    world.runtime.load_scene("Level7");
    world.runtime.load_scene(99);
    EXPECT_FALSE(world.runtime.load_pending());
    // A requested load is carried out during a step, so one wrongly accepted above would change
    // the scene only now.
    world.step();
    EXPECT_EQ(world.scene().name(), "TestRange");
    EXPECT_EQ(world.scene().object_count(), objects);
    EXPECT_TRUE(world.runtime.log.contains("\"Level7\""));
    EXPECT_TRUE(world.runtime.log.contains("99"));
}

TEST(Variables, EveryProcessWideVariableIsRegisteredUnderItsName) {
    engine::Variables variables;
    content::register_variables(variables);
    using V = engine::Variables::Value;
    // Pairs each name with the alternative its value must hold. Taking the index from a sample
    // value, such as V(0) for int, keeps the list right if the alternatives are reordered.
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"GUI_Controller.hint", V(std::string()).index()},   {"GUI_Controller.time_Limit", V(0).index()},
        {"GUI_Controller.gameover", V(false).index()},       {"GUI_Controller.pause", V(false).index()},
        {"GUI_Controller.resume", V(false).index()},         {"GUI_Controller.timerstop", V(false).index()},
        {"GUI_Controller.missionsuccess", V(false).index()}, {"GUI_Controller.missionfailed", V(false).index()},
        {"GUI_Controller.adstatus", V(false).index()},       {"DragonCounter.totalanimals", V(0).index()},
        {"DragonCounter.killedanimals", V(0).index()},       {"DragonCounter.headshoots", V(0).index()},
        {"DragonCounter.bodyshoots", V(0).index()},          {"PlayerHealth.playerhealth", V(0.0f).index()},
        {"Coins.earning", V(0).index()},                     {"Hit_Body.name", V(std::string()).index()},
        {"FPSInputController.firestatus", V(false).index()}, {"FPSInputController.firecount", V(0).index()},
        {"FPSInputController.movingTime", V(0.0f).index()},  {"LoadingImage.loadingstart", V(false).index()},
    };
    for (const auto& [name, type] : expected) {
        const auto* p = variables.find(name);
        // Asserted because the type check dereferences p.
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(engine::Variables::read(*p).index(), type) << name;
    }
}

TEST_F(WorldTest, TheLoadingPictureShowsOnceAskedForAndStaysUntilTheNextScene) {
    // The flag is static and outlives a scene, so a stale true must not show the picture at once;
    // building the scene with the component clears it.
    game::LoadingImage::loadingstart = true;  // left over from the last scene
    engine::ScreenPicture* picture = nullptr;
    world.build([&](engine::Scene& s) {
        engine::SceneObject& o = s.create("Loading");
        picture = &o.add_component<engine::ScreenPicture>();
        picture->rect = {0, 0, 100, 100};
        picture->texture = std::make_shared<engine::Texture>(engine::Texture{"loading", 1, 1, {0, 0, 0, 255}});
        o.add_component<game::LoadingImage>();
    });
    EXPECT_FALSE(game::LoadingImage::loadingstart);
    world.step(3);
    EXPECT_EQ(world.drawn("loading"), nullptr);
    game::LoadingImage::loadingstart = true;  // a texture button on its way out
    world.step();
    EXPECT_NE(world.drawn("loading"), nullptr);
    // The flag only starts the showing. Clearing it must not hide the picture, which stays up
    // while the old scene lasts.
    game::LoadingImage::loadingstart = false;
    world.step();
    EXPECT_NE(world.drawn("loading"), nullptr) << "never hidden again";
}

TEST_F(WorldTest, TheMenuNotificationHandlerAnswersItsOperationsByName) {
    // PlayGame loads the scene Levels, which must be registered for the load to be accepted.
    content::register_scenes(world.runtime.registry);
    game::OnMenuNotify* notify = nullptr;
    world.build([&](engine::Scene& s) { notify = &s.create("Notify").add_component<game::OnMenuNotify>(); }, "Notices");
    world.step();
    for (const char* control : {"onMusicClick", "onSoundClick", "playAnimSound"})
        EXPECT_TRUE(notify->object().send_message(control)) << control;
    EXPECT_FALSE(world.runtime.load_pending());
    EXPECT_FALSE(world.runtime.platform().quit_requested());
    // The result tells whether the message was answered, so an unknown name gives false.
    EXPECT_FALSE(notify->object().send_message("Jump"));

    // Stands for a paused game. The scale returns to 1 within the message itself, while the scene
    // changes only at the next step.
    world.runtime.time.time_scale = 0;
    EXPECT_TRUE(notify->object().send_message("PlayGame"));
    EXPECT_EQ(world.runtime.time.time_scale, 1);
    EXPECT_TRUE(world.runtime.log.contains("PlayGame"));
    world.step();
    EXPECT_EQ(world.scene().name(), "Levels");
}

TEST_F(WorldTest, TheMenuNotificationHandlerQuitsOnTheBackKey) {
    world.build([](engine::Scene& s) { s.create("Notify").add_component<game::OnMenuNotify>(); });
    world.step();
    // Another key goes first, to show that quitting depends on Escape and not on just any key
    // press.
    world.key(engine::Key::Space);
    world.step();
    EXPECT_FALSE(world.runtime.platform().quit_requested());
    world.key(engine::Key::Escape);
    world.step();
    EXPECT_TRUE(world.runtime.platform().quit_requested());
}

TEST_F(WorldTest, BackgroundMusicFollowsTheMusicSwitch) {
    const auto clip = [](const char* name, int samples) {
        // At 1000 samples a second, 500 samples last 0.5 seconds and 100 last 0.1.
        return std::make_shared<engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(samples), 0.1f), 1000);
    };
    engine::AudioSource* source = nullptr;
    world.build([&](engine::Scene& s) {
        engine::SceneObject& o = s.create("Music");
        source = &o.add_component<engine::AudioSource>();
        source->clip = clip("theme", 500);  // half a second
        o.add_component<game::bgmusic>().bgmusicaud = clip("intro", 100);
    });
    auto& plays = engine::AudioSystem::of(world.runtime).play_log();
    // Returns the clips started since the previous call and moves the mark, so each check sees
    // only new plays.
    const auto played = [&plays] {
        std::vector<std::string> names;
        for (const auto& r : plays.since_mark()) names.push_back(r.clip);
        plays.mark();
        return names;
    };
    engine::SettingsStore& store = world.runtime.store();

    world.step(5);
    EXPECT_TRUE(played().empty()) << "Music 0 changes nothing";
    store.set(game::keys::Music, 1);
    world.step();
    // Both start in the same step, the component's own clip first and the source's clip after it.
    EXPECT_EQ(played(), (std::vector<std::string>{"intro", "theme"}));
    world.step(10);
    EXPECT_TRUE(played().empty()) << "restarted while playing";
    // 0.6 seconds outlasts the theme's 0.5, so the music has ended and both clips start again.
    world.run_for(0.6f);
    EXPECT_EQ(played(), (std::vector<std::string>{"intro", "theme"})) << "started again after its end";
    store.set(game::keys::Music, 2);
    world.step();
    EXPECT_FALSE(source->is_playing());
    store.set(game::keys::Music, 3);
    world.step(5);
    // Covers all steps since the last call, so neither 2 nor 3 may have started a clip.
    EXPECT_TRUE(played().empty());
    store.set(game::keys::Music, 1);
    world.step();
    EXPECT_TRUE(source->is_playing());
}

}  // namespace
