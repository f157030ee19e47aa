// The game's player rig as scenes get it: the seven rifles of the shop in shop
// order with scopes that reach the shop's magnification, the rifle the "Gun"
// key names equipped alone, the cameras, and the fire button inside its frame.
#include <cmath>

#include <gtest/gtest.h>

#include "content/prefabs/bullet.hpp"
#include "engine/gui/screen_picture.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "game/player/fps_input_controller.hpp"
#include "tests/game/player/player_fixture.hpp"

namespace {

using test_support::PlayerTest;

// The "Zoom" the shop shows for rifles 1..7.
constexpr float shop_magnification[] = {2, 4, 6, 6, 8, 10, 12};

// Magnification is the ratio of the tangents of the half angles, not of the angles themselves:
// from a 60 degree view, twofold needs about 32.2 degrees, not 30.
float magnification(float hip_degrees, float degrees) {
    return std::tan(glm::radians(hip_degrees) / 2) / std::tan(glm::radians(degrees) / 2);
}

TEST_F(PlayerTest, TheRigCarriesTheShopsRiflesInOrderWithScopesReachingTheirMagnification) {
    build_rig();
    const auto& guns = handler().Guns;
    // A wrong count has to stop the test, because the loop also uses i to index
    // shop_magnification, which has seven entries.
    ASSERT_EQ(guns.size(), 7u);
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const game::Gun& g = *guns[i];
        SCOPED_TRACE(g.object().name);
        EXPECT_EQ(g.object().name, "Gun" + std::to_string(i + 1));
        // The lines below read the first and last steps, so an empty list must stop here.
        // TouchTest finds a fresh rifle 1 at IndexZoom 2, which takes three steps to be valid.
        ASSERT_GE(g.ZoomFOVLists.size(), 3u);
        for (std::size_t s = 1; s < g.ZoomFOVLists.size(); ++s) EXPECT_LT(g.ZoomFOVLists[s], g.ZoomFOVLists[s - 1]);
        EXPECT_LT(g.ZoomFOVLists.front(), g.fovTemp) << "every step magnifies";
        EXPECT_NEAR(magnification(g.fovTemp, g.ZoomFOVLists.back()), shop_magnification[i], 1e-3f);
        const auto* animation = g.object().get_component<engine::Animation>();
        ASSERT_NE(animation, nullptr);
        for (const char* clip : {"Idle", "Shoot", "Bolt", "Reload"}) EXPECT_TRUE(animation->has_clip(clip)) << clip;
        EXPECT_TRUE(g.SoundGunFire && g.SoundBoltStart && g.SoundBoltEnd && g.SoundReloadStart && g.SoundReloadEnd);
        EXPECT_TRUE(g.ShellSpawn && g.NormalCamera && g.CrosshairImg && g.CrosshairZoom);
    }
}

class EquipTest : public PlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(EquipTest, TheGunKeyEquipsItsRifleAloneAndAnyOtherValueNone) {
    const int key = GetParam();
    // The key has to be stored before build_rig, which starts the scene and with it the choice of
    // rifle; SetUp has already put 1 there.
    store().set(game::keys::Gun, key);
    build_rig();
    const bool valid = key >= 1 && key <= 7;
    // Keys count from 1 and Guns from 0, so key 4 must give Guns[3]. The keys 0 and 8 lie just
    // outside the range on either side and must give null.
    EXPECT_EQ(handler().CurrentGun.get(), valid ? handler().Guns[static_cast<std::size_t>(key - 1)].get() : nullptr);
    for (std::size_t i = 0; i < handler().Guns.size(); ++i) {
        const game::Gun& g = *handler().Guns[i];
        const bool equipped = valid && static_cast<int>(i) == key - 1;
        EXPECT_EQ(g.Active, equipped) << g.object().name;
        EXPECT_EQ(g.object().active_self(), equipped) << g.object().name;
    }
    EXPECT_EQ(world.drawn("CrosshairImg") != nullptr, valid);
}

INSTANTIATE_TEST_SUITE_P(GunKeys, EquipTest, ::testing::Values(1, 4, 7, 0, 8),
                         [](const auto& param_info) { return "Gun" + std::to_string(param_info.param); });

TEST_F(PlayerTest, TheViewCameraIsTheMainOneAndOnlyTheWeaponViewDrawsTheRifles) {
    build_rig();
    engine::Camera* main = engine::Camera::main(world.scene());
    ASSERT_EQ(main, &view());
    const engine::Camera& weapon = *look().GunView;
    // The weapon camera has the greater depth, so it draws after the main one, and it clears only
    // the depth buffer. The world's picture therefore stays, and the rifle is painted over it even
    // where a wall is nearer.
    EXPECT_EQ(weapon.clear_mode, engine::ClearMode::depth_only);
    EXPECT_GT(weapon.depth, main->depth);
    std::vector<engine::MeshRenderer*> rifle_parts;
    handler().CurrentGun->object().get_components_in_children(rifle_parts);
    // An empty list would let the loop below pass without checking a single part.
    ASSERT_FALSE(rifle_parts.empty());
    for (const engine::MeshRenderer* part : rifle_parts) {
        EXPECT_TRUE(part->visible_to(weapon)) << part->object().name;
        EXPECT_FALSE(part->visible_to(*main)) << part->object().name;
    }
    EXPECT_EQ(look().object().tag, "Player") << "shots pass through the player";
}

TEST_F(PlayerTest, TheScopeSwitchesTheWeaponViewOffAndDrawsTheOverlayOverTheScreen) {
    build_rig();
    game::Gun& g = *handler().CurrentGun;
    g.Zoom();
    world.step();
    EXPECT_FALSE(look().GunView->enabled());
    const engine::DrawCommand* overlay = world.drawn("CrosshairZoom");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->rect, (engine::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(world.drawn("CrosshairImg"), nullptr);
    // The two pointers are compared as places in one frame's list of draw commands, where a later
    // command covers an earlier one. A missing button gives null and fails the check as well.
    EXPECT_GT(world.drawn("zoomButton"), overlay) << "the controls draw over the scope";
    g.Zoom();
    world.step();
    EXPECT_TRUE(look().GunView->enabled());
    EXPECT_NE(world.drawn("CrosshairImg"), nullptr);
}

TEST_F(PlayerTest, TheBoltThrowsTheCaseOutToTheRightWhereItComesToRestNearby) {
    world.build([](engine::Scene& scene) {
        add_ground(scene);
        // This scene uses the real bullet and case templates, because build_rig only counts
        // bullets and leaves the case template empty.
        content::add_player_rig(scene, {0, 1, 0}, {content::bullet_template(), content::spent_case_template()});
    });
    world.run_for(0.5f);
    handler().Shoot();
    // The case comes with the bolt, some time after the shot, so the test waits up to 3 seconds of
    // game time for it. The 0.3 seconds below then count from its appearance.
    ASSERT_TRUE(step_until([&] { return world.scene().find("Shell") != nullptr; }, 3));
    const engine::SceneObject& shell = *world.scene().find("Shell");
    world.run_for(0.3f);
    EXPECT_GT(shell.transform().position().x, 0.3f) << "out to the right of the rifle";
    world.run_for(2);
    const glm::vec3 rest = shell.transform().position();
    EXPECT_LT(rest.y, 0.1f) << "on the ground";
    // The rig was placed at x 0 and z 0, so the length of the case's ground coordinates is its
    // distance from the player.
    EXPECT_LT(glm::length(glm::vec2(rest.x, rest.z)), 5) << "near the player";
}

class FireButtonTest : public PlayerTest, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(FireButtonTest, TheFireButtonFillsTheFrameDrawnAroundItOnAnyScreen) {
    world.runtime.screen_size = GetParam();
    build_rig();
    const engine::SceneObject* object = world.scene().find("btn_GUITexture");
    ASSERT_NE(object, nullptr);
    const auto* picture = object->get_component<engine::ScreenPicture>();
    ASSERT_EQ(picture, look().object().get_component<game::FPSInputController>()->btn_GUITexture.get());
    const engine::DrawCommand* frame = world.drawn("shootstyle");
    ASSERT_NE(frame, nullptr);
    const engine::Rect& p = picture->rect;  // origin lower left
    EXPECT_NEAR(p.x, frame->rect.x, 0.01f);
    // The picture counts y up from the bottom of the screen, the draw command down from the top.
    // On a screen 768 high, a picture at y 50 and 100 high has its top at 768 - 50 - 100 = 618.
    EXPECT_NEAR(GetParam().y - p.y - p.height, frame->rect.y, 0.01f);
    EXPECT_NEAR(p.width, frame->rect.width, 0.01f);
    EXPECT_NEAR(p.height, frame->rect.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, FireButtonTest, ::testing::Values(glm::vec2(1024, 768), glm::vec2(1920, 1080)),
                         [](const auto& param_info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names. The cast to int gives "1024x768", where the float itself
                             // would print with a decimal point.
                             return std::to_string(static_cast<int>(param_info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(param_info.param.y));
                         });

}  // namespace
