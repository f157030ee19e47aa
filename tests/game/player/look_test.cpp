// The look controller: recoil decay, breath and aim noise, the yaw and pitch
// limits, the move input's length rule, the camera impulse; and the
// stand-alone look's second read of its drag.
#include <cmath>

#include <gtest/gtest.h>

#include "game/player/cameramove_new.hpp"
#include "game/player/mouse_looking.hpp"
#include "tests/game/player/player_fixture.hpp"

namespace {

using test_support::PlayerTest;

// The pitch of the rig's line of sight, degrees (positive up).
float sight_pitch(const game::FPSController& look) {
    // The forward vector has length one, so its y is the sine of the pitch; asin is unambiguous
    // within ±90 degrees, which covers the ±60 the look allows.
    return glm::degrees(std::asin(look.transform().forward().y));
}

// With no drag, the kick alone tilts the view, so the sight's pitch must equal stunY in the same
// frame. A kick of 10 falls to 9.5 after one step and to about 5.99 after ten.
TEST_F(PlayerTest, AKickRaisesTheAimAndLosesFivePercentOfItEachFrame) {
    build_look();
    game::FPSController& l = look();
    l.Stun(10);
    world.step();
    EXPECT_FLOAT_EQ(l.stunY, 9.5f) << "the decay runs before the rotation is built";
    EXPECT_NEAR(sight_pitch(l), 9.5f, 1e-3f);
    world.step(9);
    EXPECT_NEAR(l.stunY, 10 * std::pow(0.95f, 10.0f), 1e-4f);
    EXPECT_NEAR(sight_pitch(l), l.stunY, 1e-3f);
}

// Each frame closes a tenth of the gap to the value given to Holdbreath. From 1 towards 0, ten
// frames leave 0.349 and forty leave 0.015; ten frames back towards 1 shrink the gap of 0.985 to
// 0.344, so the factor reads 0.656.
TEST_F(PlayerTest, HoldingBreathFadesTheNoiseFactorATenthPerFrameAndBack) {
    build_look();
    game::FPSController& l = look();
    l.Holdbreath(0);
    world.step(10);
    EXPECT_NEAR(l.breathHolderVal, std::pow(0.9f, 10.0f), 1e-4f);
    world.step(30);
    EXPECT_NEAR(l.breathHolderVal, std::pow(0.9f, 40.0f), 1e-4f);
    l.Holdbreath(1);
    world.step(10);
    EXPECT_NEAR(l.breathHolderVal, 1 - (1 - std::pow(0.9f, 40.0f)) * std::pow(0.9f, 10.0f), 1e-4f);
}

TEST_F(PlayerTest, AimNoiseDriftsAHundredthOfTheGapAndStopsAtOnceWithoutTheScope) {
    build_look();
    game::FPSController& l = look();
    l.Noise = true;
    // Its target is at most 0.1 × 10 / 5 = 0.2 degrees away, so a frame moves it 0.002 at most.
    float previous = 0;
    for (int frame = 0; frame < 30; ++frame) {
        world.step();
        EXPECT_LE(std::abs(l.noisedeltaX - previous), 0.2f / 100 + 1e-6f);
        previous = l.noisedeltaX;
    }
    // Without this check a noise that never moved would pass the loop above, since a change of
    // zero is under its limit.
    EXPECT_NE(l.noisedeltaX, 0);
    l.Noise = false;
    world.step();
    EXPECT_EQ(l.noisedeltaX, 0);
    EXPECT_EQ(l.noisedeltaY, 0);
}

// The look starts level at start_yaw and must end at yaw and pitch. Drag counts y downwards, so a
// negative y raises the aim.
struct LimitCase {
    const char* name;
    float start_yaw;
    glm::vec2 drag;  // pixels per frame, held
    int frames;
    float yaw, pitch;
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class LookLimitTest : public PlayerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LookLimitTest, PitchStopsAtTheLimitsAndAWholeTurnOfYawStartsOver) {
    const LimitCase& c = GetParam();
    build_look();
    game::FPSController& l = look();
    l.rotationXtemp = c.start_yaw;
    l.mouseDirection = c.drag;  // 15 degrees per second per pixel: 24 pixels turn 6 degrees a frame
    world.step(c.frames);
    // A yaw that reaches a whole turn restarts at 0 and drops the excess: 355 + 6 = 361 gives 0,
    // not 1, and the next frame goes on to 6. Pitch is clamped instead: 60 pixels turn 15 degrees
    // a frame, so five frames ask for 75 and get 60.
    EXPECT_NEAR(l.rotationX, c.yaw, 1e-3f);
    EXPECT_NEAR(l.rotationY, c.pitch, 1e-3f);
    EXPECT_NEAR(sight_pitch(l), c.pitch, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LookLimitTest,
    ::testing::Values(LimitCase{"PitchUpStopsAt60", 0, {0, -60}, 5, 0, 60},
                      LimitCase{"PitchDownStopsAtMinus60", 0, {0, 60}, 5, 0, -60},
                      LimitCase{"YawReaching360IsZero", 355, {24, 0}, 1, 0, 0},
                      LimitCase{"YawGoesOnFromZero", 355, {24, 0}, 2, 6, 0},
                      LimitCase{"YawReachingMinus360IsZero", -355, {-24, 0}, 1, 0, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct MoveCase {
    const char* name;
    float yaw;
    glm::vec3 input, motor_input;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class MoveTest : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

// An input longer than 1 counts as length 1 and keeps its direction: {3, 0, 4} has length 5 and
// arrives as {0.6, 0, 0.8}, while a length of 0.5 arrives as 0.25. Zero has no direction to keep;
// a division by its length would give NaN, which the distance check rejects.
TEST_P(MoveTest, TheMotorGetsTheSquareOfTheLengthUpToOneInTheRigsAxes) {
    const MoveCase& c = GetParam();
    build_look();
    game::FPSController& l = look();
    l.set_look(c.yaw, 0);
    l.Move(c.input);
    EXPECT_EQ(l.direction, c.input);
    EXPECT_NEAR(glm::distance(l.motor->input_move_direction, c.motor_input), 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, MoveTest,
                         ::testing::Values(MoveCase{"LongIsUnit", 0, {0, 0, 2}, {0, 0, 1}},
                                           MoveCase{"HalfIsAQuarter", 0, {0, 0, 0.5f}, {0, 0, 0.25f}},
                                           MoveCase{"DiagonalKeepsItsDirection", 0, {3, 0, 4}, {0.6f, 0, 0.8f}},
                                           MoveCase{"ZeroStaysZero", 0, {0, 0, 0}, {0, 0, 0}},
                                           MoveCase{"TurnedRigTurnsTheInput", 90, {0, 0, 0.5f}, {0.25f, 0, 0}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PlayerTest, ACameraImpulseEasesOutByThreeStepLengthsPerPhysicsStep) {
    // The easing runs per physics step, so ten frames make exactly ten easing steps only when both
    // have the same length.
    world.frame_time = world.runtime.time.fixed_delta_time;  // one physics step per frame
    build_look();
    game::FPSController& l = look();
    l.CameraForceRotation({0, 0, 20});
    const float dt = world.runtime.time.fixed_delta_time;
    world.step(10);
    // Each step keeps 1 - 3 * dt of the offset. Were dt 0.02, that would be 0.94, and ten steps
    // would bring 20 down to about 10.8.
    EXPECT_NEAR(l.localCameraRotationOffset.z, 20 * std::pow(1 - 3 * dt, 10.0f), 1e-3f);
    EXPECT_GT(engine::quat_to_euler(l.FPSCamera->transform().local_rotation()).z, 1) << "the camera's roll trails it";
}

TEST_F(PlayerTest, WithoutACharacterMotorTheLookStillTurns) {
    world.build([](engine::Scene& scene) {
        // The rig is put together by hand because add_look attaches a CharacterMotor. Move and
        // Boost below must cope without one, while two frames of 24 pixels still turn 2 × 6
        // degrees.
        engine::SceneObject& rig = scene.create("Rig");
        rig.add_component<game::FPSController>().mouseDirection = {24, 0};
    });
    world.step(2);
    game::FPSController& l = look();
    EXPECT_NEAR(l.rotationX, 12, 1e-3f);
    l.Move({0, 0, 1});
    l.Boost(2);
    EXPECT_EQ(l.player_speed(), 0);
}

TEST_F(PlayerTest, TheStandAloneLookTurnsItsPitchByTheSecondHalvedReadOfTheDrag) {
    world.build([](engine::Scene& scene) { scene.create("Looker").add_component<game::MouseLooking>(); });
    world.step();
    auto& looker = *world.scene().find_component<game::MouseLooking>();
    world.touch_down(1, {800, 400});  // right half
    world.step();
    world.touch_move(1, {840, 440});  // 40 pixels right and down
    world.step();
    const float per_pixel = looker.sensitivityX * world.frame_time;
    // Yaw takes the first read of the drag, 40 pixels. Pitch takes a second read in the same
    // frame, already halved to 20, and is negative because dragging down lowers the view. Both
    // scale with sensitivityX.
    EXPECT_NEAR(looker.rotationX, 40 * per_pixel, 1e-4f);
    EXPECT_NEAR(looker.rotationY, -20 * per_pixel, 1e-4f);
}

TEST_F(PlayerTest, TheMenuCameraCirclesItsTargetAndHoldsStillOnceTheTargetIsGone) {
    world.build([](engine::Scene& scene) {
        engine::SceneObject& stag = scene.create("stag");
        stag.transform().set_position({5, 0, 5});
        scene.create("Camera").add_component<game::Cameramove_New>().targetobject = stag;
    });
    world.step(300);  // a quarter turn
    const engine::Transform& camera = world.scene().find("Camera")->transform();
    EXPECT_NEAR(glm::distance(camera.position(), glm::vec3(5, 0, 5)), 6, 1e-3f);
    EXPECT_NEAR(engine::quat_to_euler(camera.rotation()).x, 42, 1e-3f);
    world.scene().destroy(*world.scene().find("stag"));
    // The position is copied once the target is gone and before the next frame, so even one
    // frame's drift along the circle would show.
    const glm::vec3 held = camera.position();
    world.step(10);
    EXPECT_EQ(camera.position(), held);
}

}  // namespace
