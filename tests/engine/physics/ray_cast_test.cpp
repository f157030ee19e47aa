// Ray casts: all hits and the nearest, layer masks, what a ray must not see, and
// colliders that moved earlier in the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "tests/engine/physics/physics_scene.hpp"

namespace {

using namespace physics_test;
using engine::RayHit;

// Sorting makes comparisons independent of the order in which hits come back. Duplicates are kept,
// so a collider reported twice would make the list differ from the expected one.
std::vector<std::string> names(const std::vector<RayHit>& hits) {
    std::vector<std::string> out;
    for (const RayHit& h : hits) out.push_back(h.object->name);
    std::sort(out.begin(), out.end());
    return out;
}

class RayCastTest : public PhysicsTest {
protected:
    // A ray from origin along forward runs through the centre of all three boxes, whose near faces
    // lie at z 4.5, 9.5 and 14.5. There is no ground here, so a ray that misses the boxes finds
    // nothing at all.
    void SetUp() override {
        // Three unit boxes along +z at 5, 10 and 15, all centred at height 1.
        world.build([](engine::Scene& s) {
            box(s, "Near", {0, 1, 5});
            box(s, "Middle", {0, 1, 10});
            box(s, "Far", {0, 1, 15});
        });
    }
    const glm::vec3 origin{0, 1, 0};
    const glm::vec3 forward{0, 0, 1};
};

TEST_F(RayCastTest, AllHitsReportEachColliderOnceAndTheNearestIsTheClosest) {
    const auto hits = physics().raycast_all(origin, forward, 100);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Far", "Middle", "Near"}));

    const auto nearest = physics().raycast(origin, forward, 100);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->object->name, "Near");
    EXPECT_NEAR(nearest->distance, 4.5f, 1e-3f);  // the near face of the box at z = 5
    EXPECT_NEAR(nearest->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(nearest->normal.z, -1.0f, 1e-3f);  // facing back at the ray
    // The hit carries the transform of the very object it names, so the two must agree by address.
    EXPECT_EQ(nearest->transform, &nearest->object->transform());
    // The fixture's boxes have no RigidBody, so there is no body to report.
    EXPECT_EQ(nearest->body, nullptr);
    EXPECT_FALSE(nearest->collider->is_terrain());
}

TEST_F(RayCastTest, LengthAndDirectionLimitWhatIsHit) {
    // A length of 10 ends at the centre of Middle. That is past its near face at 9.5 but short of
    // Far's at 14.5, so a collider counts as soon as the ray reaches its surface.
    EXPECT_EQ(names(physics().raycast_all(origin, forward, 10)), (std::vector<std::string>{"Middle", "Near"}));
    EXPECT_TRUE(physics().raycast_all(origin, -forward, 100).empty());
    // Direction need not be unit length; distances stay in world units.
    const auto hit = physics().raycast(origin, forward * 7.0f, 100);
    ASSERT_TRUE(hit);
    // If the length of the direction leaked into the result, a factor of 7 would give about 0.64
    // here instead of 4.5.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_FALSE(physics().raycast(origin, forward, 0));
    EXPECT_FALSE(physics().raycast(origin, forward, -5));
}

TEST_F(RayCastTest, LayerMaskSelectsLayersAndTheDefaultSkipsTheIgnoreLayer) {
    // Near and Middle each get a layer of their own while Far stays on layer 0, so every mask
    // below can be told apart by the box it finds first.
    world.scene().find("Near")->set_layer(engine::ignore_raycast_layer);
    world.scene().find("Middle")->set_layer(8);
    struct Case {
        std::uint32_t mask;
        std::string nearest;
    };
    // Each row pairs a mask with the closest box it lets through. The default mask skips Near and
    // so finds Middle; the last row admits both Near and Middle, and Near wins by distance.
    const Case cases[] = {
        {engine::default_raycast_layers, "Middle"},
        {engine::all_layers, "Near"},
        {1u << 8, "Middle"},
        {1u << 0, "Far"},
        {1u << 8 | 1u << engine::ignore_raycast_layer, "Near"},
    };
    for (const Case& c : cases) {
        const auto hit = physics().raycast(origin, forward, 100, c.mask);
        // The assertion must come before the dereference below, since an empty optional has no
        // object to read. The mask is printed to show which row failed.
        ASSERT_TRUE(hit) << c.mask;
        EXPECT_EQ(hit->object->name, c.nearest) << c.mask;
    }
    // No box is on layer 30, so a mask that is not zero but matches nothing gives no hit.
    EXPECT_FALSE(physics().raycast(origin, forward, 100, 1u << 30));
}

TEST_F(RayCastTest, InactiveObjectsSwitchedOffAndDestroyedCollidersAreNeverHit) {
    engine::Scene& s = world.scene();
    // Two different ways of hiding a collider are tried together: Near loses its whole object,
    // Middle only its collider component. With no step in between, the next ray must already pass
    // through both.
    s.find("Near")->set_active(false);
    s.find("Middle")->get_component<engine::BoxCollider>()->set_enabled(false);
    EXPECT_EQ(names(physics().raycast_all(origin, forward, 100)), (std::vector<std::string>{"Far"}));

    // Back on in the same frame: seen at once.
    s.find("Near", true)->set_active(true);
    // Only Middle's collider was switched off, not its object, so the plain find still reaches it.
    s.find("Middle")->get_component<engine::BoxCollider>()->set_enabled(true);
    EXPECT_EQ(physics().raycast(origin, forward, 100)->object->name, "Near");

    // Destroyed: gone at once, before its memory goes at the end of the frame.
    s.destroy(*s.find("Near"));
    EXPECT_EQ(physics().raycast(origin, forward, 100)->object->name, "Middle");
    // The step carries the world past the end of the frame in which Near was destroyed. The list
    // after it shows that Near stays gone and that the other two boxes are untouched.
    world.step();
    EXPECT_EQ(names(physics().raycast_all(origin, forward, 100)), (std::vector<std::string>{"Far", "Middle"}));
}

TEST_F(RayCastTest, AColliderMovedThisFrameIsHitWhereItIsNow) {
    world.step();  // the world has seen the boxes where they were built
    engine::SceneObject& near = *world.scene().find("Near");
    near.transform().set_position({0, 1, 30});
    // Near now stands behind Far at z 30, so a hit on Near here would mean the ray used the pose
    // from the last step.
    EXPECT_EQ(physics().raycast(origin, forward, 100)->object->name, "Middle");
    // The boxes are on layer 0, so the mask 1u admits them, and the nearest face is Middle's at 10
    // - 0.5 = 9.5.
    EXPECT_NEAR(physics().raycast(origin, forward, 100, 1u)->distance, 9.5f, 1e-3f);

    // A child follows its parent's move, also within the frame.
    engine::SceneObject& rig = world.scene().create("Rig");
    engine::SceneObject& head = box(world.scene(), "Head", {0, 0, 0});
    head.transform().set_parent(&rig.transform(), false);
    // Set relative to Rig, which is still at the world origin, this puts Head at (0, 1, 2), on the
    // ray and in front of Middle.
    head.transform().set_local_position({0, 1, 2});
    EXPECT_EQ(physics().raycast(origin, forward, 100)->object->name, "Head");
    // Only the parent is moved. Head's world position becomes (0, 51, 2), so the old ray must miss
    // it and a ray at height 51 must find it.
    rig.transform().set_position({0, 50, 0});
    EXPECT_EQ(physics().raycast(origin, forward, 100)->object->name, "Middle");
    EXPECT_EQ(physics().raycast({0, 51, 0}, forward, 100)->object->name, "Head");
}

TEST_F(RayCastTest, ChangesBetweenRaysWithNothingMovedAreSeenByTheNextRay) {
    world.step();
    // Rays with nothing moved in between skip looking at every collider; these changes move
    // nothing, and each must still reach the very next ray.
    engine::SceneObject& near = *world.scene().find("Near");
    // This ray runs with nothing moved since the step, so the changes below are made after the
    // world has already answered once.
    ASSERT_EQ(physics().raycast(origin, forward, 100)->object->name, "Near");
    // A depth of 9 centred on z 5 spans 0.5 to 9.5, which brings the near face to 0.5 while the
    // ray still starts outside the box.
    near.get_component<engine::BoxCollider>()->set_size({1, 1, 9});
    EXPECT_NEAR(physics().raycast(origin, forward, 100)->distance, 0.5f, 1e-3f) << "a new size";
    // The centre offset lifts the box to heights 5.5 to 6.5, clear of the ray at height 1,
    // although the object's transform has not changed.
    near.get_component<engine::BoxCollider>()->set_centre({0, 5, 0});
    EXPECT_EQ(physics().raycast(origin, forward, 100)->object->name, "Middle") << "a new centre";
    engine::SceneObject& added = box(world.scene(), "Added", {0, 1, 3});
    EXPECT_EQ(physics().raycast(origin, forward, 100)->object->name, "Added") << "a new collider";
    // Near is still lifted out of the way, so with Added off the next box on the ray is Middle.
    added.get_component<engine::BoxCollider>()->set_enabled(false);
    EXPECT_EQ(physics().raycast(origin, forward, 100)->object->name, "Middle") << "switched off";
}

TEST_F(RayCastTest, ScaleAndRotationOfTheObjectShapeTheCollider) {
    engine::SceneObject& near = *world.scene().find("Near");
    near.transform().set_local_scale({1, 1, 4});  // now spans z 3..7
    EXPECT_NEAR(physics().raycast(origin, forward, 100)->distance, 3.0f, 1e-3f);
    near.transform().set_euler_angles({0, 90, 0});  // the long side turned across the ray
    EXPECT_NEAR(physics().raycast(origin, forward, 100)->distance, 4.5f, 1e-3f);
    EXPECT_TRUE(physics().raycast({1.8f, 1, 0}, forward, 100));   // inside its 4-unit width
    // At x 2.2 the ray is just outside Near's half width of 2 and also passes beside Middle and
    // Far, which reach only 0.5 from the axis.
    EXPECT_EQ(physics().raycast({2.2f, 1, 0}, forward, 100), std::nullopt);
}

TEST_F(RayCastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    // A falling bird casts down from inside its own body.
    const auto hit = physics().raycast({0, 1, 5}, forward, 100);
    // The ray starts at Near's centre. Near must be reported neither at distance zero nor at its
    // far face, so the first hit is the next box.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Middle");
}

TEST_F(RayCastTest, TriggersAreHitLikeAnyCollider) {
    world.scene().find("Near")->get_component<engine::BoxCollider>()->set_trigger(true);
    EXPECT_EQ(physics().raycast(origin, forward, 100)->object->name, "Near");
}

TEST_F(RayCastTest, BadRaysHitNothingAndSayWhyOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three kinds of bad ray follow: an origin that is not a number, a direction of zero length
    // and a length that is not a number.
    EXPECT_TRUE(physics().raycast_all({nan, 0, 0}, forward, 100).empty());
    EXPECT_FALSE(physics().raycast(origin, {0, 0, 0}, 100));
    EXPECT_FALSE(physics().raycast(origin, forward, nan));
    const auto& lines = world.runtime.log.lines();
    // Three bad rays were cast, yet the log may hold just one line about them, so a faulty caller
    // casting every frame does not flood it.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("ray cast") != std::string::npos; }), 1);
    // An unlimited length is not a bad ray.
    EXPECT_TRUE(physics().raycast(origin, forward, std::numeric_limits<float>::infinity()));
}

TEST_F(PhysicsTest, TerrainHitsAreRecognisedAndARayDownHasNoLengthLimit) {
    world.build([](engine::Scene& s) {
        flat_ground(s);
        box(s, "Rock", {0, 0.5f, 0});
    });
    // At (20, 20) the ray passes well clear of the rock, which covers only 0.5 either side of the
    // origin, and falls 10000 units to the ground.
    const auto hit = physics().raycast_down({20, 10000, 20});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->collider->is_terrain());
    EXPECT_NE(dynamic_cast<engine::TerrainCollider*>(hit->collider), nullptr);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-2f);
    // Floats near 10000 are about 0.001 apart, so this distance is given a wider tolerance than
    // the others.
    EXPECT_NEAR(hit->distance, 10000.0f, 1e-1f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    const auto rock = physics().raycast_down({0, 50, 0});
    ASSERT_TRUE(rock);
    EXPECT_FALSE(rock->collider->is_terrain());
    // The rock is 1 unit tall and centred at 0.5, so its top is at height 1 and hides the ground
    // beneath it.
    EXPECT_NEAR(rock->point.y, 1.0f, 1e-3f);
    // Nothing below the ground.
    EXPECT_FALSE(physics().raycast_down({0, -1, 0}));
}

TEST_F(PhysicsTest, HitsOnABodysColliderNameTheBodyAndTheRightCollider) {
    engine::RigidBody* body = nullptr;
    // The two colliders do not overlap in height: the box spans 4.5 to 5.5 and the sphere 6.5 to
    // 7.5. Rays at heights 5 and 7 therefore each meet exactly one of them.
    world.build([&](engine::Scene& s) {
        engine::SceneObject& stag = s.create("Stag");
        stag.transform().set_position({0, 5, 10});
        stag.add_component<engine::BoxCollider>().set_size({2, 1, 1});
        auto& head = stag.add_component<engine::SphereCollider>();
        head.set_radius(0.5f);
        head.set_centre({0, 2, 0});
        body = &stag.add_component<engine::RigidBody>();
        // Without gravity the stag stays at the same height through the step below, so a miss at
        // height 7 can only come from the switched-off collider.
        body->set_use_gravity(false);
    });
    const auto torso = physics().raycast({0, 5, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(torso);
    EXPECT_EQ(torso->body, body);
    EXPECT_NE(dynamic_cast<engine::BoxCollider*>(torso->collider), nullptr);
    const auto head = physics().raycast({0, 7, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(head);
    EXPECT_NE(dynamic_cast<engine::SphereCollider*>(head->collider), nullptr);
    EXPECT_EQ(head->collider->attached_body(), body);
    EXPECT_NEAR(head->distance, 9.5f, 1e-3f);

    // A switched-off collider of a body is passed through, before and after a step.
    head->collider->set_enabled(false);
    EXPECT_FALSE(physics().raycast({0, 7, 0}, {0, 0, 1}, 100));
    world.step();
    EXPECT_FALSE(physics().raycast({0, 7, 0}, {0, 0, 1}, 100));
    // Switching off the head must not take the rest of the body with it.
    EXPECT_EQ(physics().raycast({0, 5, 0}, {0, 0, 1}, 100)->body, body);
}

TEST_F(PhysicsTest, AMeshColliderIsHitOnItsTriangles) {
    world.build([](engine::Scene& s) {
        engine::SceneObject& wall = s.create("Wall");
        wall.transform().set_position({0, 0, 10});
        // A 2 by 2 square in the object's xy plane.
        wall.add_component<engine::MeshCollider>().set_mesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                                            {0, 1, 2, 0, 2, 3});
    });
    // The point (0.5, 0.5) lies on the diagonal shared by the two triangles, so this also checks
    // that a ray cannot slip through the seam.
    const auto hit = physics().raycast({0.5f, 0.5f, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    // The absolute value accepts a normal on either side, so the winding of the triangles does not
    // matter here.
    EXPECT_NEAR(std::abs(hit->normal.z), 1.0f, 1e-4f);
    EXPECT_FALSE(physics().raycast({1.5f, 0.5f, 0}, {0, 0, 1}, 100));
    // Doubling the scale widens the square from 1 to 2 units either side, so the ray at x 1.5 that
    // just missed now hits. The vertices have z 0, so the wall stays at z 10.
    world.scene().find("Wall")->transform().set_local_scale({2, 2, 2});
    EXPECT_TRUE(physics().raycast({1.5f, 0.5f, 0}, {0, 0, 1}, 100));
}

}  // namespace
