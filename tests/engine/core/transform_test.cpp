// Transforms: the hierarchy, Euler angles and turning to look.
#include <gtest/gtest.h>

#include "tests/support/world_fixture.hpp"

namespace {

using test_support::WorldTest;

void expect_near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, RoundTripsAndFollowsTheAxisConventions) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {45, 270, 180}, {0, 359, 0}, {80, 10, 5}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const glm::quat q = engine::euler_to_quat(e);
        const glm::quat back = engine::euler_to_quat(engine::quat_to_euler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    // Yaw turns forward toward +x; positive pitch looks down.
    expect_near(engine::euler_to_quat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    expect_near(engine::euler_to_quat({30, 0, 0}) * glm::vec3(0, 0, 1), {0, -0.5f, 0.8660254f});
    expect_near(engine::quat_to_euler(engine::euler_to_quat({-10, -90, 0})), {350, 270, 0}, 1e-3f);
}

TEST_F(WorldTest, ChildrenFollowTheirParentAndKeepTheirPoseWhenReparented) {
    world.build([](engine::Scene& s) {
        auto& rig = s.create("rig");
        rig.transform().set_position({10, 0, 0});
        rig.transform().set_euler_angles({0, 90, 0});
        rig.transform().set_local_scale({2, 2, 2});
        s.create("camera", &rig).transform().set_local_position({0, 1, 1});
        s.create("free").transform().set_position({5, 5, 5});
    });
    auto& camera = world.scene().find("camera")->transform();
    expect_near(camera.position(), {12, 2, 0});
    expect_near(camera.forward(), {1, 0, 0});

    auto& rig = world.scene().find("rig")->transform();
    const auto before = camera.revision();
    rig.translate({0, 0, 5});
    EXPECT_GT(camera.revision(), before);  // a parent's move moves the child
    expect_near(camera.position(), {12, 2, 5});

    auto& free = world.scene().find("free")->transform();
    free.set_parent(&rig);
    expect_near(free.position(), {5, 5, 5});
    free.set_parent(nullptr);
    expect_near(free.position(), {5, 5, 5});
    rig.set_parent(&camera);  // a cycle is refused
    EXPECT_EQ(rig.parent(), nullptr);
}

TEST_F(WorldTest, LookAtPointsForwardAtTheTarget) {
    world.build([](engine::Scene& s) { s.create("eye"); });
    auto& eye = world.scene().find("eye")->transform();
    eye.set_position({1, 1, 1});
    const glm::vec3 targets[] = {{1, 1, 10}, {-5, 1, 1}, {1, 20, 1}, {3, -2, 7}};
    for (const glm::vec3& target : targets) {
        eye.look_at(target);
        expect_near(eye.forward(), glm::normalize(target - glm::vec3(1, 1, 1)));
    }
    eye.look_at({1, 1, 1});  // at itself: no change, no NaN
    EXPECT_FALSE(glm::any(glm::isnan(eye.forward())));
}

}  // namespace
