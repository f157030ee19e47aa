// The bullet's flight: the rifle's power from the "Gun" key, the action
// camera's ray lengths, homing on the detected target, the push it gives, and
// when it shows.
#include <optional>

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "game/state/progress_keys.hpp"
#include "tests/game/ballistics/shot_fixture.hpp"

namespace {

using test_support::ahead;
using test_support::muzzle;
using test_support::Recorder;
using test_support::ShotTest;

// A row gives the rifle, an optional preset and a target's distance, then what the bullet should
// hold after its first frame: whether it found the target, its speed setting and its push.
struct PowerCase {
    const char* name;
    int gun;                               // the "Gun" key; 0 when never set
    std::optional<float> preset_first_ray; // the action camera's preset, when there is one
    float target_distance;
    bool detected;
    float force_shoot;
    int hit_force;
    friend void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }
};

class RiflePower : public ShotTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(RiflePower, TheGunKeySetsThePowerAndThePresetTheLookAhead) {
    const PowerCase& c = GetParam();
    // A row with gun 0 leaves the key unset, so it tests a missing key and not a stored zero. The
    // key has to be in the store before the shot is fired.
    if (c.gun != 0) world.runtime.store().set(game::keys::Gun, c.gun);
    range([&](engine::Scene& s) {
        target(s, "FarStag", c.target_distance);
        if (c.preset_first_ray) action_camera(s).FirstRaylength = *c.preset_first_ray;
    });
    game::AS_Bullet& bullet = fire();
    world.step();
    // One frame is enough: detection happens with the shot, by a long look-ahead ray, well before
    // the bullet could cover such a distance.
    EXPECT_EQ(bullet.targetcount, c.detected ? 1 : 0);
    EXPECT_EQ(bullet.targetLookat.get() != nullptr, c.detected);
    EXPECT_EQ(bullet.ForceShoot, c.force_shoot);
    EXPECT_EQ(bullet.HitForce, c.hit_force);
}

// Rifle 1 is tried 10 units either side of its reach: 990 is seen and 1010 is not. A preset of 800
// replaces rifle 3's own 1400, so a target at 1000 goes unseen, yet the power stays 500 and 300. A
// key of 9 matches no rifle and acts like no key.
INSTANTIATE_TEST_SUITE_P(
    Rifles, RiflePower,
    ::testing::Values(PowerCase{"NoKeyKeepsTheTemplate", 0, std::nullopt, 1990, true, 1500, 3000},
                      PowerCase{"Rifle1SeesTo1000", 1, std::nullopt, 990, true, 300, 200},
                      PowerCase{"Rifle1NotTo1010", 1, std::nullopt, 1010, false, 300, 200},
                      PowerCase{"Rifle3SeesTo1400", 3, std::nullopt, 1390, true, 500, 300},
                      PowerCase{"Rifle3WithAPresetOf800", 3, 800.0f, 1000, false, 500, 300},
                      PowerCase{"Rifle3WithAPresetOf800Near", 3, 800.0f, 790, true, 500, 300},
                      PowerCase{"Rifle7SeesTo2500", 7, std::nullopt, 2490, true, 2000, 650},
                      PowerCase{"AKeyOutOfRangeKeepsTheTemplate", 9, std::nullopt, 1990, true, 1500, 3000}),
    test_support::case_name);

struct HomingCase {
    const char* name;
    bool locked;
    bool hits;
    friend void PrintTo(const HomingCase& c, std::ostream* os) { *os << c.name; }
};

class Homing : public ShotTest, public ::testing::WithParamInterface<HomingCase> {};

TEST_P(Homing, ALockedBulletFollowsItsTargetAtTheSameSpeed) {
    const HomingCase& c = GetParam();
    Recorder* stag = nullptr;
    range([&](engine::Scene& s) { stag = &target(s, "Stag", 120); });
    // The lock is set as the bullet is set up, before its first frame. It is the one difference
    // between the two rows.
    game::AS_Bullet& bullet = fire(muzzle, ahead, [&](game::AS_Bullet& b) { b.TargetLocked = c.locked; });
    world.step();  // the shot: the stag is found on the line of fire
    // Both rows must find the stag first, otherwise the free bullet's miss would say nothing about
    // homing.
    ASSERT_EQ(bullet.targetcount, 1);
    stag->transform().translate({3, 0, 0});  // it steps aside
    // At 600 units a second a frame covers 10 units, so after four frames in all the bullet is
    // still far short of the stag at 120 and its speed is read in mid-flight.
    world.step(3);
    const float speed = glm::length(bullet.object().get_component<engine::RigidBody>()->velocity());
    // Steering may turn the velocity but must not change its length.
    EXPECT_NEAR(speed, 600, 1);
    ASSERT_TRUE(fly_out());
    EXPECT_EQ(stag->hits.size(), c.hits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Steering, Homing,
                         ::testing::Values(HomingCase{"Locked", true, true}, HomingCase{"Free", false, false}),
                         test_support::case_name);

TEST_F(ShotTest, WhatIsHitIsPushedAlongTheShot) {
    engine::RigidBody* crate = nullptr;
    range([&](engine::Scene& s) {
        engine::SceneObject& o = board(s, "Crate", 30);
        crate = &o.add_component<engine::RigidBody>();
        // Without gravity, whatever velocity the crate has comes from the bullet's push.
        crate->set_use_gravity(false);
    });
    fire();
    ASSERT_TRUE(fly_out());
    world.step(2);
    const glm::vec3 v = crate->velocity();
    EXPECT_GT(v.z, 10);
    // The length equals z only if x and y are practically nothing, so the push goes straight along
    // the shot.
    EXPECT_NEAR(glm::length(v), v.z, 1e-3f);
    EXPECT_NEAR(glm::length(crate->angular_velocity()), 0, 1e-3f);  // struck square in the middle
}

struct ShowCase {
    const char* name;
    bool main_camera;
    friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }
};

class Showing : public ShotTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(Showing, TheBulletShowsOnlyOnceClearOfTheMainCamera) {
    const ShowCase& c = GetParam();
    range([&](engine::Scene& s) {
        // Without a main camera there is no distance to measure, and the bullet is expected to
        // stay hidden throughout its flight.
        if (!c.main_camera) return;
        engine::SceneObject& eye = s.create("Main Camera");
        eye.tag = "MainCamera";
        // The camera stands exactly at the muzzle, so the distance from the muzzle measured below
        // is also the distance from the camera.
        eye.transform().set_position(muzzle);
        eye.add_component<engine::Camera>();
    });
    game::AS_Bullet& bullet = fire();
    auto* renderer = bullet.object().get_component<engine::MeshRenderer>();
    for (int frame = 0; frame < 6; ++frame) {
        world.step();
        const bool clear = glm::distance(bullet.transform().position(), muzzle) > game::AS_Bullet::show_distance;
        EXPECT_EQ(renderer->enabled(), c.main_camera && clear) << "frame " << frame;
    }
    // The frames above must have crossed the show distance. Otherwise a bullet that stayed hidden
    // would pass the row with a camera too.
    EXPECT_TRUE(glm::distance(bullet.transform().position(), muzzle) > game::AS_Bullet::show_distance);
}

INSTANTIATE_TEST_SUITE_P(Eyes, Showing,
                         ::testing::Values(ShowCase{"WithAMainCamera", true}, ShowCase{"WithoutOne", false}),
                         test_support::case_name);

}  // namespace
