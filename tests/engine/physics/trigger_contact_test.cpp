// Triggers noticing colliders that enter and leave them, and contacts when two
// colliders begin touching.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.hpp"

namespace {

using namespace physics_test;
using Heard = std::vector<std::string>;

// A trigger volume (a forest) and a visitor walked by its transform (the player).
class TriggerTest : public PhysicsTest {
protected:
    // The forest is 10 units wide around the origin, so it spans -5 to 5 on each axis, and the
    // player starts at x = 20, well outside. The closing step runs before every test body, so a
    // false enter at start-up would already be in the logs.
    void SetUp() override {
        world.build([this](engine::Scene& s) {
            engine::SceneObject& forest = box(s, "Forest", {0, 0, 0}, {10, 10, 10});
            forest.get_component<engine::BoxCollider>()->set_trigger(true);
            forest_log = &forest.add_component<Listener>();
            engine::SceneObject& player = box(s, "Player", {20, 0, 0});
            player_log = &player.add_component<Listener>();
            // The material and the object are both called "Player"; the material test reads this
            // name through the collider, not the object's name.
            player.get_component<engine::BoxCollider>()->set_material(
                std::make_shared<engine::PhysicsMaterial>(engine::PhysicsMaterial{"Player", 0.5f, 0.0f}));
        });
        world.step();
    }
    // Looks the player up on each call and dereferences the result, so it must not be called once
    // the player has been destroyed.
    engine::SceneObject& player() { return *world.scene().find("Player", true); }
    void walk_in() {
        // x = 2 is inside the forest's -5 to 5. The player has no rigid body, so only this
        // transform change brings it in, and the logs are read after the step that follows.
        player().transform().set_position({2, 0, 0});
        world.step();
    }
    Listener* forest_log = nullptr;
    Listener* player_log = nullptr;
};

TEST_F(TriggerTest, EnterWhenTheOverlapBeginsAndExitWhenItEnds) {
    EXPECT_TRUE(forest_log->heard.empty());
    walk_in();
    EXPECT_EQ(forest_log->heard, (Heard{"enter Player"}));
    EXPECT_EQ(player_log->heard, (Heard{"enter Forest"}));
    world.step(5);  // staying inside says nothing more
    // Still under the half width of 5, so moving within the volume must count as the same overlap
    // and not as a new enter.
    player().transform().set_position({4, 0, 0});
    world.step();
    EXPECT_EQ(forest_log->heard, (Heard{"enter Player"}));
    // Jumps from 4 to -20 with no position between, so the exit has to come from the overlap being
    // gone, not from crossing a face.
    player().transform().set_position({-20, 0, 0});
    world.step();
    EXPECT_EQ(forest_log->heard, (Heard{"enter Player", "exit Player"}));
    EXPECT_EQ(player_log->heard, (Heard{"enter Forest", "exit Forest"}));
}

TEST_F(TriggerTest, TheTriggerSeesTheVisitorsMaterial) {
    struct MaterialCheck : engine::Component {
        std::string seen;
        void on_trigger_enter(engine::Collider& other) override {
            // Three outcomes stay distinct: the material's name, "none" for a collider without
            // one, and an empty string if the callback never ran.
            seen = other.material() ? other.material()->name : "none";
        }
    };
    auto& check = world.scene().find("Forest")->add_component<MaterialCheck>();
    walk_in();
    EXPECT_EQ(check.seen, "Player");
}

TEST_F(TriggerTest, SwitchingOffDeactivatingOrDestroyingASideEndsTheOverlap) {
    struct Case {
        const char* what;
        std::function<void(engine::Scene&)> end, restore;
    };
    // Each restore must bring the overlap back, because the next case starts from it. Reactivating
    // the player passes true to find, since the player is inactive by then.
    const Case cases[] = {
        {"visitor's collider off",
         [](engine::Scene& s) { s.find("Player")->get_component<engine::BoxCollider>()->set_enabled(false); },
         [](engine::Scene& s) { s.find("Player")->get_component<engine::BoxCollider>()->set_enabled(true); }},
        {"visitor inactive", [](engine::Scene& s) { s.find("Player")->set_active(false); },
         [](engine::Scene& s) { s.find("Player", true)->set_active(true); }},
        {"trigger's collider off",
         [](engine::Scene& s) { s.find("Forest")->get_component<engine::BoxCollider>()->set_enabled(false); },
         [](engine::Scene& s) { s.find("Forest")->get_component<engine::BoxCollider>()->set_enabled(true); }},
    };
    walk_in();
    for (const Case& c : cases) {
        // Drops the enter left by walk_in or by the previous case, so the comparisons below see
        // only what this case caused.
        forest_log->heard.clear();
        c.end(world.scene());
        world.step();
        EXPECT_EQ(forest_log->heard, (Heard{"exit Player"})) << c.what;
        c.restore(world.scene());
        world.step();
        // Nobody has moved, so this enter comes purely from the side being switched on again.
        EXPECT_EQ(forest_log->heard, (Heard{"exit Player", "enter Player"})) << c.what;
    }
    forest_log->heard.clear();
    // Destruction comes last because it cannot be restored. The second step below checks that the
    // exit is not told again.
    world.scene().destroy(player());
    world.step();
    EXPECT_EQ(forest_log->heard, (Heard{"exit Player"}));
    world.step();
    EXPECT_EQ(forest_log->heard, (Heard{"exit Player"}));
}

TEST_F(TriggerTest, DestroyingTheVisitorsColliderAloneTellsBothSides) {
    walk_in();
    // Only the collider goes; the player object and its Listener live on, which is why both logs
    // can still be read. The two steps would also show a repeated exit.
    world.scene().destroy(*player().get_component<engine::BoxCollider>());
    world.step(2);
    EXPECT_EQ(forest_log->heard, (Heard{"enter Player", "exit Player"}));
    EXPECT_EQ(player_log->heard, (Heard{"enter Forest", "exit Forest"}));
}

TEST_F(TriggerTest, ARigidBodyFallingThroughATriggerEntersAndLeaves) {
    // The lower face starts at 8 - 0.25 = 7.75, above the forest's top at 5. To leave, the centre
    // must drop below -5.25, a fall of 13.25 units.
    engine::SceneObject& stone = box(world.scene(), "Stone", {0, 8, 0}, {0.5f, 0.5f, 0.5f});
    stone.add_component<engine::RigidBody>();
    world.run_for(3.0f);  // falls through the 10-unit volume and on down
    EXPECT_EQ(forest_log->heard, (Heard{"enter Stone", "exit Stone"}));
}

TEST_F(TriggerTest, ATriggerCarriedByABodyFindsOthersButNotItsOwnObject) {
    // A falling stone with a solid core and a wider sensing sphere, both on its object.
    engine::SceneObject& stone = box(world.scene(), "Stone", {0, 30, 0}, {0.5f, 0.5f, 0.5f});
    // Radius 2 around a core of half size 0.25, so the two colliders overlap from the start. A
    // trigger that did not skip its own object would fill the log in the first second.
    auto& sense = stone.add_component<engine::SphereCollider>();
    sense.set_radius(2);
    sense.set_trigger(true);
    auto& stone_log = stone.add_component<Listener>();
    stone.add_component<engine::RigidBody>();
    world.run_for(1.0f);
    EXPECT_TRUE(stone_log.heard.empty());
    world.run_for(2.5f);  // through the forest, which is a trigger too, and on down
    // The sphere and then the core enter; the core and then the sphere leave. The sphere
    // never reported the core it surrounds.
    EXPECT_EQ(stone_log.heard, (Heard{"enter Forest", "enter Forest", "exit Forest", "exit Forest"}));
    EXPECT_EQ(forest_log->heard, (Heard{"enter Stone", "enter Stone", "exit Stone", "exit Stone"}));
}

// A dynamic box dropped on a static floor.
class ContactTest : public PhysicsTest {
protected:
    void SetUp() override {
        world.build([this](engine::Scene& s) {
            // One unit thick and centred at -0.5, so the top face lies at y = 0. The shell's lower
            // face starts at 1.9 and has to fall that far.
            engine::SceneObject& floor = box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
            // The tags differ from the object names, so the tests can tell a contact's other_tag
            // from the name in the log.
            floor.tag = "Ground";
            floor_log = &floor.add_component<Listener>();
            engine::SceneObject& shell = box(s, "Shell", {0, 2, 0}, {0.2f, 0.2f, 0.2f});
            shell.tag = "Bullet";
            shell.add_component<engine::RigidBody>();
            shell_log = &shell.add_component<Listener>();
        });
    }
    Listener* floor_log = nullptr;
    Listener* shell_log = nullptr;
};

TEST_F(ContactTest, BothSidesHearTheFirstTouchOnce) {
    world.run_for(0.3f);
    EXPECT_TRUE(floor_log->heard.empty());  // still falling
    world.run_for(2.0f);  // lands and comes to rest
    // One entry after a long rest on the floor: a contact is told when the touch begins, not on
    // each step it lasts.
    EXPECT_EQ(floor_log->heard, (Heard{"contact Shell"}));
    EXPECT_EQ(shell_log->heard, (Heard{"contact Floor"}));
    const engine::Contact& on_shell = shell_log->contacts.front();
    EXPECT_EQ(on_shell.other_tag, "Ground");
    EXPECT_EQ(on_shell.other_object, world.scene().find("Floor"));
    EXPECT_NEAR(on_shell.normal.y, 1.0f, 1e-2f);  // pushes the shell up, away from the floor
    EXPECT_NEAR(on_shell.point.y, 0.0f, 0.05f);
    // The same touch from the other side has the opposite normal, so each receiver gets one
    // pointing away from the other object.
    EXPECT_NEAR(floor_log->contacts.front().normal.y, -1.0f, 1e-2f);
    EXPECT_EQ(floor_log->contacts.front().other_tag, "Bullet");
}

TEST_F(ContactTest, LiftedAndDroppedAgainItTouchesAgain) {
    world.run_for(2.0f);
    engine::SceneObject& shell = *world.scene().find("Shell");
    // Lifting the shell ends the first touch; without that being noticed, the second landing would
    // count as the old contact and go unreported.
    shell.transform().set_position({0, 2, 0});
    world.run_for(2.0f);
    EXPECT_EQ(shell_log->heard, (Heard{"contact Floor", "contact Floor"}));
}

TEST_F(ContactTest, ADestroyingHandlerRemovesTheBulletWithoutTrouble) {
    // A wall that removes any "Bullet" touching it, as bullets and cases are removed.
    struct Destroyer : engine::Component {
        void on_contact(const engine::Contact& c) override {
            // Destroys the other object from inside the contact callback, while the touch is still
            // being reported.
            if (c.other_tag == "Bullet") scene().destroy(*c.other_object);
        }
    };
    world.scene().find("Floor")->add_component<Destroyer>();
    world.run_for(2.0f);
    EXPECT_EQ(world.scene().find("Shell"), nullptr);
    // The floor's own Listener still hears the touch exactly once. The shell's log is not read,
    // since its component belonged to the destroyed object.
    EXPECT_EQ(floor_log->heard, (Heard{"contact Shell"}));
}

TEST_F(ContactTest, AFastSmallBodyDoesNotPassThroughAThinWall) {
    engine::SceneObject& wall = box(world.scene(), "Wall", {0, 5, 10}, {4, 4, 0.2f});
    auto& wall_log = wall.add_component<Listener>();
    engine::SceneObject& bullet = box(world.scene(), "Bullet", {0, 5, 0}, {0.05f, 0.05f, 0.05f});
    auto& body = bullet.add_component<engine::RigidBody>();
    body.set_use_gravity(false);
    // The wall fills z = 9.9 to 10.1, while the bullet's steps would end at 8 and then 16, so
    // testing only the end positions would miss it. Gravity is off to keep the flight level.
    body.set_velocity({0, 0, 400});  // 8 units per step
    world.step(4);
    EXPECT_EQ(wall_log.heard, (Heard{"contact Bullet"}));
    // Four free steps would reach z = 32, so this shows that the bullet was stopped and not merely
    // reported.
    EXPECT_LT(bullet.transform().position().z, 10.0f);
}

}  // namespace
