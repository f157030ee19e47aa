// Joints: a body held to another hangs from it instead of falling, lets go when
// the other body goes, and a chain of bodies nested in the hierarchy keeps the
// poses physics gives each of them.
#include <gtest/gtest.h>

#include "engine/physics/joint.hpp"
#include "tests/engine/physics/physics_scene.hpp"

namespace {

using namespace physics_test;

// A kinematic post at (0, 5, 0) and a bob whose joint (its origin) is 1 unit below it, with its
// box hanging a further unit down.
class JointTest : public PhysicsTest {
protected:
    void SetUp() override {
        world.build([this](engine::Scene& s) {
            flat_ground(s);
            post = &box(s, "Post", {0, 5, 0}, glm::vec3(0.2f));
            post->add_component<engine::RigidBody>().set_kinematic(true);
            bob = &s.create("Bob");
            bob->transform().set_position({0, 4, 0});
            auto& shape = bob->add_component<engine::BoxCollider>();
            shape.set_size({0.3f, 2, 0.3f});
            shape.set_centre({0, -1, 0});
            bob->add_component<engine::RigidBody>().set_mass(5);
            joint = &bob->add_component<engine::Joint>();
            joint->connected_body = post->get_component<engine::RigidBody>();
        });
    }
    engine::SceneObject* post = nullptr;
    engine::SceneObject* bob = nullptr;
    engine::Joint* joint = nullptr;
};

TEST_F(JointTest, AHeldBodyHangsFromItsSocketAndSwingsWhenPushed) {
    world.step(120);
    EXPECT_TRUE(joint->holding());
    EXPECT_NEAR(glm::distance(bob->transform().position(), glm::vec3(0, 4, 0)), 0, 0.05f);
    bob->get_component<engine::RigidBody>()->add_torque({0, 0, -3}, engine::ForceMode::impulse);
    world.step(10);
    EXPECT_NEAR(glm::distance(bob->transform().position(), glm::vec3(0, 4, 0)), 0, 0.05f) << "the socket holds";
    EXPECT_GT(std::abs(bob->transform().up().x), 0.05f) << "but the bob swings about it";
}

TEST_F(JointTest, TheJointLetsGoWhenTheOtherBodyGoesAndTheBodyFalls) {
    world.step(10);
    world.scene().destroy(*post);
    world.step(60);
    EXPECT_FALSE(joint->holding());
    EXPECT_LT(bob->transform().position().y, 2.5f);
}

TEST_F(JointTest, AJointSwitchedOffLetsGoAndTakesHoldAgainWhereTheBodiesAre) {
    world.step(10);
    joint->set_enabled(false);
    world.step(10);
    EXPECT_FALSE(joint->holding());
    const float fallen = bob->transform().position().y;
    EXPECT_LT(fallen, 3.9f);
    joint->set_enabled(true);
    world.step(30);
    EXPECT_TRUE(joint->holding());
    EXPECT_NEAR(bob->transform().position().y, fallen, 0.05f) << "held where it was when the joint came back";
}

TEST_F(PhysicsTest, BodiesNestedInTheHierarchyEachKeepThePoseTheStepGaveThem) {
    engine::SceneObject* parent = nullptr;
    engine::SceneObject* child = nullptr;
    world.build([&](engine::Scene& s) {
        // The child is made first, so a pose written in table order would come before its parent's.
        child = &box(s, "Child", {3, 20, 0});
        parent = &box(s, "Parent", {0, 20, 0});
        child->transform().set_parent(&parent->transform());
        child->add_component<engine::RigidBody>();
        parent->add_component<engine::RigidBody>();
    });
    world.step(30);
    const glm::vec3 p = parent->transform().position(), c = child->transform().position();
    EXPECT_LT(p.y, 19.0f);
    EXPECT_NEAR(c.y, p.y, 1e-3f) << "both fall freely at the same rate";
    EXPECT_NEAR(c.x - p.x, 3, 1e-3f);
}

}  // namespace
