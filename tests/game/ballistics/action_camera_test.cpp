// The action camera: which preset a bullet gets, the eased time scale and the
// fixed step that follows it, the camera swap and its restore, the ground rule
// of the placements, and what each preset makes of the bullet's calls.
#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/world/camera.hpp"
#include "content/scenes/scene_table.hpp"
#include "game/ballistics/action_presets.hpp"
#include "game/ballistics/how_to.hpp"
#include "tests/game/ballistics/shot_fixture.hpp"

namespace {

using test_support::ahead;
using test_support::muzzle;
using test_support::ShotTest;

// A scene with a player's camera (with ears), the action camera with the four presets, a
// target 30 units ahead facing back toward the shot, and a bullet at the muzzle.
class ActionCameraTest : public ShotTest {
protected:
    // These point into the scene that build makes and are null until it has run. They own nothing:
    // the objects belong to the scene.
    game::AS_ActionCamera* camera = nullptr;
    engine::Camera* player = nullptr;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* bullet = nullptr;
    test_support::Recorder* hiter = nullptr;
    game::HowTo* how_to = nullptr;

    // Call this first in a test, since the pointers above, and the helpers below that use them,
    // need the scene it makes.
    void build(bool with_terrain = false) {
        range([&](engine::Scene& s) {
            if (with_terrain) slope(s);
            engine::SceneObject& eye = s.create("FPSCamera");
            player = &eye.add_component<engine::Camera>();
            eye.add_component<engine::AudioListener>();
            engine::SceneObject& o = s.create("ActionCamera");
            // The action camera's lens and ears start switched off. That is the state the swap
            // test expects to find again once an action has ended.
            o.add_component<engine::Camera>().set_enabled(false);
            o.add_component<engine::AudioListener>().set_enabled(false);
            camera = &o.add_component<game::AS_ActionCamera>();
            // The order matters, because preset() and the PresetCase rows pick by index: 0 follows
            // the bullet, 1 is the fast hit, 2 the slow hit, 3 the slow detection.
            camera->ActionPresets = {o.add_component<game::AP_BulletFollowPreset>(), o.add_component<game::AP_FastHit>(),
                                     o.add_component<game::AP_HitSlowPreset>(), o.add_component<game::AP_SlowHitPreset>()};
            how_to = &o.add_component<game::HowTo>();
            target = &box(s, "Stag", muzzle + ahead * 30.0f);
            // Half a turn about y points the target's forward back at the muzzle, so a camera
            // placed 5 units along it stands 25 units ahead of the muzzle, between shooter and
            // target.
            target->transform().set_euler_angles({0, 180, 0});
            hiter = &target->add_component<test_support::Recorder>();
            bullet = &s.create("Bullet");
            bullet->transform().set_position(muzzle);
        });
        // One frame runs before the test begins, so that the components have started by the time
        // their methods are called directly.
        world.step();
    }
    // Gets a preset ready by hand, Initialize before Shoot, because the bullet here is a bare
    // object that no rifle fires. The index is not checked and must lie within ActionPresets.
    game::AS_ActionPreset& preset(int index) {
        game::AS_ActionPreset& p = *camera->ActionPresets[static_cast<std::size_t>(index)];
        p.Initialize();
        p.Shoot(*bullet);
        return p;
    }
    engine::Camera& own() { return *camera->object().get_component<engine::Camera>(); }
    engine::Time& time() { return world.runtime.time; }
};

// The list is cut to three so that index 2 is the last valid one and 5 lies beyond the end. An
// index in range must give the same preset at each of the twenty calls.
TEST_F(ActionCameraTest, APresetIndexInRangeIsAlwaysTakenAndOnePastTheEndMeansRandom) {
    build();
    camera->ActionPresets.resize(3);
    camera->PresetIndex = 2;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(camera->GetPresets(), camera->ActionPresets[2].get());
    camera->PresetIndex = 5;
    // A set of the distinct presets drawn. With even draws from three, the chance that a given one
    // is absent from all fifty is (2/3)^50, under two in a billion, so the test does not fail by
    // bad luck.
    std::set<game::AS_ActionPreset*> seen;
    for (int i = 0; i < 50; ++i) seen.insert(camera->GetPresets());
    EXPECT_EQ(seen.size(), 3u);
    camera->ActionPresets.clear();
    // An empty list has nothing to pick at random, and the answer is null, so a caller has to be
    // ready for that.
    EXPECT_EQ(camera->GetPresets(), nullptr);
}

TEST_F(ActionCameraTest, TheFKeyStepsThroughThePresetsAndBackToRandomOncePerFrame) {
    build();
    // The index each press should leave, with the name shown for it. After 3 comes -1, the random
    // choice, and not 4; the sixth press repeats the first to show that the cycle closes.
    const std::vector<std::pair<int, std::string>> steps = {
        {0, "Preset 0"}, {1, "Preset 1"}, {2, "Preset 2"}, {3, "Preset 3"}, {-1, "Random Presets"}, {0, "Preset 0"}};
    EXPECT_EQ(how_to->presetname, "Random Presets");
    for (const auto& [index, name] : steps) {
        world.key(engine::Key::F);
        world.step();
        EXPECT_EQ(camera->PresetIndex, index);
        EXPECT_EQ(how_to->presetname, name);
    }
}

TEST_F(ActionCameraTest, TimeEasesTowardItsTargetAndTheFixedStepFollows) {
    build();
    const float step = game::AS_ActionCamera::initialFixedTimeStep;
    // With a step of zero the comparison further down would hold for any time scale, so the test
    // stops here in that case.
    ASSERT_GT(step, 0);
    camera->Slowmotion(0.3f, 0.5f);
    world.step();
    // The scale starts at 1 and has 0.7 to go to reach 0.3. One frame covers a sixth of that, ten
    // times the frame's 1/60 s: 1 - 0.7 / 6 = 0.8833.
    EXPECT_NEAR(time().time_scale, 0.8833f, 1e-3f) << "one frame at 60 frames a second";
    EXPECT_NEAR(time().fixed_delta_time, step * time().time_scale, 1e-6f);
    // The run is counted in real time. At a scale of 0.3, half a second of game time takes about
    // 1.7 real seconds, so three leave over a second for easing back to 1.
    world.run_for(3);
    EXPECT_FLOAT_EQ(time().time_scale, 1) << "0.5 s of game time later the target is back at 1";
}

TEST_F(ActionCameraTest, APauseStaysAPauseAndPhysicsWaitsWithoutAStep) {
    build();
    engine::SceneObject& falling = world.scene().create("Falling");
    falling.transform().set_position({0, 50, 50});
    falling.add_component<engine::SphereCollider>();
    falling.add_component<engine::RigidBody>();
    // A slow motion comes first so that the camera has a target to ease the time scale toward. The
    // pause that follows must not be eased away.
    camera->Slowmotion(0.01f, 0.05f);
    world.step(5);
    time().time_scale = 0;  // the HUD's pause
    const glm::vec3 before = falling.transform().position();
    world.run_for(2);
    // Both are compared exactly. The fixed step is the initial step times the scale, so a pause
    // makes it 0, and the physics loop has to cope with a step of no length without moving the
    // body.
    EXPECT_EQ(time().time_scale, 0);
    EXPECT_EQ(time().fixed_delta_time, 0);
    EXPECT_EQ(falling.transform().position(), before);
    time().time_scale = 1;  // resume
    world.run_for(3);
    EXPECT_FLOAT_EQ(time().time_scale, 1);
    // The body falls again after the pause, which also shows that it stood still because of the
    // pause and not because it could not move.
    EXPECT_LT(falling.transform().position().y, before.y);
}

TEST_F(ActionCameraTest, NeitherASpikeNorABrokenTargetPutsTheTimeScaleOutOfBounds) {
    build();
    camera->Slowmotion(0.1f, 10);
    // At a sixth of the way per 1/60 s, a third of a second would be 10/3 of the way: from 1
    // toward 0.1 that gives 1 - 0.9 x 10/3 = -2. The easing therefore has to stop at its target.
    world.frame_time = 5;  // clamped by the engine to a third of a second
    world.step();
    EXPECT_GE(time().time_scale, 0.1f) << "never past its target";
    EXPECT_LE(time().time_scale, 1);
    camera->timeScaleTarget = std::numeric_limits<float>::quiet_NaN();
    world.frame_time = 1.0f / 60;
    const float before = time().time_scale;
    world.step();
    // Comparing for equality also catches a NaN that got through, because NaN equals nothing, not
    // even itself.
    EXPECT_EQ(time().time_scale, before);
    EXPECT_TRUE(std::isfinite(time().fixed_delta_time));
}

TEST_F(ActionCameraTest, TheSwapKeepsEveryOtherCameraOffUntilTheActionEndsThenRestoresThem) {
    build();
    engine::AudioListener& ears = *player->object().get_component<engine::AudioListener>();
    camera->ActionBullet(1);
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(ears.enabled());
    EXPECT_TRUE(own().enabled());
    EXPECT_TRUE(camera->object().get_component<engine::AudioListener>()->enabled());
    // The swap is not done once and forgotten: while the action lasts, a camera that comes back on
    // is switched off again by the next frame.
    player->set_enabled(true);  // something switches it back on
    world.step();
    EXPECT_FALSE(player->enabled());
    // The earlier states must not be recorded a second time here. The player's camera is off by
    // now, so a fresh record would remember it as off and it would stay off after the action.
    camera->ActionBullet(1);  // a second action only restarts the timers
    world.run_for(1.1f);
    EXPECT_FALSE(camera->InAction);
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(ears.enabled());
    EXPECT_FALSE(own().enabled()) << "the action camera goes back to how it was before the action";
}

TEST_F(ActionCameraTest, ACameraAddedDuringTheActionLeavesEveryCameraAsItIs) {
    build();
    camera->ActionBullet(0.5f);
    // Changes the scene's cameras between the swap and the restore, so that what was recorded at
    // the swap no longer covers them all.
    world.scene().create("Late").add_component<engine::Camera>();
    world.run_for(0.6f);
    EXPECT_FALSE(camera->InAction);
    // Still off, although the action is over: with a camera added in between, the player's view is
    // not switched back on.
    EXPECT_FALSE(player->enabled());
}

TEST_F(ActionCameraTest, ADetectedTargetThatIsMissedEndsTheCinematicAtOnce) {
    build();
    game::AS_ActionPreset& p = preset(0);
    // Only the first detection is reported, with no hit after it, so the end of the bullet that
    // follows counts as a miss.
    p.FirstDetected(*target, *bullet, *hiter);
    ASSERT_TRUE(camera->InAction);
    EXPECT_FLOAT_EQ(camera->timeScaleTarget, 0.3f);
    p.OnBulletDestroy();
    // No frame has run since the bullet ended, so it is OnBulletDestroy itself that closes the
    // action, resets the time target and restores the cameras, not a timer.
    EXPECT_FALSE(camera->InAction);
    EXPECT_FALSE(camera->ObjectFollowing);
    EXPECT_FLOAT_EQ(camera->timeScaleTarget, 1);
    EXPECT_TRUE(player->enabled());
}

TEST_F(ActionCameraTest, TheGroundLiftsAPlacementOnlyWhereItIsHigher) {
    build(true);  // ground height z / 2
    game::AS_ActionPreset& p = preset(1);
    // At z 20 the ground is 10 high. A y of 1 lies below that and becomes 10 + 1 = 11, while 15 is
    // above it and stays. x and z are kept in both cases.
    EXPECT_EQ(p.TerrainFloor({0, 1, 20}), glm::vec3(0, 11, 20)) << "under ground: 1 unit above it";
    EXPECT_EQ(p.TerrainFloor({0, 15, 20}), glm::vec3(0, 15, 20)) << "above ground: unchanged";
}

TEST_F(ActionCameraTest, WithoutTerrainPlacementsStayAndTheLogSaysSo) {
    build();
    // Counted beforehand, so that the last line is known to be new and not left over from the
    // build. The ASSERT below also keeps back() from being called on an empty log.
    const std::size_t lines = world.runtime.log.lines().size();
    EXPECT_EQ(preset(1).TerrainFloor({0, -5, 20}), glm::vec3(0, -5, 20));
    ASSERT_GT(world.runtime.log.lines().size(), lines);
    EXPECT_EQ(world.runtime.log.lines().back(), "No Terrain");
}

// What a preset makes of a run of the bullet's calls.
enum class Call { first, detected, hited };
// Where the camera stands after the calls, with the bullet still at the muzzle. beside_target is 5
// units along the target's forward from the target, from_bullet the same offset from the bullet,
// on_bullet the bullet's own position.
enum class Where { unmoved, beside_target, from_bullet, on_bullet };
// One row is a run of calls on one preset and the camera state it should leave. No frame passes
// between the calls and the checks, so the timers are read before they count down.
struct PresetCase {
    const char* name;
    int preset;
    std::vector<Call> calls;
    float action;           // TimeDuration after the calls
    float slow, slow_for;   // timeScaleTarget and SlowTimeDuration (1 and 2: untouched)
    bool follows_bullet;    // ObjectFollowing is the bullet
    bool looks_at_target;   // ObjectTarget is the target (else the bullet)
    Where where;
    // GoogleTest finds this through argument-dependent lookup and prints the row's name in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }
};

class Presets : public ActionCameraTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, EachCallPlaysItsMove) {
    const PresetCase& c = GetParam();
    build();
    game::AS_ActionPreset& p = preset(c.preset);
    // Taken after preset(), so a move made by Initialize or Shoot would not count as the work of
    // the calls below.
    const glm::vec3 start = camera->transform().position();
    for (Call call : c.calls) {
        if (call == Call::first) p.FirstDetected(*target, *bullet, *hiter);
        if (call == Call::detected) p.TargetDetected(*target, *bullet, *hiter);
        if (call == Call::hited) p.TargetHited(*target, *bullet, *hiter);
    }
    EXPECT_TRUE(camera->InAction);
    EXPECT_FLOAT_EQ(camera->TimeDuration, c.action);
    EXPECT_FLOAT_EQ(camera->timeScaleTarget, c.slow);
    EXPECT_FLOAT_EQ(camera->SlowTimeDuration, c.slow_for);
    EXPECT_EQ(camera->ObjectFollowing.get(), c.follows_bullet ? bullet : nullptr);
    EXPECT_EQ(camera->ObjectTarget.get(), c.looks_at_target ? target : bullet);
    // The root is the target in every row, even where the camera still looks at the bullet.
    EXPECT_EQ(camera->ObjectTargetRoot.get(), target);
    const glm::vec3 at = camera->transform().position();
    const glm::vec3 forward = target->transform().forward();
    switch (c.where) {
        case Where::unmoved: EXPECT_EQ(at, start); break;
        // The target looks back along the shot, so this spot is 25 units ahead of the muzzle,
        // while the next case is 5 units behind it.
        case Where::beside_target: EXPECT_NEAR(glm::distance(at, target->transform().position() + 5.0f * forward), 0, 1e-4f); break;
        case Where::from_bullet: EXPECT_NEAR(glm::distance(at, muzzle + 5.0f * forward), 0, 1e-4f); break;
        case Where::on_bullet: EXPECT_NEAR(glm::distance(at, muzzle), 0, 1e-4f); break;
    }
}

using enum Call;
// Later calls overwrite what earlier ones set, so a row shows the last call's values. Preset 2
// shows that history counts too: a hit after a detection leaves the camera beside the target,
// while a hit with none before it places the camera from the bullet.
INSTANTIATE_TEST_SUITE_P(
    Moves, Presets,
    ::testing::Values(
        PresetCase{"FollowRidesTheBullet", 0, {first}, 1, 0.3f, 0.5f, true, false, Where::on_bullet},
        PresetCase{"FollowLockedCutsToTheTarget", 0, {first, detected}, 2, 0.3f, 0.2f, true, true, Where::on_bullet},
        PresetCase{"FollowLockedHitLetsGo", 0, {first, detected, hited}, 0.2f, 0.1f, 0.2f, false, true, Where::on_bullet},
        PresetCase{"FollowUnlockedDetectsBeside", 0, {detected}, 2, 0.1f, 0.05f, false, true, Where::beside_target},
        PresetCase{"FollowUnlockedHitFromTheBullet", 0, {hited}, 1.2f, 0.01f, 0.034f, false, true, Where::from_bullet},
        PresetCase{"FastHitBesideNoSlowMotion", 1, {first, detected, hited}, 1, 1, 2, false, true, Where::beside_target},
        PresetCase{"HitSlowDetectsBeside", 2, {first, detected}, 1, 0.1f, 0.05f, false, true, Where::beside_target},
        PresetCase{"HitSlowHitInAction", 2, {detected, hited}, 1.2f, 0.01f, 0.034f, false, true, Where::beside_target},
        PresetCase{"HitSlowHitUnseenFromTheBullet", 2, {hited}, 1.2f, 0.01f, 0.034f, false, true, Where::from_bullet},
        PresetCase{"SlowHitDetectsSlowForASecond", 3, {detected}, 1, 0.1f, 1, false, true, Where::beside_target},
        PresetCase{"SlowHitLockedHitStays", 3, {detected, hited}, 1, 0.1f, 0.05f, false, true, Where::beside_target},
        PresetCase{"SlowHitUnseenFromTheBullet", 3, {hited}, 1.5f, 0.01f, 0.05f, false, true, Where::from_bullet}),
    test_support::case_name);

TEST_F(ActionCameraTest, AtPhysicsStepsTheCameraClosesOnWhatItFollowsAndTurnsToItsTarget) {
    build();
    game::AS_ActionPreset& p = preset(0);
    p.FirstDetected(*target, *bullet, *hiter);
    p.TargetDetected(*target, *bullet, *hiter);  // now looking at the target
    // Moves the bullet by hand, so the camera has 10 units to make up through its own following.
    bullet->transform().set_position(muzzle + ahead * 10.0f);
    world.run_for(0.5f);
    // The camera aims for the bullet plus both offsets, not for the bullet itself. It closes in
    // gradually, so the check allows half a unit.
    const glm::vec3 goal = bullet->transform().position() + camera->PositionOffset + camera->PositionFollowOffset;
    EXPECT_LT(glm::distance(camera->transform().position(), goal), 0.5f);
    const glm::vec3 facing = glm::normalize(target->transform().position() - camera->transform().position());
    // Both vectors have length 1, so the product is the cosine of the angle between them: above
    // 0.99 means within about 8 degrees.
    EXPECT_GT(glm::dot(camera->transform().forward(), facing), 0.99f);
}

}  // namespace

namespace {

// Every hunting ground, campaign grounds included, and the practice range show shots the same way.
class EveryLevel : public test_support::WorldTest, public ::testing::WithParamInterface<const char*> {};

// Loads the real scenes from the scene table instead of a built one, so a level that lacks the
// camera, one of its presets or the cycler fails under its own name.
TEST_P(EveryLevel, HasTheActionCameraWithItsFourPresetsAndTheCyclerOffUntilAShot) {
    content::register_scenes(world.runtime.registry);
    ASSERT_TRUE(world.runtime.load_scene_now(GetParam()));
    world.step();
    game::AS_ActionCamera* camera = game::AS_ActionCamera::find(world.scene());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->ActionPresets.size(), 4u);
    // The list holds handles, so the right size is not enough: each one must also refer to a
    // preset.
    for (const auto& preset : camera->ActionPresets) EXPECT_TRUE(preset);
    EXPECT_NE(camera->object().get_component<game::HowTo>(), nullptr);
    const engine::Camera* lens = camera->object().get_component<engine::Camera>();
    EXPECT_FALSE(lens->enabled());
    // A second camera in the scene must not be picked as the main one while it is switched off.
    EXPECT_NE(engine::Camera::main(world.scene()), lens) << "the player's view is the main camera until a shot";
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryLevel,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level8",
                                           "Level9", "Game"));

}  // namespace
