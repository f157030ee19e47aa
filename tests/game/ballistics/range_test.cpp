// The shooting range of "TestRange": every target of the row answers a shot
// from the range's point as it should, with the slowest rifle.
#include <gtest/gtest.h>

#include "content/prefabs/targets.hpp"
#include "content/scenes/test_range.hpp"
#include "game/ballistics/hit_head.hpp"
#include "game/state/progress_keys.hpp"
#include "tests/game/ballistics/shot_fixture.hpp"

namespace {

using test_support::ShotTest;

// Aims one shot from eye height at an object looked up by name, or at that object's first child,
// and lets the bullet fly until it is gone. The flags, the miss count and the sounds are then all
// read, whichever target was aimed at, so a shot that sets off a second target's answer as well
// fails. The Answer in each table row decides which of those checks expects a change and which
// expects none.
enum class Answer { board, body, head, wall };

struct AimCase {
    const char* name;
    const char* target;  // object aimed at
    bool at_head;        // its head child, not the object itself
    Answer answer;
    // GoogleTest finds this through the argument's type and prints the case name in failures;
    // otherwise it would dump the struct's bytes.
    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

class Range : public ShotTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(Range, EachTargetAnswersAShotFromThePoint) {
    const AimCase& c = GetParam();
    world.runtime.store().set(game::keys::Gun, 1);
    range([](engine::Scene& s) {
        content::build_test_range(s);
        content::add_target_row(s, {0, 0, 0});
    });
    world.step();
    engine::SceneObject* aimed = world.scene().find(c.target);
    ASSERT_NE(aimed, nullptr);
    // The head must stay the stag's first child: both this aim and the later Hit_Head lookup take
    // the front one.
    if (c.at_head) aimed = &aimed->transform().children().front()->object();
    const glm::vec3 eye{0, 1.7f, 0};
    glm::vec3 point = aimed->transform().position();
    if (c.answer == Answer::wall) point.y = 3;  // over the dummy's back
    fire(eye, point - eye);
    // Everything below reads what the shot left behind, so a bullet still in flight ends the test
    // here.
    ASSERT_TRUE(fly_out(2.5f));
    world.step();  // the hit sound's first frame

    engine::SceneObject& stag = *world.scene().find("StagTarget");
    auto* body = stag.get_component<game::Hit_Body>();
    auto* head = stag.transform().children().front()->object().get_component<game::Hit_Head>();
    EXPECT_EQ(body->bodyshoot, c.answer == Answer::body);
    // The name is static, shared by all Hit_Body components; a head shot must leave it empty just
    // as a board does.
    EXPECT_EQ(game::Hit_Body::name, c.answer == Answer::body ? "StagTarget" : "");
    EXPECT_EQ(head->headshoot, c.answer == Answer::head);
    EXPECT_EQ(misses(), c.answer == Answer::wall ? 1 : 0);
    EXPECT_EQ(plays().played_since_mark("impact_wood"), c.answer == Answer::board);
    // Body and head share the flesh sound, so only the two flags above tell them apart.
    EXPECT_EQ(plays().played_since_mark("impact_flesh"), c.answer == Answer::body || c.answer == Answer::head);
}

INSTANTIATE_TEST_SUITE_P(Targets, Range,
                         ::testing::Values(AimCase{"Board50", "Target50", false, Answer::board},
                                           AimCase{"Board90", "Target90", false, Answer::board},
                                           AimCase{"Board130", "Target130", false, Answer::board},
                                           AimCase{"Board180", "Target180", false, Answer::board},
                                           AimCase{"StagBody", "StagTarget", false, Answer::body},
                                           AimCase{"StagHead", "StagTarget", true, Answer::head},
                                           AimCase{"Wall", "BulletHitWall", false, Answer::wall}),
                         test_support::case_name);

}  // namespace
