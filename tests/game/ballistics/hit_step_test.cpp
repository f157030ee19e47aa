// The hit step: how far its ray reaches, what it hits in one step and in what
// order, what ends the bullet, what counts as a miss and what is passed by.
#include <gtest/gtest.h>

#include "game/ballistics/hit_head.hpp"
#include "game/ballistics/layers.hpp"
#include "game/state/progress_keys.hpp"
#include "tests/game/ballistics/shot_fixture.hpp"

namespace {

using test_support::ahead;
using test_support::muzzle;
using test_support::Recorder;
using test_support::ShotTest;

// A bullet that stays where it was fired, so that only the shot's own hit step can reach.
void held(game::AS_Bullet& b) { b.ForceShoot = 0; }

// A row sets the time scale and how far off the receiver is, and tells whether the first hit step
// should reach it.
struct RayCase {
    const char* name;
    float time_scale;
    float distance;  // to the receiver's near face
    bool reached;
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class HitRayLength : public ShotTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(HitRayLength, IsTwentyUnitsScaledByTimeButNeverUnderHalfAUnit) {
    const RayCase& c = GetParam();
    Recorder* receiver = nullptr;
    range([&](engine::Scene& s) { receiver = &target(s, "Board", c.distance); });
    // The ray is the larger of 20 times the time scale and half a unit, so the scale has to be set
    // before the shot is fired.
    world.runtime.time.time_scale = c.time_scale;
    fire(muzzle, ahead, held);
    world.step();
    // The bullet does not move, so a hit here can come from the ray's length alone.
    EXPECT_EQ(receiver->hits.size(), c.reached ? 1u : 0u);
}

// The distances sit just either side of each limit. At 0.02 the scaled length is 0.4, so a hit at
// 0.45 shows that the floor of 0.5 applies, and a miss at 0.55 that it is no longer than that.
// Half speed gives 10, full speed 20.
INSTANTIATE_TEST_SUITE_P(
    Reach, HitRayLength,
    ::testing::Values(RayCase{"SlowMotionFloorReaches045", 0.02f, 0.45f, true},  // 20 x 0.02 would be 0.4
                      RayCase{"SlowMotionFloorStopsShortOf055", 0.02f, 0.55f, false},
                      RayCase{"HalfSpeedReaches95", 0.5f, 9.5f, true},
                      RayCase{"HalfSpeedStopsShortOf105", 0.5f, 10.5f, false},
                      RayCase{"FullSpeedReaches195", 1, 19.5f, true},
                      RayCase{"FullSpeedStopsShortOf205", 1, 20.5f, false}),
    test_support::case_name);

// A row gives the receiver's distance and the full list of calls the preset should hear, so a call
// too many fails as well as one too few.
struct FirstRayCase {
    const char* name;
    float distance;
    std::vector<std::string> calls;  // what the action camera's preset hears, in order
    friend void PrintTo(const FirstRayCase& c, std::ostream* os) { *os << c.name; }
};

class FirstRay : public ShotTest, public ::testing::WithParamInterface<FirstRayCase> {};

TEST_P(FirstRay, AReceiverItReachesIsHitAtTheShotWithoutTellingThePreset) {
    const FirstRayCase& c = GetParam();
    Recorder* receiver = nullptr;
    test_support::PresetLog* preset = nullptr;
    range([&](engine::Scene& s) {
        receiver = &target(s, "Stag", c.distance);
        preset = &action_camera(s);
    });
    fire();
    world.step();
    // At full speed the first ray is 20 units long, so a receiver at 10 is hit in the frame of the
    // shot and one at 60 in a later one.
    const bool at_the_shot = c.distance < 20;
    EXPECT_EQ(receiver->hits.size(), at_the_shot ? 1u : 0u);
    ASSERT_TRUE(fly_out());
    // Checked again after the flight: a receiver hit at the shot must not be hit a second time,
    // and the far one must have been hit by now.
    EXPECT_EQ(receiver->hits.size(), 1u);
    EXPECT_EQ(preset->calls, c.calls);
}

// At 10 units the hit comes before any detection, so the preset hears only the start and the end.
// At 60 the detections come first, then the hit, and the bullet's end comes last.
INSTANTIATE_TEST_SUITE_P(
    Shots, FirstRay,
    ::testing::Values(FirstRayCase{"WithinTheFirstRay", 10, {"Shoot", "OnBulletDestroy"}},
                      FirstRayCase{"FurtherOn", 60,
                                   {"Shoot", "FirstDetected", "TargetDetected", "TargetHited", "OnBulletDestroy"}}),
    test_support::case_name);

TEST_F(ShotTest, OneStepThroughHeadAndBodyRecordsBoth) {
    game::Hit_Body* body = nullptr;
    game::Hit_Head* head = nullptr;
    range([&](engine::Scene& s) {
        // A stag broadside on: the line of fire grazes the top of the body and goes on into the head.
        engine::SceneObject& stag = box(s, "Stag", {0, 1.2f, 10}, {1.6f, 0.9f, 0.6f});
        body = &stag.add_component<game::Hit_Body>();
        // The head is a child of the body and bears the same name, so a hit on either reports the
        // one animal.
        engine::SceneObject& skull = s.create("Stag", &stag);
        skull.transform().set_local_position({0, 0.5f, 0.6f});
        skull.add_component<engine::SphereCollider>().set_radius(0.28f);
        head = &skull.add_component<game::Hit_Head>();
    });
    game::Hit_Body::name = "Boar";  // left by an earlier run: cleared when the receivers start
    // The receivers start in this frame, before the shot. Fired earlier, the shot's own name could
    // not be told apart from the clearing.
    world.step();
    EXPECT_EQ(game::Hit_Body::name, "");
    // The body is centred at 1.2 and is 0.9 high, so its top is at 1.65 and a shot at 1.6 passes
    // 0.05 below it.
    fire({0, 1.6f, 0});
    ASSERT_TRUE(fly_out());
    EXPECT_TRUE(body->bodyshoot);
    EXPECT_EQ(body->bodyname, "Stag");
    // The static name is shared by all bodies, while bodyname above belongs to this one. The hit
    // has to write both.
    EXPECT_EQ(game::Hit_Body::name, "Stag");
    EXPECT_TRUE(head->headshoot);
    EXPECT_EQ(head->headname, "Stag");
    // The bullet ends on receivers here, so going through two of them in one step still adds no
    // miss.
    EXPECT_EQ(misses(), 0);
}

// What lies on the line of fire, by distance from the muzzle.
enum class Thing { board, receiver };
// The distance runs from the muzzle to the near face, so the order along the line follows from
// these numbers.
struct Placed {
    Thing thing;
    float distance;
};

// A row lists what stands on the line of fire and how many misses and receiver hits one shot
// should give.
struct MissCase {
    const char* name;
    std::vector<Placed> line;
    bool ground;  // the ground rises ahead of the muzzle (reached within 3 units)
    int misses;
    std::size_t receiver_hits;
    friend void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }
};

class Misses : public ShotTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(Misses, AShotEndingOnSomethingWithoutAReceiverCountsOnce) {
    const MissCase& c = GetParam();
    std::vector<Recorder*> receivers;
    range([&](engine::Scene& s) {
        int n = 0;
        for (const Placed& p : c.line) {
            // Numbered names keep the things apart within a row.
            const std::string name = "Thing" + std::to_string(++n);
            if (p.thing == Thing::board)
                board(s, name, p.distance);
            else
                receivers.push_back(&target(s, name, p.distance));
        }
        if (c.ground) slope(s);
    });
    fire();
    ASSERT_TRUE(fly_out());
    EXPECT_EQ(misses(), c.misses);
    std::size_t hits = 0;
    // Summed over all the receivers, so a hit on the wrong one, or a second hit on the same one,
    // shows as well.
    for (const Recorder* r : receivers) hits += r->hits.size();
    EXPECT_EQ(hits, c.receiver_hits);
}

// With things at 10 and 12, both lie within the 20-unit ray of the first step. If the board is
// nearer, the shot ends there: one miss, and the receiver stays untouched. Two boards still make
// one miss. A shot that meets nothing at all is not counted as a miss.
INSTANTIATE_TEST_SUITE_P(
    Shots, Misses,
    ::testing::Values(
        MissCase{"ABoard", {{Thing::board, 30}}, false, 1, 0},
        MissCase{"AReceiver", {{Thing::receiver, 30}}, false, 0, 1},
        MissCase{"NothingAtAll", {}, false, 0, 0},
        MissCase{"TheGround", {}, true, 1, 0},
        // One hit step reaching two things: the nearer decides.
        MissCase{"AReceiverWithABoardRightBehind", {{Thing::receiver, 10}, {Thing::board, 12}}, false, 0, 1},
        MissCase{"ABoardWithAReceiverRightBehind", {{Thing::board, 10}, {Thing::receiver, 12}}, false, 1, 0},
        MissCase{"TwoBoardsInOneStep", {{Thing::board, 10}, {Thing::board, 12}}, false, 1, 0},
        MissCase{"AReceiverFarBehindABoard", {{Thing::board, 30}, {Thing::receiver, 60}}, false, 1, 0}),
    test_support::case_name);

// A row describes what stands behind one another for a bullet that passes through, and whether
// something ends it.
struct PassCase {
    const char* name;
    int boards;          // thin boards 1 unit apart from 30 units on
    bool receiver_after; // a receiver 5 units behind the last board
    bool ground_after;   // the ground rising behind the last board
    int misses;
    std::size_t receiver_hits;
    bool ends;
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class PassThrough : public ShotTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThrough, WithoutDestroyWhenHitTheBulletGoesOnToItsTenthHit) {
    const PassCase& c = GetParam();
    Recorder* receiver = nullptr;
    // The boards start at 30 and stand 1 apart, so three of them end at 32 and a receiver placed 5
    // behind is at 37.
    const float last = 30.0f + static_cast<float>(c.boards - 1);
    range([&](engine::Scene& s) {
        for (int i = 0; i < c.boards; ++i) board(s, "Board" + std::to_string(i + 1), 30.0f + static_cast<float>(i));
        if (c.receiver_after) receiver = &target(s, "Stag", last + 5);
        if (c.ground_after) {
            engine::Terrain& ground = slope(s);
            // Shifts the slope back so that it begins behind the last board. In its usual place
            // the bullet would meet the ground before the boards.
            ground.object().transform().set_position({-100, 0, last + 5});
        }
    });
    fire(muzzle, ahead, [](game::AS_Bullet& b) { b.DestroyWhenHit = false; });
    world.run_for(0.5f);  // long enough to cross the row
    EXPECT_EQ(misses(), c.misses);
    // Each miss leaves one effect, and the effects of the whole row are still standing after this
    // half second.
    EXPECT_EQ(effects(), static_cast<std::size_t>(c.misses));
    if (receiver) {
        EXPECT_EQ(receiver->hits.size(), c.receiver_hits);
    }
    EXPECT_EQ(!flying(), c.ends);
}

// Twelve boards end the bullet at the tenth, the one at 39, so the last two are not counted. A
// receiver ends it even though it passes through boards, after 3 misses and 1 hit. The ground ends
// it too and is itself the fourth miss. With three boards and open air behind them it flies on.
INSTANTIATE_TEST_SUITE_P(
    Rows, PassThrough,
    ::testing::Values(PassCase{"TwelveBoardsEndItAtTheTenth", 12, false, false, 10, 0, true},
                      PassCase{"ThreeBoardsThenAReceiver", 3, true, false, 3, 1, true},
                      PassCase{"ThreeBoardsThenTheGround", 3, false, true, 4, 0, true},
                      PassCase{"ThreeBoardsThenOpenAir", 3, false, false, 3, 0, false}),
    test_support::case_name);

TEST_F(ShotTest, AThickBlockPassedThroughIsHitOnce) {
    // The block is 4 units deep, from 30 to 34 ahead of the muzzle, so hit steps can begin while
    // the bullet is still inside it. Those must not count the block again.
    range([&](engine::Scene& s) { box(s, "Block", muzzle + ahead * 32.0f, {2, 2, 4}); });
    game::AS_Bullet& bullet = fire(muzzle, ahead, [](game::AS_Bullet& b) { b.DestroyWhenHit = false; });
    world.run_for(0.5f);
    EXPECT_EQ(misses(), 1);
    ASSERT_TRUE(flying());
    // Beyond 40 the bullet has left the block's far side, so the single miss is the count for the
    // whole passage.
    EXPECT_GT(bullet.transform().position().z, 40);
}

// A row picks the surface and whether the bullet ends on what it hits, to check how the effect is
// turned and whether the bullet is still flying.
struct EffectCase {
    const char* name;
    bool terrain;  // else a wall straight across the line of fire
    bool destroy_when_hit;
    friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
};

class ImpactEffect : public ShotTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ImpactEffect, FacesAlongTheGroundsNormalOrAlongTheShot) {
    const EffectCase& c = GetParam();
    engine::Terrain* ground = nullptr;
    range([&](engine::Scene& s) {
        if (c.terrain)
            ground = &slope(s);
        else
            board(s, "Wall", 15);
    });
    fire(muzzle, ahead, [&](game::AS_Bullet& b) { b.DestroyWhenHit = c.destroy_when_hit; });
    // One frame is enough, because the wall at 15 and the rising ground both lie within the first
    // 20-unit ray.
    world.step();
    EXPECT_EQ(misses(), 1);
    ASSERT_EQ(effects(), 1u);
    const glm::vec3 point = named("ParticleHit")[0]->transform().position();
    const glm::vec3 facing = named("ParticleHit")[0]->transform().forward();
    // The ground's normal is taken at the very point of impact. On the wall the effect faces along
    // the shot and not along the wall's own normal, which points back at the shooter.
    const glm::vec3 expected = c.terrain ? ground->normal(point.x, point.z) : ahead;
    EXPECT_NEAR(glm::dot(facing, expected), 1.0f, 1e-4f);
    // The ground ends a bullet that would pass through anything else.
    EXPECT_EQ(!flying(), c.terrain || c.destroy_when_hit);
    // Runs a little past the effect's life, so that an effect left behind in the scene would still
    // be counted.
    world.run_for(game::AS_Bullet::effect_life + 0.1f);
    EXPECT_EQ(effects(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ImpactEffect,
                         ::testing::Values(EffectCase{"Ground", true, true},
                                           EffectCase{"GroundPassingThrough", true, false},
                                           EffectCase{"Wall", false, true}),
                         test_support::case_name);

// A row changes either the tag or the layer and leaves the other at its default, so it shows that
// each is enough by itself to let a shot through.
struct IgnoredCase {
    const char* name;
    const char* tag;
    int layer;
    bool ignored;
    friend void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }
};

class InTheWay : public ShotTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(InTheWay, ThePlayerBulletsAndTheExcludedLayersAreShotThrough) {
    const IgnoredCase& c = GetParam();
    Recorder* receiver = nullptr;
    range([&](engine::Scene& s) {
        // Round the muzzle, as the rig's capsule is round the eye, and again further on.
        for (const glm::vec3& at : {muzzle, muzzle + ahead * 8.0f}) {
            engine::SceneObject& o = box(s, "InTheWay", at, {1, 2, 1});
            o.tag = c.tag;
            o.set_layer(c.layer);
        }
        // Stands behind both boxes but within the first ray, so it is hit if the shot ignores
        // them.
        receiver = &target(s, "Stag", 15);
    });
    fire();
    ASSERT_TRUE(fly_out());
    EXPECT_EQ(receiver->hits.size(), c.ignored ? 1u : 0u);
    // In the row that is not ignored, the two boxes make one miss and one effect, because the
    // bullet ends at the first.
    EXPECT_EQ(misses(), c.ignored ? 0 : 1);
    EXPECT_EQ(effects(), c.ignored ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, InTheWay,
    ::testing::Values(IgnoredCase{"TaggedPlayer", "Player", 0, true}, IgnoredCase{"TaggedBullet", "Bullet", 0, true},
                      IgnoredCase{"OnThePlayersLayer", "Untagged", game::layers::player, true},
                      IgnoredCase{"OnTheTriggerLayer", "Untagged", game::layers::trigger_volumes, true},
                      IgnoredCase{"OnTheShotLayer", "Untagged", game::layers::shot_debris, true},
                      IgnoredCase{"AnythingElse", "Untagged", 0, false}),
    test_support::case_name);

TEST_F(ShotTest, AtFifteenFramesASecondNoBoardIsSteppedOver) {
    // The fastest rifle covers 48 units in a frame this long, more than twice its hit ray. One
    // lane per board, a unit wide and 3 apart, each with its own shot.
    world.frame_time = 1.0f / 15.0f;
    // The key for the fastest rifle has to be stored before the shots, since the bullets take
    // their speed from it.
    world.runtime.store().set(game::keys::Gun, 7);
    std::vector<float> distances;
    // Gives 25, 32 and so on up to 137, seventeen boards. The first is already beyond the ray at
    // the shot, and steps of 7 against 48 units a frame put the boards at different places within
    // a frame's travel, where a gap between two rays would show.
    for (float d = 25; d < 140; d += 7) distances.push_back(d);
    std::vector<Recorder*> boards;
    // Lanes 3 apart with boards 1 wide leave 2 units between neighbours, so a shot can meet no
    // board but its own.
    const auto lane = [](std::size_t i) { return glm::vec3(3.0f * static_cast<float>(i), 0, 0); };
    range([&](engine::Scene& s) {
        for (std::size_t i = 0; i < distances.size(); ++i) {
            // Half the board's thickness of 0.1 is added to the centre, which puts the near face
            // exactly at the listed distance.
            engine::SceneObject& o = box(s, "Board", muzzle + lane(i) + ahead * (distances[i] + 0.05f), {1, 1, 0.1f});
            boards.push_back(&o.add_component<Recorder>());
        }
    });
    for (std::size_t i = 0; i < distances.size(); ++i) fire(muzzle + lane(i));
    // 48 units in 1/15 s is 720 a second, so half a second carries a bullet 360 units, well past
    // the last board.
    world.run_for(0.5f);
    for (std::size_t i = 0; i < distances.size(); ++i)
        EXPECT_EQ(boards[i]->hits.size(), 1u) << "board at " << distances[i];
}

}  // namespace
