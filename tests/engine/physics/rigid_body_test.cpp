// Rigid bodies: gravity, force against impulse, kinematic bodies, bodies added at
// run time, and steps that must not happen.
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/physics/physics_scene.hpp"

namespace {

using namespace physics_test;

// A 2 kg ball in empty space, gravity off unless a test turns it on.
class BodyTest : public PhysicsTest {
protected:
    // The ball starts at the world origin with nothing around it, so any movement comes from what
    // a test does to it. Tests keep only the body pointer and reach the object through its
    // transform.
    void SetUp() override {
        world.build([this](engine::Scene& s) {
            engine::SceneObject& ball = s.create("Ball");
            ball.add_component<engine::SphereCollider>();
            body = &ball.add_component<engine::RigidBody>();
            body->set_mass(2);
            body->set_use_gravity(false);
        });
    }
    glm::vec3 position() const { return body->transform().position(); }
    engine::RigidBody* body = nullptr;
};

TEST_F(BodyTest, GravityAcceleratesTheBodyAndMovesItsObject) {
    body->set_use_gravity(true);
    world.step(50);  // one second
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-2f);
    // With 50 steps of 0.02 s, semi-implicit steps fall 9.81 * 0.0004 * 1275, about 5.00 units,
    // against the exact 4.905. The tolerance of 0.15 leaves room for that difference.
    EXPECT_NEAR(position().y, -0.5f * 9.81f, 0.15f);  // semi-implicit steps fall a little further
    body->set_use_gravity(false);
    // Switching gravity off stops the acceleration, not the motion, so the speed reached must be
    // kept over the next steps.
    const glm::vec3 v = body->velocity();
    world.step(10);
    EXPECT_NEAR(body->velocity().y, v.y, 1e-4f);
}

TEST_F(BodyTest, AForceActsOverOneStepAndAnImpulseAtOnce) {
    struct Case {
        engine::ForceMode mode;
        float before_step, after_step;  // velocity along x, units per second
    };
    const float dt = step_time();
    // The ball weighs 2 kg. A force of 10 over one step of 0.02 s adds 10 * 0.02 / 2 = 0.1 units
    // per second, while an impulse of 10 adds 10 / 2 = 5 whatever the step length.
    const Case cases[] = {
        {engine::ForceMode::force, 0.0f, 10.0f * dt / 2.0f},
        {engine::ForceMode::impulse, 10.0f / 2.0f, 10.0f / 2.0f},
    };
    for (const Case& c : cases) {
        // Both cases share one body, so the speed left by the first must be cleared before the
        // second.
        body->set_velocity({0, 0, 0});
        body->add_force({10, 0, 0}, c.mode);
        // Read before any step: a force is still waiting at this point, while an impulse already
        // shows in the velocity.
        EXPECT_NEAR(body->velocity().x, c.before_step, 1e-5f);
        world.step();
        EXPECT_NEAR(body->velocity().x, c.after_step, 1e-5f);
        world.step(3);  // a force given once is spent after its step
        EXPECT_NEAR(body->velocity().x, c.after_step, 1e-5f);
    }
}

TEST_F(BodyTest, TorqueTurnsUnlessRotationIsFrozen) {
    // The impulse shows in the angular velocity without a step. This first half proves that the
    // torque does turn a free body, so the zero at the end means something.
    body->add_torque({0, 1, 0}, engine::ForceMode::impulse);
    EXPECT_GT(body->angular_velocity().y, 0.0f);
    // The spin is cleared before freezing, so whatever is measured later can only come from the
    // torques given afterwards.
    body->set_angular_velocity({0, 0, 0});
    body->set_freeze_rotation(true);
    world.step();
    // Both ways of turning are tried on the frozen body: an impulse that would act at once and a
    // torque that would act over the next step.
    body->add_torque({0, 1, 0}, engine::ForceMode::impulse);
    body->add_torque({0, 50, 0});
    world.step(5);
    EXPECT_NEAR(body->angular_velocity().y, 0.0f, 1e-6f);
}

TEST_F(BodyTest, AKinematicBodyFollowsItsTransformAndIgnoresForces) {
    body->set_use_gravity(true);
    body->set_kinematic(true);
    // On a dynamic body of 2 kg this impulse would give 500 units per second, so even one step
    // that applied it would be plain to see.
    body->add_force({0, 1000, 0}, engine::ForceMode::impulse);
    world.step(10);
    // The comparison is exact, because neither gravity nor the impulse may move a kinematic body
    // even slightly.
    EXPECT_EQ(position(), glm::vec3(0.0f));
    body->transform().set_position({3, 0, 0});
    world.step();
    EXPECT_EQ(position(), glm::vec3(3, 0, 0));
    // Rays see it where its transform put it, before any step.
    body->transform().set_position({0, 0, 8});
    const auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, body);
    // The ball's centre is at z 8 and its radius is 0.5, so its near side is at 7.5.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

TEST_F(BodyTest, AKinematicBodyPushesADynamicOne) {
    body->set_kinematic(true);
    engine::SceneObject& crate = box(world.scene(), "Crate", {2, 0, 0});
    // There is no floor in this scene, so the crate must not fall out of the ball's path.
    crate.add_component<engine::RigidBody>().set_use_gravity(false);
    // The ball travels 50 * 0.05 = 2.5 units. Its front meets the crate's near face at x 1.5 after
    // about 20 steps, and the rest of the way has to push the crate along.
    for (int i = 0; i < 50; ++i) {
        body->transform().translate({0.05f, 0, 0});
        world.step();
    }
    EXPECT_GT(crate.transform().position().x, 2.5f);
}

TEST_F(BodyTest, ADynamicBodyMovedByItsTransformStartsFromThere) {
    body->set_velocity({1, 0, 0});
    world.step();
    // The move also discards the distance covered by the first step, so the x checked below comes
    // from the second step alone.
    body->transform().set_position({0, 100, 0});
    world.step();
    EXPECT_NEAR(position().y, 100.0f, 1e-4f);
    EXPECT_NEAR(position().x, step_time(), 1e-4f);  // one step at the velocity it kept
}

TEST_F(BodyTest, TimeScaleZeroStepsNothing) {
    body->set_use_gravity(true);
    body->set_velocity({1, 0, 0});
    // Frames still run with a time scale of zero, but no physics step may come of them. The ball
    // has both a velocity and gravity, so a single step would move it.
    world.runtime.time.time_scale = 0;
    world.step(30);
    EXPECT_EQ(position(), glm::vec3(0.0f));
    // The world itself refuses a step of zero or less, whoever asks.
    physics().physics_step(world.scene(), 0.0f);
    physics().physics_step(world.scene(), -0.02f);
    physics().physics_step(world.scene(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(position(), glm::vec3(0.0f));
    world.runtime.time.time_scale = 1;
    // The velocity set before the pause must have survived it, since nothing sets the ball moving
    // again.
    world.step();
    EXPECT_GT(position().x, 0.0f);
}

TEST_F(BodyTest, ABadMassOrForceIsLoggedAndNothingBreaks) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float mass : {0.0f, -5.0f, nan}) {
        // The log is cleared for each mass, so every bad value must produce its own single line.
        world.runtime.log.clear();
        body->set_mass(mass);
        EXPECT_EQ(world.runtime.log.lines().size(), 1u) << mass;
        // Whatever was refused, the mass must stay above zero, because forces are divided by it.
        EXPECT_GT(body->mass(), 0.0f);
    }
    world.runtime.log.clear();
    body->add_force({nan, 0, 0});
    body->set_velocity({0, nan, 0});
    // One line for the bad force and one for the bad velocity.
    EXPECT_EQ(world.runtime.log.lines().size(), 2u);
    body->set_use_gravity(true);
    world.step(20);
    // A value that is not a number would spread from the velocity into the position within a step.
    // The check below adds that the body still falls, so the refused calls did not stop it either.
    EXPECT_TRUE(std::isfinite(position().y));
    EXPECT_LT(position().y, 0.0f);
}

TEST_F(PhysicsTest, ABodyAddedAtRunTimeTakesOverTheCollidersAndFallsToTheGround) {
    engine::SceneObject* bird = nullptr;
    world.build([&](engine::Scene& s) {
        flat_ground(s);
        bird = &box(s, "Duck", {0, 20, 0}, {0.6f, 0.4f, 1.0f});
    });
    world.step(10);
    EXPECT_EQ(bird->transform().position().y, 20.0f);  // a static collider stays put

    auto& body = bird->add_component<engine::RigidBody>();
    body.set_mass(5000);
    // The ray is cast before any step, so the change from static collider to body must be visible
    // at once.
    const auto hit = physics().raycast({0, 30, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, &body);  // one collider, now carried by the body
    // A static copy of the collider left behind would make this three hits.
    EXPECT_EQ(physics().raycast_all({0, 30, 0}, {0, -1, 0}, 100).size(), 2u);  // bird and ground

    world.run_for(4.0f);
    EXPECT_NEAR(bird->transform().position().y, 0.2f, 0.05f);  // resting on its 0.4 side
    // The ray starts at the bird's own centre. A ray does not hit a collider it starts inside, so
    // the first hit is the ground about 0.2 below.
    const auto below = physics().raycast_down(bird->transform().position());
    ASSERT_TRUE(below);
    EXPECT_TRUE(below->collider->is_terrain());
    EXPECT_LT(below->distance, 0.3f);

    // Grounded: made kinematic, it stays where it lies.
    body.set_kinematic(true);
    const glm::vec3 rest = bird->transform().position();
    world.step(20);
    // Exact equality: neither gravity nor contact with the ground may shift a kinematic body.
    EXPECT_EQ(bird->transform().position(), rest);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStatic) {
    engine::SceneObject* crate = nullptr;
    world.build([&](engine::Scene& s) {
        crate = &box(s, "Crate", {0, 5, 0});
        crate->add_component<engine::RigidBody>();
    });
    world.step(10);
    const float y = crate->transform().position().y;
    EXPECT_LT(y, 5.0f);
    // This destroys only the RigidBody component; the crate and its collider live on.
    world.scene().destroy(*crate->get_component<engine::RigidBody>());
    world.step(10);
    // The crate was falling when the body went, so an exact match shows that no speed was carried
    // over.
    EXPECT_EQ(crate->transform().position().y, y);
    const auto hit = physics().raycast({0, 20, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, nullptr);
    // The ray meets the top of the unit box, half a unit above its centre, at the height where the
    // fall stopped.
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, SwitchedOffCollidersAndBodiesLeaveTheSimulation) {
    engine::SceneObject *floor = nullptr, *crate = nullptr;
    world.build([&](engine::Scene& s) {
        floor = &box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        crate = &box(s, "Crate", {0, 2, 0});
        crate->add_component<engine::RigidBody>();
    });
    world.run_for(1.5f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);  // resting on the floor

    // A body switched off stays where it is and its collider turns static.
    auto& body = *crate->get_component<engine::RigidBody>();
    body.set_enabled(false);
    // The crate is put in mid-air, where a simulated body would fall during the next 20 steps.
    crate->transform().set_position({0, 3, 0});
    world.step(20);
    EXPECT_EQ(crate->transform().position().y, 3.0f);
    const auto hit = physics().raycast({0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, crate);
    EXPECT_EQ(hit->body, nullptr);

    // Back on, it falls and lands again; with the floor switched off it falls through, even
    // after lying still long enough to fall asleep.
    body.set_enabled(true);
    world.run_for(4.0f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    // Nothing touches the crate itself here, so losing the floor must be enough to wake it.
    floor->get_component<engine::BoxCollider>()->set_enabled(false);
    world.run_for(0.5f);
    // Half a second of free fall is about 1.2 units, which takes the centre from 0.5 to roughly
    // -0.7.
    EXPECT_LT(crate->transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, ASleepingBodyWakesWhenAStaticColliderMovesIntoIt) {
    engine::SceneObject *crate = nullptr, *wall = nullptr;
    world.build([&](engine::Scene& s) {
        box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        crate = &box(s, "Crate", {0, 0.5f, 0});
        crate->add_component<engine::RigidBody>();
        wall = &box(s, "Wall", {-3, 1, 0}, {1, 2, 4});
    });
    // The crate is left to rest long enough to fall asleep before the wall starts to move.
    world.run_for(4.0f);
    // The wall moves 3 units in all, taking its front face from x -2.5 to 0.5. It reaches the
    // crate's side at -0.5 after about 40 steps, and the last unit must push the crate ahead of
    // it.
    for (int i = 0; i < 60; ++i) {  // an animal walking into it at 3 units per second
        wall->transform().translate({0.05f, 0, 0});
        world.step();
    }
    EXPECT_GT(crate->transform().position().x, 0.5f);
}

// A kinematic body is static to the broad phase's filter, yet unlike a static collider it
// must still find the resting bodies it moves into.
TEST_F(PhysicsTest, AKinematicBodyWakesAndPushesASleepingOne) {
    engine::SceneObject *crate = nullptr, *pusher = nullptr;
    world.build([&](engine::Scene& s) {
        box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        crate = &box(s, "Crate", {0, 0.5f, 0});
        crate->add_component<engine::RigidBody>();
        pusher = &box(s, "Pusher", {-3, 1, 0}, {1, 2, 4});
        // The one difference from the test with the wall is this kinematic body; sizes, distances
        // and the number of steps are the same.
        pusher->add_component<engine::RigidBody>().set_kinematic(true);
    });
    world.run_for(4.0f);
    for (int i = 0; i < 60; ++i) {
        pusher->transform().translate({0.05f, 0, 0});
        world.step();
    }
    EXPECT_GT(crate->transform().position().x, 0.5f);
}

TEST_F(PhysicsTest, BouncinessOfBothMaterialsDecidesTheBounce) {
    struct Case {
        float bounciness;
        bool bounces;
    };
    for (const Case c : {Case{0.0f, false}, Case{0.9f, true}}) {
        engine::SceneObject* ball = nullptr;
        // Each case builds its own scene, so the ball from the first cannot affect the second.
        world.build(
            [&](engine::Scene& s) {
                // Floor and ball share this one material, so both sides of the contact have the
                // same bounciness.
                const auto surface = std::make_shared<engine::PhysicsMaterial>(engine::PhysicsMaterial{"Rubber", 0.5f, c.bounciness});
                box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20}).get_component<engine::Collider>()->set_material(surface);
                ball = &s.create("Ball");
                ball->transform().set_position({0, 3, 0});
                ball->add_component<engine::SphereCollider>().set_material(surface);
                ball->add_component<engine::RigidBody>();
            },
            c.bounces ? "Bouncy" : "Dead");
        float lowest = 10, highest_after = 0;
        for (int i = 0; i < 150; ++i) {
            world.step();
            const float y = ball->transform().position().y;
            if (y < lowest) lowest = y;
            // Heights count only once the ball has come down near its resting height of 0.5;
            // otherwise the drop from 3 would itself pass for a bounce.
            if (lowest < 0.6f) highest_after = std::max(highest_after, y);
        }
        // The check works both ways: the bouncy ball must rise above 1.5 and the dead one must
        // not.
        EXPECT_EQ(highest_after > 1.5f, c.bounces) << c.bounciness;
    }
}

}  // namespace
