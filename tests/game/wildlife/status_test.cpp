// Status and DummyTarget: when damage kills, how the ragdoll takes over the
// living model's pose by names, where the push and the camera go, what is left
// standing on bad input; when a practice target counts as knocked and when it
// is put back.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "content/prefabs/ragdolls.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "game/ballistics/as_action_camera.hpp"
#include "game/wildlife/dummy_target.hpp"
#include "game/wildlife/status.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using test_support::WorldTest;

// Names a parameterised case after its table row's `name`.
constexpr auto case_name = [](const auto& param_info) { return std::string(param_info.param.name); };

// With this mass an impulse of 6 gives a single part a speed of 3.
constexpr float part_mass = 2;  // kilograms of each ragdoll part

// The ragdoll of the small model below: "model" / "Root" (a body) / "leg" (a body), and a
// part "tag" below "Root" that the living model lacks. `root_has_body` false leaves "Root" bare.
engine::Prefab ragdoll(bool root_has_body = true) {
    // The flag is captured by value because the returned prefab is called after this function has
    // ended.
    return [root_has_body](engine::SceneObject& root) {
        engine::Scene& s = root.scene();
        engine::SceneObject& model = s.create("model", &root);
        engine::SceneObject& core = s.create("Root", &model);
        engine::SceneObject& leg = s.create("leg", &core);
        engine::SceneObject& tag = s.create("tag", &core);
        leg.transform().set_local_position({0, -1, 0});
        tag.transform().set_local_position({0, 2, 0});
        for (engine::SceneObject* part : {&core, &leg}) {
            // Skips the collider as well as the body, so a bare "Root" takes no part in the
            // physics at all.
            if (part == &core && !root_has_body) continue;
            part->add_component<engine::BoxCollider>().set_size(glm::vec3(0.3f));
            part->add_component<engine::RigidBody>().set_mass(part_mass);
        }
    };
}

// Fixture for one animal that can die into a ragdoll. The raw pointers are filled in by build()
// and do not keep their objects alive: once the deer has died and left the scene, neither deer nor
// status may be used. The camera pointer stays null when a test builds without a camera.
class StatusTest : public WorldTest {
protected:
    game::Status* status = nullptr;
    engine::SceneObject* deer = nullptr;
    game::AS_ActionCamera* camera = nullptr;

    // A living "Deer" at (5, 0, 5) turned 90 degrees: "model" / "Root" / "leg" swung forward,
    // and a "leg" one level too deep (below "model" / "other").
    void build(std::vector<engine::Prefab> deadbody, bool with_camera = true) {
        world.build([&](engine::Scene& s) {
            if (with_camera) camera = &s.create("ActionCamera").add_component<game::AS_ActionCamera>();
            deer = &s.create("Deer");
            deer->transform().set_position({5, 0, 5});
            deer->transform().set_euler_angles({0, 90, 0});
            engine::SceneObject& model = s.create("model", deer);
            engine::SceneObject& core = s.create("Root", &model);
            core.transform().set_local_position({0, 1, 0});
            engine::SceneObject& leg = s.create("leg", &core);
            leg.transform().set_local_position({0, -0.5f, 0.3f});
            leg.transform().set_local_euler_angles({-40, 0, 0});
            // A decoy: a search for "leg" over the whole model, without going through "Root"
            // first, could pick this one and copy the wrong pose.
            s.create("leg", &s.create("other", &model));
            status = &deer->add_component<game::Status>();
            status->deadbody = std::move(deadbody);
        });
        world.step();
    }
    // Gives null for a missing part. Most tests dereference the result at once, so they rely on
    // the part being there.
    engine::SceneObject* part(engine::SceneObject& root, std::string_view name) {
        engine::Transform* t = root.transform().find_descendant(name);
        return t ? &t->object() : nullptr;
    }
    // The ragdoll is found by the animal's name with "Ragdoll" added, which ties these tests to
    // the name "Deer" given in build().
    engine::SceneObject* ragdoll_object() { return world.scene().find("DeerRagdoll"); }
};

struct DamageCase {
    const char* name;
    int hp, damage;
    bool dies;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in its
    // messages instead of raw bytes.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class Damage : public StatusTest, public ::testing::WithParamInterface<DamageCase> {};

// The deer and its ragdoll are checked as a pair: a death must both add the one and remove the
// other, and a survivor must do neither.
TEST_P(Damage, OnlyHitPointsAtOrBelowZeroKill) {
    const DamageCase& c = GetParam();
    build({ragdoll()});
    status->hp = c.hp;
    status->ApplyDamage(c.damage, {0, 0, 1});
    world.step();
    EXPECT_EQ(ragdoll_object() != nullptr, c.dies);
    EXPECT_EQ(world.scene().find("Deer") == nullptr, c.dies);
    // Status sits on the deer, which is gone from the scene in the fatal cases, so hit points can
    // only be read from a survivor.
    if (!c.dies) {
        EXPECT_EQ(status->hp, c.hp - c.damage);
    }
}

// The limit lies between 100 - 100 = 0, which kills, and 100 - 99 = 1, which does not. Negative
// damage is subtracted like any other: 1 - (-5) = 6.
INSTANTIATE_TEST_SUITE_P(Cases, Damage,
                         ::testing::Values(DamageCase{"ExactlyToZero", 100, 100, true},
                                           DamageCase{"PastZero", 30, 100, true},
                                           DamageCase{"OneShort", 100, 99, false},
                                           DamageCase{"NoDamage", 1, 0, false},
                                           DamageCase{"NegativeDamageHeals", 1, -5, false}),
                         case_name);

TEST_F(StatusTest, WithoutARagdollToBecomeTheModelStaysAndEveryLaterHitTriesAgain) {
    build({});
    for (int i = 0; i < 3; ++i) status->ApplyDamage(100, {0, 0, 1});
    world.step();
    EXPECT_NE(world.scene().find("Deer"), nullptr);
    // The deer starts with 100 hit points, and three hits of 100 take it to -200: each hit is
    // still subtracted although the first had already brought it to 0.
    EXPECT_EQ(status->hp, -200);
    // An index that names no ragdoll leaves it standing too; a good one then kills.
    status->deadbody = {ragdoll()};
    // The list holds one ragdoll, so -1 and 1 lie just outside it on either side. Zero damage is
    // enough to try again, because the hit points are already below zero.
    for (int index : {-1, 1}) status->ApplyDamage(0, {0, 0, 1}, index);
    world.step();
    EXPECT_NE(world.scene().find("Deer"), nullptr);
    status->ApplyDamage(0, {0, 0, 1}, 0);
    world.step();
    EXPECT_NE(ragdoll_object(), nullptr);
}

TEST_F(StatusTest, TheRagdollTakesThePoseLevelByLevelThePushOnItsRootAndTheCamera) {
    build({ragdoll()});
    // Goes through "Root" so that the leg compared is the one the ragdoll mirrors and not the
    // decoy below "other".
    engine::SceneObject& living_leg = *part(*part(*deer, "Root"), "leg");
    // The pose is copied out before the hit, as the living leg goes away with the deer.
    const glm::vec3 leg_at = living_leg.transform().position();
    const glm::quat leg_turn = living_leg.transform().rotation();
    camera->ObjectTargetRoot = deer;
    const glm::vec3 push{0, 0, 6};  // newton-seconds
    status->ApplyDamage(100, push);

    // No frame is stepped between the hit and these checks, so physics has not yet moved the parts
    // and the copied pose can be compared directly.
    engine::SceneObject* body = ragdoll_object();
    ASSERT_NE(body, nullptr);
    engine::SceneObject& core = *part(*body, "Root");
    engine::SceneObject& leg = *part(core, "leg");
    // Below "Root" the template holds its leg at (0, -1, 0) and the living model at (0, -0.5,
    // 0.3). A pose left uncopied would be off by about 0.58, far beyond the tolerance.
    EXPECT_NEAR(glm::distance(leg.transform().position(), leg_at), 0, 1e-4f);
    // A quaternion and its negative describe the same rotation, so a dot product of -1 is as good
    // a match as 1.
    EXPECT_NEAR(std::abs(glm::dot(leg.transform().rotation(), leg_turn)), 1, 1e-5f);
    EXPECT_NEAR(glm::distance(part(core, "tag")->transform().local_position(), glm::vec3(0, 2, 0)), 0, 1e-5f)
        << "a part without a namesake keeps the template's pose";
    // 6 newton-seconds on 2 kilograms give 3 units per second along z. The push spread over both
    // parts or applied twice would give another speed.
    EXPECT_NEAR(glm::distance(core.get_component<engine::RigidBody>()->velocity(), push / part_mass), 0, 1e-4f)
        << "one impulse on the root part";
    EXPECT_EQ(glm::length(leg.get_component<engine::RigidBody>()->velocity()), 0);
    EXPECT_EQ(camera->ObjectTarget.get(), &core);

    // 4.9 s and then 5.1 s after the death bracket the five seconds for which the ragdoll stays.
    world.run_for(4.9f);
    EXPECT_NE(ragdoll_object(), nullptr);
    world.run_for(0.2f);
    EXPECT_EQ(ragdoll_object(), nullptr) << "removed 5 s after the death";
}

// The camera is aimed at another animal when the deer dies. It still turns to the ragdoll, but to
// the top object, where a camera already on the deer gets the root part.
TEST_F(StatusTest, TheCameraFollowsTheRootPartOnlyWhenItWasOnThisAnimal) {
    build({ragdoll()});
    engine::SceneObject& other = world.scene().create("OtherAnimal");
    camera->ObjectTargetRoot = &other;
    status->ApplyDamage(100, {0, 0, 6});
    ASSERT_NE(ragdoll_object(), nullptr);
    EXPECT_EQ(camera->ObjectTarget.get(), ragdoll_object()) << "the ragdoll as a whole, not its root part";
}

// The push is meant for the root part alone: when that has no body it is dropped and not handed on
// to the leg.
TEST_F(StatusTest, ARootPartWithoutABodyTakesTheCameraAndNoPush) {
    build({ragdoll(false)});
    camera->ObjectTargetRoot = deer;
    status->ApplyDamage(100, {0, 0, 6});
    ASSERT_NE(ragdoll_object(), nullptr);
    EXPECT_EQ(camera->ObjectTarget.get(), part(*ragdoll_object(), "Root"));
    EXPECT_EQ(glm::length(part(*ragdoll_object(), "leg")->get_component<engine::RigidBody>()->velocity()), 0);
}

// Two bad inputs at once: no camera in the scene, and a push whose x is not a number. Neither may
// prevent the death, and the push must be refused with a log entry.
TEST_F(StatusTest, WithoutAnActionCameraOrWithABrokenPushItStillDiesIntoItsRagdoll) {
    build({ragdoll()}, false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    status->ApplyDamage(100, {nan, 0, 0});
    ASSERT_NE(ragdoll_object(), nullptr);
    // A velocity that is not a number would spread into the parts' positions as physics steps, so
    // a second of simulation is run before looking at them.
    world.run_for(1);
    for (const char* name : {"Root", "leg"}) {
        const engine::Transform& t = part(*ragdoll_object(), name)->transform();
        EXPECT_TRUE(std::isfinite(t.position().x) && std::isfinite(t.position().y) && std::isfinite(t.rotation().w)) << name;
    }
    EXPECT_TRUE(world.runtime.log.contains("not finite"));
}

TEST_F(StatusTest, AStagRagdollMirrorsTheModelAndFoldsOnTheGround) {
    build({content::ragdoll_template(content::art::AnimalKind::stag)});
    engine::SceneObject& ground = world.scene().create("Ground");
    // The box is 1 high with its centre at -0.5, so its top lies at height 0, right below the
    // deer. That is why a torso above 0 counts as resting on the ground.
    ground.transform().set_position({5, -0.5f, 5});
    ground.add_component<engine::BoxCollider>().set_size({40, 1, 40});
    // Has to be set before the hit, since the root part is looked up by this name when the ragdoll
    // takes over.
    status->deadbodyRootName = content::ragdoll_root_part;
    status->ApplyDamage(100, {0, 0, 300});
    engine::SceneObject* body = ragdoll_object();
    ASSERT_NE(body, nullptr);
    std::vector<engine::Joint*> joints;
    body->get_components_in_children<engine::Joint>(joints);
    EXPECT_EQ(joints.size(), 10u);
    // Taken before any step, so it is the height at which the ragdoll appears and the drop of 0.3
    // is measured from there.
    const float torso_start = part(*body, "body")->transform().position().y;
    world.run_for(2);
    const glm::vec3 torso = part(*body, "body")->transform().position();
    EXPECT_LT(torso.y, torso_start - 0.3f) << "it falls";
    EXPECT_GT(torso.y, 0) << "onto the ground, not through it";
    // The joints must also survive the push of 300 and the fall, or the stag would come apart.
    for (engine::Joint* joint : joints) EXPECT_TRUE(joint->holding());
}

// Fixture for a practice target. The resetting component sits on an object of its own and reaches
// the plate through Target, so the plate can be moved, turned or destroyed without touching the
// component.
class DummyTest : public WorldTest {
protected:
    engine::SceneObject* target = nullptr;
    game::DummyTarget* dummy = nullptr;
    void SetUp() override {
        world.build([&](engine::Scene& s) {
            target = &s.create("Plate");
            target->transform().set_position({0, 1, 10});
            dummy = &s.create("PlateReset").add_component<game::DummyTarget>();
            dummy->Target = target;
        });
        // The first frame runs with the plate upright at (0, 1, 10), the pose the tests expect it
        // to be put back to.
        world.step();
    }
};

struct KnockCase {
    const char* name;
    bool turn;         // knocked by turning it (else only moved)
    float time_scale;
    float reset_after;  // seconds of game time after the knock; 0: never
    friend void PrintTo(const KnockCase& c, std::ostream* os) { *os << c.name; }
};

class Knocks : public DummyTest, public ::testing::WithParamInterface<KnockCase> {};

// Every case moves the plate and only some turn it as well, so the turn alone decides. At a time
// scale of 0.2 the wait is 5 * 0.2 = 1 s of game time, which still lasts 5 s of real time.
TEST_P(Knocks, OnlyATurnCountsAndTheResetWaitsFiveSecondsTimesTheTimeScale) {
    const KnockCase& c = GetParam();
    world.runtime.time.time_scale = c.time_scale;
    if (c.turn) target->transform().set_euler_angles({80, 0, 0});
    target->transform().set_position({1, 0.2f, 10});
    world.step();
    const float knocked_at = world.runtime.time.time;
    // Where no reset is expected the test waits 6 s, past the usual 5, so that a wrongly started
    // reset would show.
    const float wait = c.reset_after > 0 ? c.reset_after : 6;
    while (world.runtime.time.time < knocked_at + wait - 0.05f) world.step();
    // Looks 0.05 s before the reset is due, and the next check 0.05 s after it, which pins the
    // moment down to a tenth of a second.
    EXPECT_EQ(target->transform().position(), glm::vec3(1, 0.2f, 10)) << "not yet";
    while (world.runtime.time.time < knocked_at + wait + 0.05f) world.step();
    const bool reset = target->transform().position() == glm::vec3(0, 1, 10);
    EXPECT_EQ(reset, c.reset_after > 0);
    if (reset) {
        EXPECT_EQ(target->transform().rotation(), glm::quat(1, 0, 0, 0));
    }
    // Once the plate is back the flag must be clear again. Where no reset took place, this line
    // claims nothing about it.
    EXPECT_FALSE(reset && dummy->hited);
}

INSTANTIATE_TEST_SUITE_P(Cases, Knocks,
                         ::testing::Values(KnockCase{"TurnedAtNormalTime", true, 1, 5},
                                           KnockCase{"TurnedInSlowMotion", true, 0.2f, 1},
                                           KnockCase{"PushedWithoutTurning", false, 1, 0}),
                         case_name);

// The reference is cleared before the plate is destroyed, and 6 s is longer than the usual wait,
// so a reset started without a target would have come due by then.
TEST_F(DummyTest, WithoutATargetNothingHappens) {
    dummy->Target.reset();
    world.scene().destroy(*target);
    world.run_for(6);
    EXPECT_FALSE(dummy->hited);
}

}  // namespace
