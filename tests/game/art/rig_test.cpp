// Rig poses while no camera looks: the parts that only show may be left as they are,
// everything a collider or another component rides on is posed as always.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/art/animal.hpp"
#include "content/art/rig.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/camera.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using content::art::AnimalKind;
using content::art::AnimalModel;

// The angle between two rotations, in degrees.
float degrees_between(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class UnseenRig : public test_support::WorldTest {
protected:
    AnimalModel wolf;
    engine::Transform* leg = nullptr;   // carries only a mesh
    engine::Transform* head = nullptr;  // carries the head collider

    void build(bool with_camera) {
        world.build(
            [this, with_camera](engine::Scene& s) {
                wolf = content::art::build_animal(AnimalKind::wolf, s.create("Animal"));
                if (with_camera) s.create("Eye").add_component<engine::Camera>();
            },
            with_camera ? "Seen" : "Unseen");
        leg = wolf.model->transform().find_descendant("legFrontLeftUpper");
        head = &wolf.head->transform();
        ASSERT_NE(leg, nullptr);
        world.step();  // the idle clip starts by itself
        wolf.animation->play("walk");
        world.step();
    }

    // How far the leg and the head turn over a tenth of a second of walking.
    std::pair<float, float> turns() {
        const glm::quat leg_before = leg->local_rotation(), head_before = head->rotation();
        world.step(6);
        return {degrees_between(leg_before, leg->local_rotation()), degrees_between(head_before, head->rotation())};
    }
};

TEST_F(UnseenRig, PartsThatOnlyShowWaitForACameraAndTheRestIsPosedAsAlways) {
    struct Case {
        const char* what;
        bool camera, even_off_screen, collider_on_leg;
        bool leg_posed;
    };
    const Case cases[] = {
        {"a camera looks", true, false, false, true},
        {"no camera", false, false, false, false},
        {"no camera, but asked to animate off screen", false, true, false, true},
        {"no camera, but a collider rides the leg", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.camera);
        wolf.animation->animate_even_when_off_screen = c.even_off_screen;
        if (c.collider_on_leg) leg->object().add_component<engine::BoxCollider>();
        const auto [leg_turn, head_turn] = turns();
        EXPECT_EQ(leg_turn > 1.0f, c.leg_posed) << "the leg turned " << leg_turn << " degrees";
        EXPECT_GT(head_turn, 0.1f) << "the head collider's part is always posed";
    }
}

TEST(UnseenRigPose, ACameraThatComesLaterSeesTheLegWhereItWouldHaveBeenAllAlong) {
    // Two wolves walk the same frames; one is seen throughout, the other only from frame 12.
    const auto walking_leg = [](bool seen_from_start) {
        test_support::World world;
        engine::Transform* leg = nullptr;
        engine::Animation* animation = nullptr;
        world.build([&](engine::Scene& s) {
            const AnimalModel wolf = content::art::build_animal(AnimalKind::wolf, s.create("Animal"));
            leg = wolf.model->transform().find_descendant("legFrontLeftUpper");
            animation = wolf.animation;
            s.create("Eye").add_component<engine::Camera>().set_enabled(seen_from_start);
        });
        world.step();  // the idle clip starts by itself
        animation->play("walk");
        world.step(10);
        world.scene().find("Eye")->get_component<engine::Camera>()->set_enabled(true);
        world.step();
        return leg->local_rotation();
    };
    const glm::quat seen = walking_leg(true), late = walking_leg(false);
    EXPECT_LT(degrees_between(seen, late), 1e-3f);
}

TEST(FarRigPose, AFarWolfMovesItsLegsOnOneFrameInFourUnlessTheScopeBringsItNear) {
    struct Case {
        const char* what;
        float metres, field_of_view;
        int leg_moves;  // frames of 8 on which the leg turned
    };
    const Case cases[] = {
        {"near", 20, 60, 8},
        {"far", 150, 60, 2},
        {"far, through a scope", 150, 10, 8},
    };
    int near_head_moves = -1;  // the head holds still on some frames of the stride
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::World world;
        engine::Transform *leg = nullptr, *head = nullptr;
        engine::Animation* animation = nullptr;
        world.build([&](engine::Scene& s) {
            engine::SceneObject& animal = s.create("Animal");
            animal.transform().set_position({0, 0, c.metres});
            const AnimalModel wolf = content::art::build_animal(AnimalKind::wolf, animal);
            leg = wolf.model->transform().find_descendant("legFrontLeftUpper");
            head = &wolf.head->transform();
            animation = wolf.animation;
            s.create("Eye").add_component<engine::Camera>().field_of_view = c.field_of_view;
        });
        world.step();  // the idle clip starts by itself
        animation->play("walk");
        world.step();
        int leg_moves = 0, head_moves = 0;
        for (int frame = 0; frame < 8; ++frame) {
            const glm::quat leg_before = leg->local_rotation(), head_before = head->rotation();
            world.step();
            leg_moves += degrees_between(leg_before, leg->local_rotation()) > 1e-3f;
            head_moves += degrees_between(head_before, head->rotation()) > 1e-4f;
        }
        EXPECT_EQ(leg_moves, c.leg_moves);
        if (near_head_moves < 0) near_head_moves = head_moves;
        EXPECT_EQ(head_moves, near_head_moves) << "the head collider's part is posed every frame, near or far";
    }
}

}  // namespace

TEST_F(UnseenRig, ADestroyedPartIsLeftOutAndTheOthersArePosedOnIn) {
    // Seen, so that every bound part is posed: the tail goes, and the parts on either side of it
    // in the rig's order (the head before it, the legs after it) keep walking.
    build(true);
    engine::Transform* tail = wolf.model->transform().find_descendant("tail");
    ASSERT_NE(tail, nullptr);
    world.scene().destroy(tail->object());
    world.step();  // the tail is gone at the end of this frame
    const auto [leg_turn, head_turn] = turns();
    EXPECT_GT(leg_turn, 1.0f) << "the leg turned " << leg_turn << " degrees";
    EXPECT_GT(head_turn, 0.1f);
    EXPECT_EQ(wolf.model->transform().find_descendant("tail"), nullptr);
}

TEST(SharedRest, EachRigPosesItsPartsAtTheirOwnRestWhateverItShares) {
    // Three rigs of one part: a and c stand alike and share their table, b stands elsewhere;
    // a later bind on c gives it a table of its own again. A table shared by mistake would put
    // a part at another rig's rest.
    test_support::World world;
    engine::SceneObject *a = nullptr, *b = nullptr, *c = nullptr;
    world.build([&](engine::Scene& s) {
        a = &s.create("a");
        b = &s.create("b");
        c = &s.create("c");
    });
    a->transform().set_local_position({1, 0, 0});
    b->transform().set_local_position({0, 2, 0});
    c->transform().set_local_position({1, 0, 0});
    content::art::Rig rig_a, rig_b, rig_c;
    rig_a.bind(0, *a);
    rig_b.bind(0, *b);
    rig_c.bind(0, *c);
    for (content::art::Rig* r : {&rig_a, &rig_b, &rig_c}) r->share_rest();
    c->transform().set_local_position({0, 0, 3});
    rig_c.bind(0, *c);

    content::art::Pose lifted{};
    lifted[0].offset = {0, 0.5f, 0};
    for (content::art::Rig* r : {&rig_a, &rig_b, &rig_c}) r->apply(lifted);
    EXPECT_EQ(a->transform().local_position(), glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(b->transform().local_position(), glm::vec3(0, 2.5f, 0));
    EXPECT_EQ(c->transform().local_position(), glm::vec3(0, 0.5f, 3));
}
