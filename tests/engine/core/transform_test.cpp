// Transforms: the hierarchy, Euler angles and turning to look.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/support/world_fixture.hpp"

namespace {

using test_support::WorldTest;

// Compares component by component with an absolute tolerance, so the default 1e-4 suits positions
// and unit vectors; angles in degrees need a wider one. A mismatch is reported but doesn't stop
// the test.
void expect_near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, RoundTripsAndFollowsTheAxisConventions) {
    // Pitches stay short of straight up or down, where yaw and roll turn about the same axis and
    // the angles are no longer unique.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {45, 270, 180}, {0, 359, 0}, {80, 10, 5}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const glm::quat q = engine::euler_to_quat(e);
        // The angles themselves may come back as a different triple for the same turn, so the
        // round trip is judged on the quaternions they produce.
        const glm::quat back = engine::euler_to_quat(engine::quat_to_euler(q));
        // A quaternion and its negative are the same rotation. The dot product may therefore be 1
        // or -1, and only its size counts.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    // Yaw turns forward toward +x; positive pitch looks down.
    expect_near(engine::euler_to_quat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // Forward tips down by 30 degrees: y is -sin 30 = -0.5 and z is cos 30 = 0.8660254.
    expect_near(engine::euler_to_quat({30, 0, 0}) * glm::vec3(0, 0, 1), {0, -0.5f, 0.8660254f});
    // Angles are read back in the range from 0 up to 360, so -10 returns as 350 and -90 as 270.
    expect_near(engine::quat_to_euler(engine::euler_to_quat({-10, -90, 0})), {350, 270, 0}, 1e-3f);
}

TEST(Euler, ATurnAboutOneOrTwoAxesIsExactlyTheThreeTurnProduct) {
    // The product y * x * z of the three axis turns, each taken even when it is 0.
    const auto product = [](const glm::vec3& degrees) {
        const glm::vec3 r = glm::radians(degrees);
        // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
        // Another order gives a different turn as soon as two angles are non-zero.
        return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    };
    // No axis, each axis alone, two pairs, and one case with all three, so a shortcut for zero
    // angles is held against the full product.
    const glm::vec3 cases[] = {{0, 0, 0}, {-37.5f, 0, 0}, {0, 211, 0}, {0, 0, 12}, {15, 0, -40}, {0, 33, 7}, {80, 10, 5}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const glm::quat got = engine::euler_to_quat(e), want = product(e);
        // Compared without a tolerance: a shortcut may skip work but must not change a single
        // rounding. Zeros of either sign still compare equal.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], want[i]);
    }
}

TEST_F(WorldTest, AWorldMatrixIsExactlyTheProductOfItsPartsTranslateTurnScaleMatrices) {
    struct Part {
        glm::vec3 position, degrees, scale;
    };
    // The parts mix turns about one and two axes, uneven scales, a mirrored x axis and no turn at
    // all, each being a chance for a special path to round differently.
    const Part parts[] = {{{12.5f, -3, 40}, {0, 73, 0}, {1, 1, 1}},
                          {{0, 0.61f, 0.2f}, {-8, 0, 3}, {1.5f, 0.5f, 2}},
                          {{0.1f, 0, 0.33f}, {41, -17, 0}, {-1, 1, 1}},
                          {{0, -0.05f, 0.14f}, {0, 0, 0}, {0.3f, 0.3f, 0.3f}}};
    engine::Transform* tip = nullptr;
    world.build([&](engine::Scene& s) {
        engine::SceneObject* parent = nullptr;
        for (const Part& p : parts) {
            engine::SceneObject& o = s.create("part", parent);
            // Each part hangs under the one before it, so the last one's world matrix is the
            // product of all four.
            o.transform().set_local_pose(p.position, engine::euler_to_quat(p.degrees), p.scale);
            parent = &o;
        }
        tip = &parent->transform();
    });
    // Multiplied from the root down, one finished part matrix at a time. Float products depend on
    // their grouping, so the exact comparison below holds only for this order.
    glm::mat4 want(1.0f);
    for (const Part& p : parts)
        want = want * glm::scale(glm::translate(glm::mat4(1.0f), p.position) *
                                     glm::mat4_cast(glm::normalize(engine::euler_to_quat(p.degrees))),
                                 p.scale);
    const glm::mat4& got = tip->local_to_world();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(got[c][r], want[c][r]) << "column " << c << ", row " << r;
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
    // The local offset (0, 1, 1) is doubled to (0, 2, 2), turned by the yaw to (2, 2, 0), then
    // moved by the rig's (10, 0, 0). Forward stays a unit vector despite the scale.
    expect_near(camera.position(), {12, 2, 0});
    expect_near(camera.forward(), {1, 0, 0});

    auto& rig = world.scene().find("rig")->transform();
    const auto before = camera.revision();
    // The offset is taken along the world axes here. Along the rig's own turned axes the camera
    // would end at x = 17 instead of z = 5.
    rig.translate({0, 0, 5});
    EXPECT_GT(camera.revision(), before);  // a parent's move moves the child
    expect_near(camera.position(), {12, 2, 5});

    auto& free = world.scene().find("free")->transform();
    // Without a second argument the world pose is kept, although the new parent is moved, turned
    // and scaled.
    free.set_parent(&rig);
    expect_near(free.position(), {5, 5, 5});
    free.set_parent(nullptr);
    expect_near(free.position(), {5, 5, 5});
    rig.set_parent(&camera);  // a cycle is refused
    EXPECT_EQ(rig.parent(), nullptr);
}

// The names of `parent`'s children, in their order.
std::string child_names(const engine::Transform& parent) {
    // Names are joined without a separator, which stays unambiguous because the callers use
    // one-letter names.
    std::string names;
    for (const engine::Transform* child : parent.children()) names += child->object().name;
    return names;
}

TEST_F(WorldTest, ChildrenKeepTheOrderTheyCameInWhicheverOfThemLeaves) {
    // Four children a, b, c, d leave one by one, in each case's order; the rest keep theirs.
    const std::vector<std::string> orders = {"abcd", "dcba", "bcad", "cdba", "adcb"};
    for (const std::string& order : orders) {
        SCOPED_TRACE("leaving in the order " + order);
        world.build([](engine::Scene& s) {
            auto& parent = s.create("p");
            for (const char* name : {"a", "b", "c", "d"}) s.create(name, &parent);
            s.create("q");
        });
        engine::Transform& parent = world.scene().find("p")->transform();
        engine::Transform& other = world.scene().find("q")->transform();
        std::string left = "abcd";
        for (const char name : order) {
            // With the order "bcad" the remaining children read "acd", "ad", "d" and then nothing,
            // so a middle, a first and a last child all get to leave.
            world.scene().find(std::string(1, name))->transform().set_parent(&other);
            left.erase(left.find(name), 1);
            EXPECT_EQ(child_names(parent), left);
            EXPECT_EQ(parent.children().empty(), left.empty());
        }
        EXPECT_EQ(child_names(other), order);  // each joined the other parent at the end
        EXPECT_EQ(other.children().front()->object().name, order.substr(0, 1));
    }
}

TEST_F(WorldTest, DestroyedChildrenLeaveTheirParentAndADestroyedParentTakesItsSubtree) {
    world.build([](engine::Scene& s) {
        auto& parent = s.create("p");
        auto& b = s.create("b");
        for (const char* name : {"a", "c"}) s.create(name, &parent);
        b.transform().set_parent(&parent.transform());  // made before its parent's other children, joined after
        s.create("b1", &b);
    });
    engine::Scene& scene = world.scene();
    engine::Transform& parent = scene.find("p")->transform();
    EXPECT_EQ(child_names(parent), "acb");
    // The list starts as "acb": c leaves from the middle, then a from the front.
    for (const auto& [destroyed, left] : {std::pair{"c", "ab"}, std::pair{"a", "b"}}) {
        scene.destroy(*scene.find(destroyed));
        world.step();
        EXPECT_EQ(child_names(parent), left);
    }
    // Confirms that b1 still hangs two levels below p; otherwise its disappearance afterwards
    // would say nothing about the subtree.
    ASSERT_NE(parent.find_descendant("b1"), nullptr);
    scene.destroy(*scene.find("p"));
    world.step();
    EXPECT_EQ(scene.find("b"), nullptr);
    EXPECT_EQ(scene.find("b1"), nullptr);
}

TEST_F(WorldTest, LookAtPointsForwardAtTheTarget) {
    world.build([](engine::Scene& s) { s.create("eye"); });
    auto& eye = world.scene().find("eye")->transform();
    eye.set_position({1, 1, 1});
    // Straight ahead, sideways, straight up and oblique. Straight up is the delicate one, since
    // the view direction is then parallel to the world's up axis.
    const glm::vec3 targets[] = {{1, 1, 10}, {-5, 1, 1}, {1, 20, 1}, {3, -2, 7}};
    for (const glm::vec3& target : targets) {
        eye.look_at(target);
        expect_near(eye.forward(), glm::normalize(target - glm::vec3(1, 1, 1)));
    }
    eye.look_at({1, 1, 1});  // at itself: no change, no NaN
    EXPECT_FALSE(glm::any(glm::isnan(eye.forward())));
}

// A chain root > mid > tip, and a second root `other` whose count of moves is far behind.
struct Chain {
    // Plain pointers into the scene that was just built; they own nothing.
    engine::Transform *root, *mid, *tip, *other;
};

Chain build_chain(test_support::World& world) {
    world.build([](engine::Scene& s) {
        auto& root = s.create("root");
        auto& mid = s.create("mid", &root);
        s.create("tip", &mid).transform().set_local_position({0, 0, 1});
        s.create("other").transform().set_position({0, 10, 0});
        // Fifty sets push up the root's count of moves and leave it at x = 49, which puts the tip
        // at (49, 1, 1).
        for (int i = 0; i < 50; ++i) root.transform().set_local_position({static_cast<float>(i), 0, 0});
        mid.transform().set_local_position({0, 1, 0});
    });
    engine::Scene& scene = world.scene();
    return {&scene.find("root")->transform(), &scene.find("mid")->transform(), &scene.find("tip")->transform(),
            &scene.find("other")->transform()};
}

TEST_F(WorldTest, RevisionsCountTheMovesOfAPartAndOfItsParentsApart) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> act;
        int root, mid, tip;  // how much each revision grows
    };
    // A revision grows by a part's own moves plus those of its ancestors. With one move on each,
    // the root grows by 1, the middle by 2 and the tip by 3.
    const Case cases[] = {
        {"a set on the tip", [](Chain& c) { c.tip->set_local_position({0, 0, 2}); }, 0, 0, 1},
        {"a set on the middle", [](Chain& c) { c.mid->set_local_scale({2, 2, 2}); }, 0, 1, 1},
        {"a whole pose at once is one move",
         [](Chain& c) { c.mid->set_local_pose({0, 2, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1)); }, 0, 1, 1},
        {"two sets on the root", [](Chain& c) { c.root->translate({1, 0, 0}); c.root->translate({1, 0, 0}); }, 2, 2, 2},
        {"one on each", [](Chain& c) { c.root->rotate({0, 10, 0}); c.mid->rotate({0, 10, 0}); c.tip->rotate({0, 10, 0}); },
         1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain = build_chain(world);
        // Only growth is compared, so the moves made while building the chain don't matter.
        const std::uint64_t root = chain.root->revision(), mid = chain.mid->revision(), tip = chain.tip->revision();
        c.act(chain);
        EXPECT_EQ(chain.root->revision() - root, static_cast<std::uint64_t>(c.root));
        EXPECT_EQ(chain.mid->revision() - mid, static_cast<std::uint64_t>(c.mid));
        EXPECT_EQ(chain.tip->revision() - tip, static_cast<std::uint64_t>(c.tip));
    }
}

TEST_F(WorldTest, AChangeOfParentMovesTheWholeSubtreeEvenUnderAParentWithFewerMoves) {
    for (const bool keep_world : {true, false}) {
        SCOPED_TRACE(keep_world ? "keeping the world pose" : "keeping the local pose");
        Chain c = build_chain(world);
        expect_near(c.tip->position(), {49, 1, 1});  // the world matrices are cached now
        const std::uint64_t mid = c.mid->revision(), tip = c.tip->revision(), moves = engine::Transform::moves();
        // Keeping the world pose rewrites the middle's local position to (49, -9, 0) under the
        // other root at height 10. Keeping the local pose leaves it at (0, 1, 0), so the tip lands
        // at (0, 11, 1).
        c.mid->set_parent(c.other, keep_world);
        // The old parent had some fifty moves and the new one has far fewer. A bare sum along the
        // new chain would fall, and a revision that falls could later match a remembered number
        // and pass off a stale pose as current.
        EXPECT_GT(c.mid->revision(), mid);
        EXPECT_GT(c.tip->revision(), tip);
        EXPECT_GT(engine::Transform::moves(), moves);
        expect_near(c.tip->position(), keep_world ? glm::vec3(49, 1, 1) : glm::vec3(0, 11, 1));
        // The new parent must now carry the grandchild too: the tip's height goes from 1 to 6, or
        // from 11 to 16.
        c.other->translate({0, 5, 0});
        expect_near(c.tip->position(), keep_world ? glm::vec3(49, 6, 1) : glm::vec3(0, 16, 1));
        // With no parent and the local pose kept, the middle's local position becomes its world
        // position. No turn or scale is involved, so the tip sits exactly one unit further along
        // z.
        c.mid->set_parent(nullptr, false);
        expect_near(c.tip->position(), c.mid->local_position() + glm::vec3(0, 0, 1));
    }
}

}  // namespace
