// One contract for both ad networks: every load is answered exactly once, only
// through take_notices, and raised events come back in order. Then what only
// the house network does: it answers after the latency, on the clock it is
// given, the same way on every run.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/ad_backend.hpp"

namespace {

using engine::AdBackend;
using engine::AdEvent;
using engine::AdJob;
using engine::AdNotice;

enum class Network { null, house };

std::unique_ptr<AdBackend> open(Network network) {
    return network == Network::null ? engine::make_null_ad_backend() : engine::make_house_ad_backend(true);
}

// Frames of 1/60 s until the notices stop coming (a second with none), and all they gave.
std::vector<AdNotice> run(AdBackend& backend, double seconds) {
    std::vector<AdNotice> all;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        backend.advance(1.0 / 60);
        for (const AdNotice& n : backend.take_notices()) all.push_back(n);
    }
    return all;
}

class AdBackendContract : public ::testing::TestWithParam<Network> {};

INSTANTIATE_TEST_SUITE_P(Networks, AdBackendContract, ::testing::Values(Network::null, Network::house),
                         [](const ::testing::TestParamInfo<Network>& p) { return p.param == Network::null ? "null" : "house"; });

TEST_P(AdBackendContract, EveryLoadIsAnsweredOnceWithLoadedOrFailed) {
    auto backend = open(GetParam());
    for (std::uint64_t unit = 1; unit <= 6; ++unit) backend->load({unit, unit * 10, 0.2, unit % 2 == 0});
    const std::vector<AdNotice> notices = run(*backend, 1);
    ASSERT_EQ(notices.size(), 6u);
    for (std::uint64_t unit = 1; unit <= 6; ++unit) {
        const auto it = std::find_if(notices.begin(), notices.end(), [unit](const AdNotice& n) { return n.unit == unit; });
        ASSERT_NE(it, notices.end()) << "unit " << unit;
        EXPECT_EQ(it->ticket, unit * 10);
        // The null network has no fill at all; the house one answers as the job says.
        const bool fills = GetParam() == Network::house && unit % 2 == 0;
        EXPECT_EQ(it->event, fills ? AdEvent::loaded : AdEvent::failed_to_load) << "unit " << unit;
    }
}

TEST_P(AdBackendContract, RaisedEventsComeBackInTheOrderRaised) {
    auto backend = open(GetParam());
    const AdEvent raised[] = {AdEvent::opened, AdEvent::started, AdEvent::rewarded, AdEvent::closed};
    for (AdEvent e : raised) backend->raise({7, 3, e});
    const std::vector<AdNotice> notices = run(*backend, 0.05);
    ASSERT_EQ(notices.size(), std::size(raised));
    for (std::size_t i = 0; i < notices.size(); ++i) EXPECT_EQ(notices[i].event, raised[i]);
}

TEST_P(AdBackendContract, GoingWithLoadsPendingIsClean) {
    auto backend = open(GetParam());
    for (std::uint64_t unit = 1; unit <= 100; ++unit) backend->load({unit, unit, 5, true});
    backend->advance(0.1);
    backend.reset();  // no hang, nothing left running (the sanitizer runs watch for leaks and races)
}

TEST(HouseAdBackend, AnswersWhenTheLatencyHasPassedOnItsClockAndNotBefore) {
    auto backend = engine::make_house_ad_backend(true);
    backend->load({1, 1, 0.25, true});
    backend->load({2, 2, 0.1, false});
    backend->advance(0.09);
    EXPECT_TRUE(backend->take_notices().empty());
    backend->advance(0.02);  // 0.11 s: the shorter load is due
    std::vector<AdNotice> notices = backend->take_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].unit, 2u);
    EXPECT_EQ(notices[0].event, AdEvent::failed_to_load);
    backend->advance(0.13);  // 0.24 s
    EXPECT_TRUE(backend->take_notices().empty());
    backend->advance(0.02);
    notices = backend->take_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].unit, 1u);
    EXPECT_EQ(notices[0].event, AdEvent::loaded);
}

TEST(HouseAdBackend, LoadsDueInTheSameTickAreAnsweredInTheOrderTheyAreDue) {
    auto backend = engine::make_house_ad_backend(true);
    backend->load({1, 1, 0.3, true});
    backend->load({2, 2, 0.1, true});
    backend->load({3, 3, 0.2, true});
    backend->advance(1);
    const std::vector<AdNotice> notices = backend->take_notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].unit, 2u);
    EXPECT_EQ(notices[1].unit, 3u);
    EXPECT_EQ(notices[2].unit, 1u);
}

TEST(HouseAdBackend, WithoutLockstepTheAnswersStillAllArrive) {
    auto backend = engine::make_house_ad_backend(false);
    for (std::uint64_t unit = 1; unit <= 20; ++unit) backend->load({unit, unit, 0.05, true});
    backend->advance(0.1);
    std::size_t answered = 0;
    for (int tries = 0; tries < 2000 && answered < 20; ++tries) {
        answered += backend->take_notices().size();
        if (answered < 20) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(answered, 20u);
}

}  // namespace
