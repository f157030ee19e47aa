// The rifle: the fire-rate edge, the bolt cycle by the "Gun" key, reload
// arithmetic, the scope's steps and its per-frame approach, re-equipping.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "tests/game/player/player_fixture.hpp"

namespace {

using game::Gun;
using test_support::PlayerTest;

// ---- fire rate

struct FireGap {
    const char* name;
    float since_last;  // seconds after the last shot
    // Strictly more than the fire rate is needed, so a gap equal to it is false.
    bool fires;
    friend void PrintTo(const FireGap& c, std::ostream* os) { *os << c.name; }
};

class FireRateTest : public PlayerTest, public ::testing::WithParamInterface<FireGap> {};

TEST_P(FireRateTest, AShotNeedsMoreThanFireRateSinceTheLast) {
    const FireGap& c = GetParam();
    // Semi-automatic, so nothing but the fire rate stands between two shots.
    build_bare_rifle([](Gun& g) {
        g.SemiAuto = true;
        g.FireRate = 0.25f;  // exact in binary, so the edge is exact too
    });
    Gun& g = gun();
    g.timefire = 9.75f;
    // The clock is set by hand and no frame runs, so the gap is exact: 9.75 + 0.25 is 10. Floats
    // just above 10 lie a little under 1e-6 apart, so the last case is about the smallest gap that
    // still counts as more.
    world.runtime.time.time = g.timefire + c.since_last;
    g.Shoot();
    EXPECT_EQ(bullets_spawned(), c.fires ? 1 : 0);
    // A refused shot must not stamp the time, or holding the trigger down would keep putting off
    // the next shot.
    EXPECT_EQ(g.timefire, c.fires ? now() : 9.75f);
}

INSTANTIATE_TEST_SUITE_P(Gaps, FireRateTest,
                         ::testing::Values(FireGap{"TenthOfASecond", 0.1f, false},
                                           FireGap{"ExactlyFireRate", 0.25f, false},
                                           FireGap{"JustPastFireRate", 0.25f + 1e-6f, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- the bolt cycle

struct BoltCase {
    int gun_key;
    // Rounds one bolt cycle puts in the chamber for one unit of the clip.
    int shots_per_bolt;
};

// The helpers are used in turn: fire_and_recover for each round in the chamber, then cycle_bolt
// once the chamber is empty. Called with rounds left, cycle_bolt would fail, since the rifle goes
// straight back to ready.
class BoltCycleTest : public PlayerTest, public ::testing::WithParamInterface<BoltCase> {
protected:
    // Fires one shot and steps through the recovery; returns how long it lasted, seconds.
    float fire_and_recover() {
        Gun& g = gun();
        // Counted before and after, so bullets of earlier shots do not matter.
        const int before = bullets_spawned();
        g.Shoot();
        EXPECT_EQ(bullets_spawned(), before + 1) << "the rifle refused a shot when ready";
        // The state changes inside Shoot itself, before any frame has run.
        EXPECT_EQ(g.gunState, Gun::recovering);
        const float fired = now();
        EXPECT_TRUE(step_until([&] { return g.gunState != Gun::recovering; }));
        return now() - fired;
    }
    // Steps through the bolt cycle that follows an empty chamber.
    void cycle_bolt() {
        Gun& g = gun();
        // Leaving recovery and starting the bolt happen on separate frames.
        world.step();
        ASSERT_EQ(g.gunState, Gun::cycling_bolt);
        ASSERT_TRUE(step_until([&] { return g.gunState == Gun::ready; }));
    }
};

TEST_P(BoltCycleTest, EachShotRecoversAndEachBoltChambersTheKeysShots) {
    const BoltCase c = GetParam();
    // Stored before the rifle is built, so the rifle never sees another value.
    store().set(game::keys::Gun, c.gun_key);
    build_bare_rifle([](Gun& g) { g.Clip = 5; });
    Gun& g = gun();
    world.run_for(0.25f);  // past the fire rate from the clock's start

    // The first chamber holds one round; its shot empties it and the bolt draws on the clip.
    const float recovery = fire_and_recover();
    EXPECT_GE(recovery, g.CooldownTime);
    // Time moves in whole frames, so the recovery may overrun by the frame that ends it, with one
    // more for rounding.
    EXPECT_LT(recovery, g.CooldownTime + 2 * world.frame_time);
    cycle_bolt();
    // With key 7 the chamber now holds ten rounds, while the clip went down by just one, from 5 to
    // 4.
    EXPECT_EQ(g.AmmoIn, c.shots_per_bolt);
    EXPECT_EQ(g.Clip, 4);

    // A full chamber fires that many shots, each followed by the whole recovery, for one unit
    // of the clip.
    for (int shot = 1; shot <= c.shots_per_bolt; ++shot) {
        EXPECT_GE(fire_and_recover(), g.CooldownTime) << "shot " << shot;
        // The last shot empties the chamber and leads to the bolt instead, which is checked after
        // the loop.
        if (shot < c.shots_per_bolt) {
            world.step();
            EXPECT_EQ(g.gunState, Gun::ready) << "a bolt cycle after shot " << shot;
        }
    }
    cycle_bolt();
    EXPECT_EQ(g.Clip, 3);
    EXPECT_EQ(g.AmmoIn, c.shots_per_bolt);
}

INSTANTIATE_TEST_SUITE_P(GunKeys, BoltCycleTest, ::testing::Values(BoltCase{1, 1}, BoltCase{7, 10}),
                         [](const auto& param_info) { return "Gun" + std::to_string(param_info.param.gun_key); });

TEST_F(PlayerTest, AReloadAskedForWhileRecoveringIsIgnored) {
    build_bare_rifle();
    world.run_for(0.25f);
    gun().Shoot();
    // No frame runs between the shot and this call, so the rifle is certain to be recovering.
    gun().Reload();
    EXPECT_EQ(gun().gunState, Gun::recovering);
}

TEST_F(PlayerTest, ABoltClipShorterThanAFewFramesStillEndsItsCycle) {
    // 0.05 s: the clip runs from under 0.9 to its end within one frame's advance.
    build_bare_rifle([](Gun& g) {
        g.object().get_component<engine::Animation>()->add_clip({"Bolt", 0.05f, engine::WrapMode::once, {}});
    });
    Gun& g = gun();
    world.run_for(0.25f);
    g.Shoot();
    ASSERT_TRUE(step_until([&] { return g.gunState == Gun::cycling_bolt; }));
    // With this limit a bolt that kept restarting fails the test instead of being waited for.
    EXPECT_TRUE(step_until([&] { return g.gunState == Gun::ready; }, 1)) << "the bolt started over and over";
    EXPECT_EQ(g.AmmoIn, 1);
}

TEST_F(PlayerTest, AShotLeavesTheMiddleOfTheViewAlongTheLineOfSight) {
    build_bare_rifle();
    world.run_for(0.25f);
    // Turned off the axes, so a bullet sent along a fixed world direction would be caught.
    look().set_look(30, 10);
    gun().Shoot();
    // Looked up before any frame runs, while the bullet is still where it was spawned.
    const engine::SceneObject* bullet = world.scene().find("Bullet");
    ASSERT_NE(bullet, nullptr);
    const engine::Transform& eye = view().transform();
    const glm::vec3 from_eye = bullet->transform().position() - eye.position();
    // The cross product with a unit vector has the length of the distance from the line; the dot
    // product below is the distance along it.
    EXPECT_NEAR(glm::length(glm::cross(from_eye, eye.forward())), 0, 1e-4f) << "on the line of sight";
    EXPECT_NEAR(glm::dot(from_eye, eye.forward()), view().near_plane, 1e-4f);
    EXPECT_NEAR(glm::dot(bullet->transform().forward(), eye.forward()), 1, 1e-5f);
}

TEST_F(PlayerTest, AScopeOfTwoStepsZoomsToItsLastOne) {
    build_bare_rifle([](Gun& g) { g.ZoomFOVLists = {40, 20}; });
    Gun& g = gun();
    g.SetActive(true);  // step 2, which the list lacks
    g.Zoom();
    // The view closes in by a fraction of the gap per frame and never quite lands, so it gets time
    // to come within the tolerance.
    world.run_for(2);
    EXPECT_NEAR(view().field_of_view, 20, 0.01f);
}

// ---- reloading

struct ReloadCase {
    const char* name;
    bool infinity;
    int reserve;
    // Read when the reload ends, before the bolt takes a round from the new clip.
    int clip_after, reserve_after;
    bool reloads_again;  // when the refilled magazine runs empty too
    friend void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }
};

class ReloadTest : public PlayerTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, AnEmptyMagazineIsReplacedFromTheReserve) {
    const ReloadCase& c = GetParam();
    build_bare_rifle([&c](Gun& g) {
        g.InfinityAmmo = c.infinity;
        g.ClipSize = 30;
        g.AmmoPack = c.reserve;
        // Set while the rifle is being built, so it starts out asking for a reload before its
        // first frame.
        g.Clip = g.AmmoIn = 0;  // chamber and magazine empty
    });
    Gun& g = gun();
    EXPECT_EQ(g.gunState, Gun::reload_requested);
    // Raised by hand so that the reload has something to lower.
    g.Zooming = true;
    world.step();
    ASSERT_EQ(g.gunState, Gun::reloading);
    EXPECT_FALSE(g.Zooming) << "the scope comes down for a reload";
    ASSERT_TRUE(step_until([&] { return g.gunState == Gun::ready; }));
    EXPECT_EQ(g.Clip, c.clip_after);
    EXPECT_EQ(g.AmmoPack, c.reserve_after);

    // The bolt chambers a round from the new magazine; the rest of it is spent, then that round.
    ASSERT_TRUE(step_until([&] { return g.gunState == Gun::ready && g.AmmoIn >= 1; }));
    // Stands in for firing off the rest of the clip; only the chambered round is left to shoot.
    g.Clip = 0;
    world.run_for(g.FireRate);
    g.Shoot();
    ASSERT_TRUE(step_until([&] { return g.gunState != Gun::recovering; }));
    // Enough frames for the reload to be asked for and, with ammunition in reserve, begun.
    world.step(2);
    EXPECT_EQ(g.gunState, c.reloads_again ? Gun::reloading : Gun::reload_requested);
    // Twice the reload time, so a rifle that can reload is done asking, while one that cannot must
    // still be waiting.
    world.run_for(2 * reload_seconds);
    EXPECT_EQ(g.gunState == Gun::reload_requested, !c.reloads_again) << "an empty reserve holds the rifle for good";
}

// With room for 30, a reserve of 20 goes in whole and leaves nothing for a second reload; 50 fills
// the clip and leaves 20; infinite ammunition fills it and leaves the reserve of 20 untouched.
INSTANTIATE_TEST_SUITE_P(
    Reserves, ReloadTest,
    ::testing::Values(ReloadCase{"ReserveShortOfAMagazine", false, 20, 20, 0, false},
                      ReloadCase{"ReserveOfMoreThanAMagazine", false, 50, 30, 20, true},
                      ReloadCase{"InfiniteAmmoLeavesTheReserve", true, 20, 30, 20, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- the scope

struct ZoomStepCase {
    const char* name;
    bool equipped;
    int from, plus, to;
    friend void PrintTo(const ZoomStepCase& c, std::ostream* os) { *os << c.name; }
};

class ZoomDeltaTest : public PlayerTest, public ::testing::WithParamInterface<ZoomStepCase> {};

TEST_P(ZoomDeltaTest, StepsStayWithinTheList) {
    const ZoomStepCase& c = GetParam();
    build_bare_rifle();
    Gun& g = gun();
    // Set directly, since SetActive would also reset the zoom step and move the model.
    g.Active = c.equipped;
    g.IndexZoom = c.from;
    g.ZoomDelta(c.plus);
    EXPECT_EQ(g.IndexZoom, c.to);
}

// The list's last step is 4, so 4 + 1 stays 4, and 0 - 1 stays 0. A delta of zero counts as a step
// out, from 2 to 1.
INSTANTIATE_TEST_SUITE_P(Bounds, ZoomDeltaTest,
                         ::testing::Values(ZoomStepCase{"InFromTheMiddle", true, 2, 1, 3},
                                           ZoomStepCase{"NothingPastTheLastStep", true, 4, 1, 4},
                                           ZoomStepCase{"ZeroStepsOut", true, 2, 0, 1},
                                           ZoomStepCase{"NothingBelowStepZero", true, 0, -1, 0},
                                           ZoomStepCase{"UnequippedStaysPut", false, 2, 1, 2}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

class ZoomApproachTest : public PlayerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ZoomApproachTest, ViewAndSensitivityMoveATenthOfTheGapPerFrameAtAnyFrameRate) {
    // Set before the rifle is built, so every frame of the test has this length.
    world.frame_time = GetParam();
    build_bare_rifle([](Gun& g) { g.MouseSensitive = 2; });
    Gun& g = gun();
    const float hip = g.fovTemp;
    ASSERT_EQ(view().field_of_view, hip);
    g.Zooming = true;
    g.IndexZoom = 3;  // 20 degrees
    for (int n = 1; n <= 5; ++n) {
        world.step();
        // Each frame keeps nine tenths of the gap. From a hip view of 60, for example, the first
        // frame gives 56 and the second 52.4, whatever the frame time.
        EXPECT_NEAR(view().field_of_view, 20 + (hip - 20) * std::pow(0.9f, static_cast<float>(n)), 1e-3f) << n;
    }
    // Comes to 0.64. It uses the 20 degrees of the chosen step, not the current view, which is
    // still on its way there after five frames.
    const float zoomed_sensitivity = 2 * 0.016f * 20;
    EXPECT_FLOAT_EQ(g.MouseSensitiveZoom, zoomed_sensitivity);
    EXPECT_FLOAT_EQ(look().sensitivityXMult, zoomed_sensitivity);
    EXPECT_FLOAT_EQ(look().sensitivityYMult, zoomed_sensitivity);
    EXPECT_TRUE(look().Noise);

    g.Zooming = false;
    const float zoomed = view().field_of_view;
    world.step(2);
    // Two frames leave 0.9 x 0.9 = 0.81 of the gap back to the hip view, while the sensitivity
    // below has already returned in full.
    EXPECT_NEAR(view().field_of_view, hip + (zoomed - hip) * 0.81f, 1e-3f);
    EXPECT_FLOAT_EQ(look().sensitivityXMult, 2);
    EXPECT_FALSE(look().Noise);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ZoomApproachTest, ::testing::Values(1.0f / 60, 1.0f / 30),
                         [](const auto& param_info) {
                             // Rounded to a whole number because the inverse of a float frame time
                             // may not be exact, and a decimal point is not allowed in a test
                             // name.
                             return std::to_string(std::lround(1 / param_info.param)) + "fps";
                         });

TEST_F(PlayerTest, ReEquippingPutsTheScopeDownAtStepTwoAndRaisesTheModelFromBelow) {
    build_bare_rifle([](Gun& g) { g.Clip = 7; });
    Gun& g = gun();
    const glm::vec3 rest = g.positionTemp;
    world.run_for(1);
    g.Zooming = true;
    // Neither this step nor the state set next is what equipping would give, so it shows which is
    // reset and which carries over.
    g.IndexZoom = 4;
    g.gunState = Gun::recovering;

    g.SetActive(false);
    EXPECT_FALSE(g.object().active_self());
    g.SetActive(true);
    EXPECT_TRUE(g.object().active_self());
    EXPECT_FALSE(g.Zooming);
    EXPECT_EQ(g.IndexZoom, Gun::equipped_zoom_step);
    EXPECT_EQ(g.gunState, Gun::recovering) << "the cycle and the ammunition carry over";
    EXPECT_EQ(g.Clip, 7);
    // Checked before a frame runs, as the model starts to rise with the next one.
    EXPECT_NEAR(glm::distance(g.transform().local_position(), rest - glm::vec3(0, 1, 0)), 0, 1e-5f);

    world.run_for(2);
    // Comes to 0.015, more than the tolerance of 0.01, so the standing rifle is told apart from
    // one at its plain rest position.
    const glm::vec3 standing_lift{0, 0.05f * 0.3f, 0};
    EXPECT_NEAR(glm::distance(g.transform().local_position(), rest + standing_lift), 0, 0.01f);
}

struct PitchCase {
    float time_scale, pitch;
};

class SoundPitchTest : public PlayerTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(SoundPitchTest, TheRifleSoundsFollowSlowMotionDownToHalfSpeed) {
    // The source is added while the rifle is being built, so that the gun has it as its
    // audiosource when the test reads the pitch.
    build_bare_rifle([](Gun& g) { g.object().add_component<engine::AudioSource>(); });
    world.runtime.time.time_scale = GetParam().time_scale;
    world.step();
    EXPECT_FLOAT_EQ(gun().audiosource->pitch(), GetParam().pitch);
}

// The pitch equals the time scale down to 0.5 and stops there: 0.7 gives 0.7, but 0.2 gives 0.5.
INSTANTIATE_TEST_SUITE_P(TimeScales, SoundPitchTest,
                         ::testing::Values(PitchCase{1, 1}, PitchCase{0.7f, 0.7f}, PitchCase{0.2f, 0.5f}));

}  // namespace
