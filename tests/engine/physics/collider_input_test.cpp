// Bad collider input: sizes that are zero, negative or not numbers, broken meshes
// and broken poses are logged once and never crash or spread NaN.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tests/engine/physics/physics_scene.hpp"

namespace {

using namespace physics_test;

// NaN compares false with every number, so a test such as `size <= 0` lets it through.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
// Infinity passes a check for being positive, so it needs a test for finiteness as well.
constexpr float inf = std::numeric_limits<float>::infinity();

// Each case puts one bad value into a fresh collider, then casts a ray straight down at it. The
// hit shows that the collider still exists at a usable size.
TEST_F(PhysicsTest, BadSizesAreClampedToASmallColliderWithOneLineEach) {
    struct Case {
        const char* what;
        std::function<void(engine::SceneObject&)> make;
    };
    const Case cases[] = {
        {"box zero", [](engine::SceneObject& o) { o.add_component<engine::BoxCollider>().set_size({0, 1, 1}); }},
        {"box negative", [](engine::SceneObject& o) { o.add_component<engine::BoxCollider>().set_size({1, -2, 1}); }},
        {"box nan", [](engine::SceneObject& o) { o.add_component<engine::BoxCollider>().set_size({1, 1, nan}); }},
        {"sphere zero", [](engine::SceneObject& o) { o.add_component<engine::SphereCollider>().set_radius(0); }},
        {"sphere inf", [](engine::SceneObject& o) { o.add_component<engine::SphereCollider>().set_radius(inf); }},
        {"capsule radius", [](engine::SceneObject& o) { o.add_component<engine::CapsuleCollider>().set_radius(-1); }},
        {"capsule height", [](engine::SceneObject& o) { o.add_component<engine::CapsuleCollider>().set_height(nan); }},
    };
    // The world starts empty and objects are added afterwards, so each case can clear the log just
    // before its own collider is made.
    world.build([](engine::Scene&) {});
    float x = 0;
    for (const Case& c : cases) {
        world.runtime.log.clear();
        engine::SceneObject& o = world.scene().create(c.what);
        o.transform().set_position({x, 0, 0});
        c.make(o);
        EXPECT_EQ(world.runtime.log.lines().size(), 1u) << c.what;
        // Still a collider a ray can find, and everything it reports is a number.
        const auto hit = physics().raycast({x, 10, 0}, {0, -1, 0}, 20);
        // Stops here on a miss, as the lines below dereference the hit.
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->object, &o);
        EXPECT_TRUE(std::isfinite(hit->distance) && std::isfinite(hit->point.y)) << c.what;
        // Earlier objects stay in the scene; 10 units between them keep each ray on its own
        // collider.
        x += 10;
    }
    // Steps the simulation with all the clamped colliders in it at once.
    world.step(5);
}

TEST_F(PhysicsTest, BrokenMeshesAreRefusedWithOneLine) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> indices;
    };
    // One broken part refuses the whole mesh: "partial triangle" holds a complete triangle and one
    // index too many, yet nothing of it is built. In "index beyond", index 3 is one past the last
    // of three vertices.
    const Case cases[] = {
        {"no triangles", {{0, 0, 0}, {1, 0, 0}}, {}},
        {"partial triangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0}},
        {"index beyond", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}},
        {"nan vertex", {{0, 0, 0}, {nan, 0, 0}, {0, 0, 1}}, {0, 1, 2}},
    };
    world.build([](engine::Scene&) {});
    for (const Case& c : cases) {
        world.runtime.log.clear();
        engine::SceneObject& o = world.scene().create(c.what);
        o.add_component<engine::MeshCollider>().set_mesh(c.vertices, c.indices);
        EXPECT_EQ(world.runtime.log.lines().size(), 1u) << c.what;
        // The point (0.2, 0.2) lies inside the triangle with corners (0, 0), (1, 0) and (0, 1), so
        // the ray would hit if the mesh had been accepted.
        EXPECT_FALSE(physics().raycast({0.2f, 10, 0.2f}, {0, -1, 0}, 20)) << c.what;
        // The cases share the same spot at the origin, so each object is removed before the next
        // ray is cast.
        world.scene().destroy(o);
        world.step();
    }
}

TEST_F(PhysicsTest, ANonFiniteObjectPoseLeavesTheColliderWhereItWas) {
    engine::SceneObject* rock = nullptr;
    world.build([&](engine::Scene& s) { rock = &box(s, "Rock", {0, 0, 5}); });
    EXPECT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 10));
    world.runtime.log.clear();
    rock->transform().set_position({nan, 0, 5});
    // The ray still runs along z through x = 0, so it finds the rock only at its last finite pose.
    EXPECT_EQ(physics().raycast({0, 0, 0}, {0, 0, 1}, 10)->object, rock);
    world.step(3);
    // The pose stayed broken through a query and three steps, but is reported once and not once
    // per step.
    EXPECT_EQ(world.runtime.log.lines().size(), 1u);
    // A body on such an object does not take the NaN into the simulation either.
    auto& body = rock->add_component<engine::RigidBody>();
    world.step(3);
    EXPECT_TRUE(std::isfinite(body.velocity().y));
    // A finite pose has to be accepted again, now with a body attached.
    rock->transform().set_position({0, 0, 5});
    world.step();
    EXPECT_TRUE(std::isfinite(rock->transform().position().y));
}

TEST_F(PhysicsTest, ZeroScaleMakesATinyColliderNotADegenerateOne) {
    engine::SceneObject* rock = nullptr;
    world.build([&](engine::Scene& s) {
        rock = &box(s, "Rock", {0, 0, 5});
        // Without gravity the rock does not fall out of the ray's way, so the miss below comes
        // from its size.
        rock->add_component<engine::RigidBody>().set_use_gravity(false);
    });
    rock->transform().set_local_scale({0, 0, 0});
    world.step(5);
    EXPECT_TRUE(std::isfinite(rock->transform().position().z));
    // The ray passes 0.1 above the centre, so a miss means the collider has shrunk to less than
    // that.
    EXPECT_FALSE(physics().raycast({0, 0.1f, 0}, {0, 0, 1}, 10));
}

}  // namespace
