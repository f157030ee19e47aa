// The advertising component over the real house network: the retry of a failed rewarded
// video backs off and starts over once a load fills, and a component that goes with loads
// still on their way is never called back.
#include <gtest/gtest.h>

#include "content/prefabs/monetization.hpp"
#include "engine/platform/ad_service.hpp"
#include "game/ads/tamblin_monetization.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using game::TamblinMonetization;

class TamblinMonetizationTest : public test_support::WorldTest {
protected:
    void SetUp() override { start_counts = TamblinMonetization::reward; }
    TamblinMonetization& build() {
        world.build([](engine::Scene& s) { content::add_monetization(s); });
        world.step();
        return *TamblinMonetization::Instance;
    }
    engine::AdService& ads() { return engine::AdService::of(world.runtime); }
    int reward_requests() const { return TamblinMonetization::reward.requests - start_counts.requests; }

    game::AdCounts start_counts;
};

TEST_F(TamblinMonetizationTest, AFailedRewardedVideoIsRetriedLaterEachTimeAndPromptlyAgainOnceOneFills) {
    ads().configure("fill_percent", "0");
    TamblinMonetization& m = build();
    world.run_for(8.5f);  // requests near 0, 1.3, 3.6 and 7.9 s
    EXPECT_EQ(reward_requests(), 4);
    EXPECT_FLOAT_EQ(m.reward_retry_delay(), 16);

    ads().configure("fill_percent", "100");
    world.run_for(9);  // the retry near 16.2 s fills
    EXPECT_EQ(reward_requests(), 5);
    EXPECT_TRUE(m._rewardBasedVideo->is_loaded());
    EXPECT_FLOAT_EQ(m.reward_retry_delay(), TamblinMonetization::first_reward_retry);
}

TEST_F(TamblinMonetizationTest, AComponentDestroyedWithLoadsOnTheWayIsNeverCalledBack) {
    const game::AdCounts banner = TamblinMonetization::banner, interstitial = TamblinMonetization::interstitial;
    TamblinMonetization& m = build();
    world.scene().destroy(m.object());
    world.run_for(1);
    EXPECT_EQ(TamblinMonetization::banner.loaded, banner.loaded);
    EXPECT_EQ(TamblinMonetization::interstitial.loaded, interstitial.loaded);
    EXPECT_EQ(TamblinMonetization::reward.loaded, start_counts.loaded);
    EXPECT_FALSE(TamblinMonetization::Instance);
}

}  // namespace
