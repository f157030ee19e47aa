// How the animals learn they were shot and what a death leaves: the hit
// records name the animal, namesakes fall together, a head hit counts only
// for stags, and a mission that is over leaves everyone standing.
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/world/animation.hpp"
#include "game/ballistics/as_bullet.hpp"
#include "game/wildlife/screen_text.hpp"
#include "game/wildlife/stationary_animals.hpp"
#include "tests/game/wildlife/wildlife_fixture.hpp"

namespace {

using test_support::WildlifeTest;
using Prefab = content::AnimalPrefab;
using Tally = game::DragonCounter;

enum class Part { body, head };

// Records a bullet's hit on the animal's body or head collider, as the receivers do.
void shoot(engine::SceneObject& animal, Part part) {
    game::AS_Bullet bullet;
    engine::RayHit hit;
    game::AS_BulletHiter* receiver = nullptr;
    if (part == Part::body)
        receiver = animal.get_component<game::Hit_Body>();
    else
        receiver = animal.get_component_in_children<game::Hit_Head>();
    ASSERT_NE(receiver, nullptr);
    hit.object = &receiver->object();
    hit.point = receiver->transform().position();
    receiver->OnHit(hit, bullet);
}

bool collider_on(engine::SceneObject& animal) { return animal.get_component<engine::Collider>()->enabled(); }
bool plays(engine::SceneObject& animal, std::string_view clip) {
    return animal.get_component<engine::Animation>()->is_playing(clip);
}

// ---- namesakes: the body record names an object, so every animal of that name falls

class Namesakes : public WildlifeTest, public ::testing::WithParamInterface<Prefab> {};

TEST_P(Namesakes, FallTogetherWhileAStagOfTheNameStands) {
    build([&](engine::Scene& scene) {
        add(scene, GetParam(), square("Twin", {-30, 0, 0}));
        add(scene, GetParam(), square("Twin", {30, 0, 30}));
        add(scene, Prefab::stag, square("Twin", {0, 0, 60}));
        add(scene, GetParam(), square("Other", {-60, 0, 60}));
    });
    shoot(*world.scene().find("Twin"), Part::body);
    world.step();
    int dead = 0;
    for (const auto& o : world.scene().objects()) {
        if (o->name != "Twin" || o->tag != "deadbody") continue;
        ++dead;
        EXPECT_FALSE(collider_on(*o));
    }
    EXPECT_EQ(dead, 2);
    EXPECT_EQ(Tally::killedanimals, 2);
    EXPECT_EQ(Tally::headshoots + Tally::bodyshoots, 0);  // the stag reads its own receivers
    EXPECT_EQ(world.scene().find("Other")->tag, "Untagged");

    // The record stays set and nothing counts twice.
    world.step(30);
    EXPECT_EQ(Tally::killedanimals, 2);
}

INSTANTIATE_TEST_SUITE_P(BodyHitRule, Namesakes,
                         ::testing::Values(Prefab::lion, Prefab::wolf, Prefab::wolf_new, Prefab::bear_snow,
                                           Prefab::boar_walk, Prefab::rabbit_new, Prefab::wolf_idle,
                                           Prefab::rabbit_idle, Prefab::boar_idle));

// ---- one hit on one animal: who falls, what it counts and what it shows

struct HitCase {
    Prefab prefab;
    Part part;
    std::string_view death_clip;  // empty: it does not fall
    int killed, heads, bodies;    // the tally after the hit
    std::string_view label;       // the stag's floating label, if any
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << "prefab " << static_cast<int>(c.prefab) << (c.part == Part::head ? " head" : " body");
}

class OneHit : public WildlifeTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(OneHit, FallsCountsAndLabelsAsItsKindDoes) {
    const HitCase& c = GetParam();
    build([&](engine::Scene& scene) { add(scene, c.prefab, square("Target", {0, 0, 0})); });
    engine::SceneObject& animal = *world.scene().find("Target");
    shoot(animal, c.part);
    world.step();

    const bool falls = !c.death_clip.empty();
    EXPECT_EQ(animal.tag == "deadbody", falls);
    if (falls) {
        EXPECT_TRUE(plays(animal, c.death_clip));
    }
    EXPECT_EQ(Tally::killedanimals, c.killed);
    EXPECT_EQ(Tally::headshoots, c.heads);
    EXPECT_EQ(Tally::bodyshoots, c.bodies);
    // Stags keep their collider: later shots on the body are recorded and change nothing.
    EXPECT_EQ(collider_on(animal), !falls || c.heads + c.bodies > 0);

    auto* label = world.scene().find_component<game::ScreenText>();
    EXPECT_EQ(label != nullptr, !c.label.empty());
    if (label) {
        EXPECT_EQ(label->text, c.label);
        EXPECT_GT(label->transform().position().y, animal.transform().position().y);
        const bool head = c.part == Part::head;
        EXPECT_TRUE(world.runtime.log.contains(head ? "head shoot" : "body shoot"));
    }

    // A second hit on the dead stag counts nothing.
    shoot(animal, c.part);
    world.step(5);
    EXPECT_EQ(Tally::killedanimals + Tally::headshoots + Tally::bodyshoots, c.killed + c.heads + c.bodies);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OneHit,
    ::testing::Values(
        // A head hit alone leaves the body-hit animals standing...
        HitCase{Prefab::lion, Part::head, "", 0, 0, 0, ""}, HitCase{Prefab::wolf_new, Part::head, "", 0, 0, 0, ""},
        HitCase{Prefab::bear_snow, Part::head, "", 0, 0, 0, ""},
        HitCase{Prefab::rabbit_idle, Part::head, "", 0, 0, 0, ""},
        HitCase{Prefab::boar_idle, Part::head, "", 0, 0, 0, ""},
        // ...and a body hit fells them, counted once.
        HitCase{Prefab::lion, Part::body, "death", 1, 0, 0, ""},
        HitCase{Prefab::bear_snow, Part::body, "4LegsDeath", 1, 0, 0, ""},
        HitCase{Prefab::rabbit_idle, Part::body, "death", 1, 0, 0, ""},
        // Stags are paid by where they were hit, with their member's label.
        HitCase{Prefab::stag, Part::head, "death", 0, 1, 0, "Head Shoot\n$50"},
        HitCase{Prefab::stag, Part::body, "death", 0, 0, 1, "Body Shoot\n$25"},
        HitCase{Prefab::stag_walking, Part::head, "death", 0, 1, 0, "Head Shoot\n$50"},
        HitCase{Prefab::stag_snow, Part::head, "death", 0, 1, 0, "Head Shoot \n$50"},
        HitCase{Prefab::stag_snow, Part::body, "death", 0, 0, 1, "Body Shoot \n$25"},
        HitCase{Prefab::stag_headshoot, Part::head, "death", 0, 1, 0, "Head Shoot \n$50"},
        HitCase{Prefab::stag_headshoot, Part::body, "death", 0, 0, 1, "Body Shoot \n$25"}));

// A head record naming another object ends the stag's test for that frame: the body hit of
// the same frame is seen only once the head record names the stag.
TEST_F(WildlifeTest, StagLooksAtItsBodyOnlyWithoutAHeadRecord) {
    build([&](engine::Scene& scene) { add(scene, Prefab::stag, square("Stag1", {0, 0, 0})); });
    engine::SceneObject& stag = *world.scene().find("Stag1");
    auto* head = stag.get_component_in_children<game::Hit_Head>();
    head->headshoot = true;
    head->headname = "someone else";
    shoot(stag, Part::body);
    world.step(3);
    EXPECT_EQ(stag.tag, "Untagged");
    EXPECT_EQ(Tally::bodyshoots, 0);
}

// ---- while the mission is over only the terrain step runs

TEST_F(WildlifeTest, NothingButTheGroundMovesWhileTheMissionIsOver) {
    ground = [](float x, float) { return 0.05f * x + 1; };
    build([&](engine::Scene& scene) {
        add(scene, Prefab::lion, square("Lion1", {10, 0, 0}));
        add(scene, Prefab::stag, square("Stag1", {-10, 0, 0}));
        add(scene, Prefab::wolf_idle, square("Wolf1", {30, 0, 0}));
    });
    const glm::vec3 lion_at = position("Lion1");
    game::GUI_Controller::gameover = true;
    game::FPSInputController::firestatus = true;
    world.scene().find("Lion1")->transform().set_position({lion_at.x, 7, lion_at.z});
    shoot(*world.scene().find("Lion1"), Part::body);
    shoot(*world.scene().find("Stag1"), Part::head);
    shoot(*world.scene().find("Wolf1"), Part::body);
    world.run_for(5);

    EXPECT_FLOAT_EQ(position("Lion1").y, 1.5f);  // back on the ground
    EXPECT_FLOAT_EQ(position("Lion1").x, lion_at.x);
    EXPECT_FALSE(behaviour("Lion1").bulletfire);
    for (std::string_view name : {"Lion1", "Stag1", "Wolf1"}) EXPECT_EQ(world.scene().find(name)->tag, "Untagged");
    EXPECT_EQ(Tally::killedanimals + Tally::headshoots + Tally::bodyshoots, 0);
}

// ---- the standing animals and the ground

TEST_F(WildlifeTest, IdleWolfAndBoarFollowTheGroundAndTheIdleRabbitKeepsItsHeight) {
    ground = [](float x, float z) { return 0.1f * x + 0.05f * z + 2; };
    build([&](engine::Scene& scene) {
        add(scene, Prefab::wolf_idle, square("Wolf1", {10, 9, 10}));
        add(scene, Prefab::boar_idle, square("Boar1", {-10, 9, 20}));
        add(scene, Prefab::rabbit_idle, square("Rabbit1", {20, 9, -20}));
    });
    world.step(3);
    EXPECT_FLOAT_EQ(position("Wolf1").y, 3.5f);
    EXPECT_FLOAT_EQ(position("Boar1").y, 2.0f);
    EXPECT_FLOAT_EQ(position("Rabbit1").y, 9.0f);
    EXPECT_TRUE(plays(*world.scene().find("Boar1"), "idle1"));
    EXPECT_TRUE(plays(*world.scene().find("Rabbit1"), "idle1"));
}

}  // namespace
