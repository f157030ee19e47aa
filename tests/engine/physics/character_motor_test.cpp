// The character motor: walking at its speed on the terrain, falling and landing,
// jumping, standing on colliders, and its capsule being noticed by triggers.
#include <gtest/gtest.h>

#include <limits>

#include "engine/world/character_motor.hpp"
#include "tests/engine/physics/physics_scene.hpp"

namespace {

using namespace physics_test;

// A slope rising 1 unit per 10 along +x, and the player rig 3 units above it.
class MotorTest : public PhysicsTest {
protected:
    void SetUp() override {
        world.build([this](engine::Scene& s) {
            terrain(s, {-100, 0, -100}, {200, 200}, 3, {0, 10, 20, 0, 10, 20, 0, 10, 20});
            engine::SceneObject& rig = s.create("Player");
            rig.tag = "Player";
            rig.transform().set_position({0, 13, 0});
            motor = &rig.add_component<engine::CharacterMotor>();
        });
    }
    engine::Transform& rig() { return motor->transform(); }
    float ground() { return engine::Terrain::active(world.scene())->height(rig().position().x, rig().position().z); }
    engine::CharacterMotor* motor = nullptr;
};

TEST_F(MotorTest, FallsUnderGravityLandsAndStandsOnTheGround) {
    EXPECT_FALSE(motor->grounded());
    world.step(5);
    EXPECT_LT(motor->velocity().y, 0.0f);
    world.run_for(2.0f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(rig().position().y, ground() + 1.0f, 1e-3f);  // centre of a 2-unit capsule
    EXPECT_NEAR(glm::length(motor->velocity()), 0.0f, 1e-4f);
}

TEST_F(MotorTest, WalksAtMaxSpeedTimesTheMultiplierAndFollowsTheSlope) {
    world.run_for(2.0f);
    struct Case {
        float multiplier;
        glm::vec3 input;
        float expected_speed;  // horizontal, units per second
    };
    const Case cases[] = {
        {1.0f, {0, 0, 1}, 6.0f},
        {0.5f, {0, 0, 1}, 3.0f},
        {1.0f, {0, 0, 0.5f}, 3.0f},
        {1.0f, {0, 0, 3}, 6.0f},   // longer than 1 is shortened
        {1.0f, {0, 5, 0}, 0.0f},   // only x and z count
    };
    for (const Case& c : cases) {
        motor->speed_multiplier = c.multiplier;
        motor->input_move_direction = c.input;
        const glm::vec3 start = rig().position();
        world.step(25);
        const glm::vec3 moved = rig().position() - start;
        EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)) / (25 * step_time()), c.expected_speed, 1e-3f)
            << c.multiplier;
        EXPECT_NEAR(glm::length(glm::vec2(motor->velocity().x, motor->velocity().z)), c.expected_speed, 1e-3f);
    }
    // Uphill along +x: the rig rises with the ground and reports that climb in its velocity.
    motor->speed_multiplier = 1;
    motor->input_move_direction = {1, 0, 0};
    world.run_for(1.0f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(rig().position().y, ground() + 1.0f, 1e-3f);
    EXPECT_NEAR(motor->velocity().y, 0.6f, 1e-2f);
}

TEST_F(MotorTest, JumpsWhenGroundedAndComesBackDown) {
    world.run_for(2.0f);
    const float rest = rig().position().y;
    motor->jump = true;
    world.step();
    motor->jump = false;
    EXPECT_FALSE(motor->grounded());
    float highest = rest;
    for (int i = 0; i < 100; ++i) {
        world.step();
        highest = std::max(highest, rig().position().y);
    }
    EXPECT_NEAR(highest - rest, motor->jump_height, 0.15f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(rig().position().y, rest, 1e-3f);
}

TEST_F(MotorTest, StandsOnCollidersAboveTheTerrainButNotOnTriggersOrItsOwnParts) {
    // The ground is at 10 here; the rock's top is at 12 and a trigger floats above it.
    rig().set_position({0, 20, 0});
    box(world.scene(), "Rock", {0, 11, 0}, {4, 2, 4});
    engine::SceneObject& zone = box(world.scene(), "Zone", {0, 15, 0}, {4, 2, 4});
    zone.get_component<engine::BoxCollider>()->set_trigger(true);
    engine::SceneObject& rifle = box(world.scene(), "Rifle", {0, 0, 0}, {0.2f, 0.2f, 1});
    rifle.transform().set_parent(&rig(), false);
    rifle.transform().set_local_position({0, -0.5f, 0});
    world.run_for(2.0f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(rig().position().y, 13.0f, 1e-3f);
}

TEST_F(MotorTest, ItsCapsuleIsNoticedByTriggersAndKeepsTheRigsMaterial) {
    const auto* capsule = rig().object().get_component<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);  // made at creation, the rig having none
    engine::SceneObject& forest = box(world.scene(), "Forest", {0, 10, 20}, {10, 10, 10});
    forest.get_component<engine::BoxCollider>()->set_trigger(true);
    auto& log = forest.add_component<Listener>();
    world.run_for(2.0f);
    motor->input_move_direction = {0, 0, 1};
    world.run_for(3.0f);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"enter Player"}));

    // A rig that brings its own capsule keeps it, with its size and material.
    world.build(
        [](engine::Scene& s) {
            engine::SceneObject& rig2 = s.create("Player");
            auto& own = rig2.add_component<engine::CapsuleCollider>();
            own.set_height(1.8f);
            own.set_material(std::make_shared<engine::PhysicsMaterial>(engine::PhysicsMaterial{"Player", 0.6f, 0}));
            rig2.add_component<engine::CharacterMotor>();
            flat_ground(s);
        },
        "Own capsule");
    engine::SceneObject& rig2 = *world.scene().find("Player");
    EXPECT_EQ(rig2.get_components<engine::CapsuleCollider>().size(), 1u);
    world.run_for(2.0f);
    EXPECT_NEAR(rig2.transform().position().y, 0.9f, 1e-3f);
}

TEST_F(MotorTest, BadInputStandsStillWithOneLogLine) {
    world.run_for(2.0f);
    const glm::vec3 rest = rig().position();
    motor->input_move_direction = {std::numeric_limits<float>::quiet_NaN(), 0, 1};
    world.step(10);
    EXPECT_EQ(rig().position(), rest);
    EXPECT_TRUE(world.runtime.log.contains("CharacterMotor"));
}

}  // namespace
