// The animal prefabs: every clip a behaviour asks for is on its model, and the
// objects a shot and a script find bear the names the behaviour compares.
#include <set>
#include <string>

#include "engine/world/animation.hpp"
#include "game/wildlife/waypoint_animals.hpp"
#include "tests/game/wildlife/wildlife_fixture.hpp"

namespace {

using test_support::WildlifeTest;
using Prefab = content::AnimalPrefab;

// Feeds the parameterised test below; a walker left out of this list is not checked there.
constexpr Prefab walkers[] = {Prefab::lion,      Prefab::wolf,           Prefab::wolf_new,  Prefab::stag,
                              Prefab::stag_snow, Prefab::stag_walking,   Prefab::stag_headshoot,
                              Prefab::bear_snow, Prefab::boar_walk,      Prefab::rabbit_new};

// Every clip the member's table can ask for.
std::set<std::string_view> clips_of(const game::WalkerKind& k) {
    std::set<std::string_view> clips{k.moving_clip, k.death_clip};
    clips.insert(k.arrival_clips.begin(), k.arrival_clips.end());
    // Without an alarm the kind's alarm, run and route clips are not asked for, so the model need
    // not carry them.
    if (k.alarm != game::Alarm::none) {
        clips.insert(k.alarm_clip);
        clips.insert("run");
        // A route ends either in a strike or in a rest, so only the clip of its own ending is
        // required.
        clips.insert(k.route.strikes ? k.route.strike.clip : k.route.rest_clip);
    }
    return clips;
}

class WalkerPrefab : public WildlifeTest, public ::testing::WithParamInterface<Prefab> {};

TEST_P(WalkerPrefab, CarriesItsClipsAndNamesItsParts) {
    build([&](engine::Scene& scene) {
        add(scene, GetParam(), square("Beast", {0, 0, 0}, 12, {{20, 0, 0}, {20, 0, 5}, {20, 0, 10}, {20, 0, 15},
                                                               {20, 0, 20}}));
    });
    auto& walker = behaviour("Beast");
    const game::WalkerKind& kind = walker.kind();
    auto* animation = world.scene().find("Beast")->get_component<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    for (std::string_view clip : clips_of(kind)) EXPECT_TRUE(animation->has_clip(clip)) << clip;

    EXPECT_EQ(walker.transformname, "Beast");
    // Compares addresses: the reference must lead to the animal's own transform and not to that of
    // another object.
    EXPECT_EQ(&walker.myTransform->transform(), &walker.transform());
    auto* head = world.scene().find("Beast")->get_component_in_children<game::Hit_Head>();
    ASSERT_NE(head, nullptr);
    // A stag's head object bears the animal's name, since a stag answers a head hit only when the
    // record names it; on other kinds the name must differ.
    EXPECT_EQ(head->object().name == "Beast", kind.stag);
    if (kind.stag) {
        EXPECT_EQ(walker.headhit.get(), head);
        EXPECT_NE(walker.bodyhit.get(), nullptr);
        EXPECT_TRUE(static_cast<bool>(walker.labelobject));
    }
    for (int n = 1; n <= kind.route.points; ++n) {
        // Numbering starts at 1, so a route of two run points needs runpoint1 and runpoint2.
        const std::string name = (kind.route.run_points ? "runpoint" : "attackpoint") + std::to_string(n);
        EXPECT_NE(world.scene().find(name), nullptr) << name;
    }
    EXPECT_NE(world.scene().find(kind.first_leg ? "starttarget" : "target1"), nullptr);
    EXPECT_NE(world.scene().find("BeastRoute"), nullptr);
    // Matches the form of the missing-field messages, where a colon follows the quoted object
    // name, as in the last test.
    EXPECT_FALSE(world.runtime.log.contains("Beast\":"));  // nothing reported missing
}

INSTANTIATE_TEST_SUITE_P(Members, WalkerPrefab, ::testing::ValuesIn(walkers));

// Missing scene data is named in the log, and the animal stands rather than failing.
TEST_F(WildlifeTest, AWalkerWithoutItsWaypointsSaysSoAndStands) {
    // The references are cleared while the scene is being built, before the controller's first
    // step.
    build([&](engine::Scene& scene) {
        engine::SceneObject& lion = add(scene, Prefab::lion, square("Lion1", {5, 0, 5}));
        auto& w = *lion.get_component<game::LionController>();
        w.target2.reset();
        w.player.reset();
    });
    world.run_for(5);
    EXPECT_TRUE(world.runtime.log.contains("LionController on \"Lion1\": target2 is not set"));
    EXPECT_TRUE(world.runtime.log.contains("LionController on \"Lion1\": player is not set"));
    // An exact comparison: the lion may not drift on any axis in the five seconds.
    EXPECT_EQ(position("Lion1"), glm::vec3(5, 0, 5));
}

}  // namespace
