// The walkers' patrol: when a waypoint counts as reached, and how long the
// animal stands at each one, member by member.
#include <string>
#include <vector>

#include "tests/game/wildlife/wildlife_fixture.hpp"

namespace {

using test_support::WildlifeTest;
using Prefab = content::AnimalPrefab;

// ---- the arrival reach: a waypoint is reached below 3 units and walked to above 3

struct ReachCase {
    float gap;     // units from the animal to its first waypoint
    bool walks;    // it moved in the frame
    bool arrives;  // the first leg ended in the frame
};

class ArrivalReach : public WildlifeTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ArrivalReach, DecidesBetweenWalkingAndArriving) {
    const ReachCase c = GetParam();
    const glm::vec3 start{10, 0, 10};
    build([&](engine::Scene& scene) {
        content::AnimalPlace place = square("Boar", start);
        place.waypoints[0] = start + glm::vec3(c.gap, 0, 0);
        add(scene, Prefab::boar_walk, place);
    });
    auto& boar = behaviour("Boar");
    EXPECT_FLOAT_EQ(boar.distance, c.gap);
    EXPECT_EQ(position("Boar") != start, c.walks);
    EXPECT_EQ(!boar.starttar, c.arrives);
    EXPECT_EQ(boar.pending_waits(), c.arrives ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Walkers, ArrivalReach,
                         ::testing::Values(ReachCase{2.99f, false, true}, ReachCase{3.0f, false, false},
                                           ReachCase{3.01f, true, false}));

// ---- the pauses of a patrol, in the order the animal makes them

struct PauseCase {
    Prefab prefab;
    std::vector<float> pauses;  // seconds, from the first stop on
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << "prefab " << static_cast<int>(c.prefab); }

class PatrolPauses : public WildlifeTest, public ::testing::WithParamInterface<PauseCase> {};

// The animal starts on its first waypoint, so a first leg ends in the first frame. A stop
// is a run of frames in which it did not move; it lasts from the frame it arrived to the frame
// its wait ended, which is the pause rounded up to whole frames.
TEST_P(PatrolPauses, StandAsLongAsTheirMemberSays) {
    const PauseCase& c = GetParam();
    const glm::vec3 start{-20, 0, -20};
    build([&](engine::Scene& scene) { add(scene, c.prefab, square("Walker", start)); });

    std::vector<float> stops;
    glm::vec3 before = start;
    int standing = position("Walker") == start ? 1 : 0;  // the first frame, already run
    for (int frame = 0; frame < 60 * 90 && stops.size() < c.pauses.size(); ++frame) {
        before = position("Walker");
        world.step();
        if (position("Walker") == before) {
            ++standing;
        } else if (standing > 0) {
            stops.push_back(static_cast<float>(standing - 1) * dt());
            standing = 0;
        }
    }
    ASSERT_EQ(stops.size(), c.pauses.size());
    for (std::size_t i = 0; i < stops.size(); ++i) {
        EXPECT_GE(stops[i], c.pauses[i] - 1e-3f) << "stop " << i;
        EXPECT_LT(stops[i], c.pauses[i] + dt() + 1e-3f) << "stop " << i;
    }
}

// At starttarget, target2, target3, target4, starttarget again, target2 again: the first stop
// at starttarget is the first leg's, the later ones the loop's.
INSTANTIATE_TEST_SUITE_P(
    Members, PatrolPauses,
    ::testing::Values(PauseCase{Prefab::lion, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
                      PauseCase{Prefab::wolf, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
                      PauseCase{Prefab::wolf_new, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
                      PauseCase{Prefab::stag, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
                      PauseCase{Prefab::stag_snow, {4, 3.8f, 4, 3.8f, 3, 3.8f}},
                      PauseCase{Prefab::stag_walking, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
                      PauseCase{Prefab::bear_snow, {2, 2.5f, 2, 2.5f, 2, 2.5f}},
                      PauseCase{Prefab::boar_walk, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
                      PauseCase{Prefab::rabbit_new, {2, 2, 2, 2.8f, 2, 2}},
                      // No first leg: it sets off for target2 at once and closes its loop at target1.
                      PauseCase{Prefab::stag_headshoot, {3.8f, 4, 3.8f, 3, 3.8f}}));

}  // namespace
