// Aiming from a script: the view camera ends up looking at the centre of a
// target's body or head collider, wherever the target stands, and stays on it.
#include <gtest/gtest.h>

#include "engine/physics/shape_colliders.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/hit_head.hpp"
#include "game/player/aim_at.hpp"
#include "tests/game/player/player_fixture.hpp"

namespace {

using test_support::PlayerTest;

struct AimCase {
    const char* name;
    glm::vec3 position;  // of the target
    // Chooses both the collider aim_at is asked for and the one the result is measured against.
    bool head;
    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

// The expected point is worked out here from the colliders' own transforms, independently of
// aim_at, and the miss is measured as an angle so that near and far targets share one limit.
class AimTest : public PlayerTest, public ::testing::WithParamInterface<AimCase> {
protected:
    // An animal's stand-in: the head and the body bear the animal's name, the head made first,
    // and each collider sits off its object's origin.
    static void add_target(engine::Scene& scene, const glm::vec3& position) {
        engine::SceneObject& head = scene.create("Stag1");
        head.transform().set_position(position + glm::vec3(0, 1.7f, 0.9f));
        auto& sphere = head.add_component<engine::SphereCollider>();
        sphere.set_radius(0.15f);
        // Off the object's origin on purpose: at 80 m, aiming at the origin instead would miss by
        // about 0.035 degrees, more than the test allows.
        sphere.set_centre({0, 0.05f, 0.05f});
        head.add_component<game::Hit_Head>();
        engine::SceneObject& animal = scene.create("Stag1");
        animal.transform().set_position(position);
        animal.transform().set_euler_angles({0, 30, 0});
        // The body collider sits on a child with another name, so it has to be reached through the
        // animal that bears the name.
        engine::SceneObject& body = scene.create("Body", &animal);
        auto& box = body.add_component<engine::BoxCollider>();
        box.set_size({0.6f, 0.8f, 1.6f});
        box.set_centre({0, 1.1f, 0});
        body.add_component<game::Hit_Body>();
    }

    template <class Receiver>
    glm::vec3 centre_of_collider_with() {
        // The receiver type tells the two parts apart, as the name cannot. add_target must have
        // run first, since the lookup is not checked.
        const engine::SceneObject& part = world.scene().find_component<Receiver>()->object();
        // A collider's centre is local to its object; the transform carries it into the world, the
        // parent's turn included.
        return part.transform().transform_point(part.get_component<engine::Collider>()->centre());
    }

    // Degrees between the view camera's line of sight and the way to `point`.
    float off_target(const glm::vec3& point) {
        const engine::Transform& eye = view().transform();
        const glm::vec3 sight = eye.forward(), way = glm::normalize(point - eye.position());
        // An arc cosine would be useless here: the cosine of 0.01 degrees rounds to 1 in a float.
        // The arc tangent of cross over dot keeps its precision near zero and still gives up to
        // 180 degrees for a view facing the wrong way.
        return glm::degrees(std::atan2(glm::length(glm::cross(sight, way)), glm::dot(sight, way)));
    }
};

TEST_P(AimTest, TheViewLooksAtTheCentreOfTheCollider) {
    const AimCase& c = GetParam();
    world.build([&c](engine::Scene& scene) {
        add_ground(scene);
        content::add_player_rig(scene, {0, 1, 0}, {});
        add_target(scene, c.position);
    });
    world.run_for(2);  // the camera settles on its bob
    ASSERT_EQ(game::aim_at(world.runtime, "Stag1", c.head), "");
    const glm::vec3 centre =
        c.head ? centre_of_collider_with<game::Hit_Head>() : centre_of_collider_with<game::Hit_Body>();
    // At 80 m this limit is about 1.4 cm.
    EXPECT_LT(off_target(centre), 0.01f);
    world.step(5);
    // Looser than the first limit, because the camera goes on bobbing during these frames.
    EXPECT_LT(off_target(centre), 0.05f) << "the look stays where it was put";
}

// Between them the cases need a half turn or nearly so, a steep look upwards, and a close target,
// where a small error in position makes a large angle.
INSTANTIATE_TEST_SUITE_P(Targets, AimTest,
                         ::testing::Values(AimCase{"BodyAhead", {0, 0, 80}, false},
                                           AimCase{"HeadAhead", {0, 0, 80}, true},
                                           AimCase{"HeadBehindToTheLeft", {-60, 0, -90}, true},
                                           AimCase{"BodyUpAHillToTheRight", {40, 25, 30}, false},
                                           AimCase{"HeadClose", {1, 0, 3}, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PlayerTest, AimingAtWhatIsNotThereSaysWhatWasMissing) {
    world.build([](engine::Scene& scene) {
        add_ground(scene);
        content::add_player_rig(scene, {0, 1, 0}, {});
        engine::SceneObject& rock = scene.create("Rock");
        rock.transform().set_position({0, 0, 20});
        rock.add_component<engine::BoxCollider>();  // a collider, but no receiver
    });
    EXPECT_EQ(game::aim_at(world.runtime, "Nobody", false), "no object named \"Nobody\"");
    // The rock does have a collider, so a head shot insists on the head receiver where a body shot
    // does not.
    EXPECT_EQ(game::aim_at(world.runtime, "Rock", true), "\"Rock\" has no head collider");
    EXPECT_EQ(game::aim_at(world.runtime, "Rock", false), "") << "a body shot takes any collider";
    // Added to the running scene after the earlier checks; it has neither collider nor receiver,
    // so even the lenient body shot finds nothing.
    world.scene().create("Marker");
    EXPECT_EQ(game::aim_at(world.runtime, "Marker", false), "\"Marker\" has no body collider");
}

TEST_F(PlayerTest, AimingWithoutARigSaysSo) {
    // The target exists but has no collider either, so the message also shows that the missing
    // controller is reported first. "Empty" is the scene name it must quote.
    world.build([](engine::Scene& scene) { scene.create("Stag1"); }, "Empty");
    EXPECT_EQ(game::aim_at(world.runtime, "Stag1", false), "no player look controller in scene \"Empty\"");
}

}  // namespace
