// The campaign set-up of a scene its data left short: a level whose animal or stand the scene
// lacks is set up as far as it goes, with one log line naming what is missing.
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/level/campaign_setup.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/state/road.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

class CampaignSetupTest : public test_support::WorldTest {
protected:
    // The campaign road is a note for the whole process: tests after this one start on the other.
    void TearDown() override { game::set_road(game::Road::quarry); }
};

TEST_F(CampaignSetupTest, AMissingAnimalOrStandIsReportedAndTheRestSetUp) {
    game::write_campaign_flags(world.runtime.store(), 12);  // two lions from the lions' stand, "Level8"
    world.build(
        [](engine::Scene& scene) {
            scene.create("lion1").set_active(false);
            scene.create("Player");
            auto& setup = scene.create("CampaignSetup").add_component<game::CampaignSetup>();
            setup.player = *scene.find("Player");
            setup.bind_named_objects(scene);
        },
        "Level8");
    world.step();
    EXPECT_TRUE(world.scene().find("lion1")->active_self()) << "the lion the scene has";
    EXPECT_TRUE(world.runtime.log.contains("CampaignSetup: lion2 is not in Level8; skipped"));
    EXPECT_TRUE(world.runtime.log.contains("CampaignSetup: lioncampoint is not in Level8; skipped"));
}

}  // namespace
