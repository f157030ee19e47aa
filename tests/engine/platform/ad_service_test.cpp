// The advertising service as game code sees it: events only in the frame's
// drain on the main thread and never for a destroyed owner; a shown full-screen
// ad takes the input until it is closed, and gives it back whole.
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/ad_service.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::AdEvent;
using engine::AdService;

// A button over the whole screen, as a panel's buttons lie under a full-screen ad.
struct PanelButton : engine::Component {
    engine::GuiStyle style = engine::AdLook::named_style("panelbutton");
    int presses = 0;
    void on_gui(engine::Gui& gui) override {
        // Covers the whole 1024 by 768 screen, so a tap anywhere that an ad fails to hold back
        // raises the count.
        if (gui.button({0, 0, 1024, 768}, style)) ++presses;
    }
};

class AdServiceTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        // The panel serves twice: its button shows whether touches get through, and its lifetime
        // owns the event subscriptions.
        world.build([this](engine::Scene& s) { panel = &s.create("panel").add_component<PanelButton>(); });
        ads().set_creatives({{"promo", nullptr, nullptr}});
    }
    AdService& ads() { return AdService::of(world.runtime); }

    // Subscribes `owner` to every event of the unit, counting them.
    void count_events(engine::AdUnit& unit, const engine::Lifetime& owner) {
        // The cast relies on the events being numbered from 0 without gaps, which also lets them
        // index the events array.
        for (int e = 0; e < engine::ad_event_count; ++e)
            unit.subscribe(static_cast<AdEvent>(e), owner, [this](const engine::AdEventArgs& args) {
                ++events[static_cast<int>(args.event)];
                // Checked inside the handler, so every delivered event is tested for its thread,
                // not just the last one.
                EXPECT_EQ(std::this_thread::get_id(), main_thread);
            });
    }
    int count(AdEvent e) const { return events[static_cast<int>(e)]; }

    // Loads an interstitial and steps until it is ready.
    std::shared_ptr<engine::InterstitialAd> loaded_interstitial() {
        // Subscribes before loading so no answer can be missed. The half second must outlast the
        // latency, since callers go on to show the ad at once.
        auto ad = ads().create_interstitial("house-interstitial");
        count_events(*ad, *panel);
        ad->load(engine::AdRequestBuilder().build());
        world.run_for(0.5f);
        EXPECT_TRUE(ad->is_loaded());
        return ad;
    }
    void tap_close() {
        const engine::DrawCommand* close = world.drawn("adclosestyle");
        // A failed assertion returns from this helper only; the calling test goes on. Callers step
        // once after the tap before they check for the closed event.
        ASSERT_NE(close, nullptr) << "no close button drawn";
        world.tap(close->rect.center());
    }

    PanelButton* panel = nullptr;
    // Counts add up over all units a test subscribes. They start at zero each time because gtest
    // builds a new fixture for every test.
    int events[engine::ad_event_count] = {};
    std::thread::id main_thread = std::this_thread::get_id();
};

TEST_F(AdServiceTest, ALoadIsAnsweredInALaterFrameOnTheMainThreadAfterTheLatency) {
    auto ad = ads().create_interstitial("house-interstitial");
    count_events(*ad, *panel);
    ad->load(engine::AdRequestBuilder().build());
    world.step();
    EXPECT_EQ(count(AdEvent::loaded), 0) << "the shortest latency is 150 ms";
    world.run_for(0.5f);
    EXPECT_EQ(count(AdEvent::loaded), 1);
    EXPECT_TRUE(ad->is_loaded());
}

TEST_F(AdServiceTest, ASecondLoadSupersedesTheFirstSoOneAnswerArrives) {
    auto ad = ads().create_interstitial("house-interstitial");
    count_events(*ad, *panel);
    ad->load(engine::AdRequestBuilder().build());
    ad->load(engine::AdRequestBuilder().build());
    world.run_for(1);
    // Adds both kinds of answer, so the test holds whether the load is filled or not. A full
    // second leaves time for a second answer to show up if the first load were still alive.
    EXPECT_EQ(count(AdEvent::loaded) + count(AdEvent::failed_to_load), 1);
}

TEST_F(AdServiceTest, NoEventReachesAnOwnerThatWasDestroyed) {
    auto ad = ads().create_interstitial("house-interstitial");
    count_events(*ad, *panel);
    ad->load(engine::AdRequestBuilder().build());
    // Destroys the owner while the load is still pending. The ad's handle is held by the test, so
    // the unit outlives its subscriber.
    world.scene().destroy(panel->object());
    world.run_for(1);
    EXPECT_EQ(count(AdEvent::loaded), 0);
    EXPECT_TRUE(ad->is_loaded()) << "the unit itself still loads";
}

TEST_F(AdServiceTest, AShownInterstitialTakesTheInputUntilClosedThenThePanelWorksAgain) {
    auto ad = loaded_interstitial();
    ad->show();
    world.step();
    EXPECT_EQ(count(AdEvent::opened), 1);
    EXPECT_EQ(ads().full_screen_ad(), ad.get());
    EXPECT_EQ(world.drawn("adclosestyle"), nullptr) << "the close button waits 2 s";

    // This point lies on the panel's button, and the same tap after the ad has closed must count.
    // That second tap proves the zero here is the ad's doing.
    world.tap({500, 600});
    EXPECT_EQ(panel->presses, 0) << "the panel under the ad took a touch";

    // Together with the step after show, this passes the 2 s wait, so the close button is drawn by
    // the time it is tapped.
    world.run_for(2);
    tap_close();
    world.step();
    EXPECT_EQ(count(AdEvent::closed), 1);
    EXPECT_EQ(ads().full_screen_ad(), nullptr);
    EXPECT_FALSE(ad->is_loaded()) << "an interstitial is shown once per load";
    // The close button also lies over the panel's button, so its tap could press both if the ad
    // released the input too early.
    EXPECT_EQ(panel->presses, 0) << "the close tap went through to the panel";

    world.tap({500, 600});
    EXPECT_EQ(panel->presses, 1);
}

TEST_F(AdServiceTest, AShownAdWhoseHandleWasDroppedStaysUpAndStillReportsItsClose) {
    auto ad = loaded_interstitial();
    ad->show();
    // Drops the test's only handle, so the service itself must keep the shown ad alive until it is
    // closed.
    ad.reset();  // a new request replaces the game's handle while the old ad is on screen
    world.run_for(2.5f);
    ASSERT_NE(ads().full_screen_ad(), nullptr);
    tap_close();
    world.step();
    EXPECT_EQ(count(AdEvent::closed), 1);
}

TEST_F(AdServiceTest, NothingIsShownWhileASceneLoadIsPending) {
    auto ad = loaded_interstitial();
    world.runtime.registry.add("Next", {});
    // The load stays pending after this call, so the show below has to be turned down.
    world.runtime.load_scene("Next");
    ad->show();
    world.step();
    EXPECT_EQ(ads().full_screen_ad(), nullptr);
    EXPECT_EQ(count(AdEvent::opened), 0);
    // A refused show must not use up the load, unlike a real one, after which is_loaded turns
    // false.
    EXPECT_TRUE(ad->is_loaded()) << "kept for the next show";
    EXPECT_TRUE(world.runtime.log.contains("a scene load is pending"));
}

TEST_F(AdServiceTest, TheRewardedVideoRewardsAFullViewingButClosesEarlyWithout) {
    auto video = ads().rewarded_video();
    count_events(*video, *panel);
    // One whole viewing: load, show, watch for the given time, close. The video is loaded anew
    // each time, while the subscriptions made above serve both viewings.
    const auto watch = [&](float seconds) {
        video->load(engine::AdRequestBuilder().build(), "house-reward");
        world.run_for(0.5f);
        ASSERT_TRUE(video->is_loaded());
        video->show();
        world.run_for(seconds);
        tap_close();
        world.step();
    };
    watch(1);
    EXPECT_EQ(count(AdEvent::started), 1);
    EXPECT_EQ(count(AdEvent::rewarded), 0);
    EXPECT_EQ(count(AdEvent::closed), 1);
    // The extra 0.1 s takes the viewing safely past the video's end, where the reward is earned.
    watch(static_cast<float>(AdService::video_length) + 0.1f);
    // The counts run on from the first viewing: two closes but one reward, so only the full
    // viewing paid.
    EXPECT_EQ(count(AdEvent::rewarded), 1);
    EXPECT_EQ(count(AdEvent::closed), 2);
    EXPECT_EQ(ads().rewarded_video(), video) << "one shared object for the program";
}

TEST_F(AdServiceTest, ABannerIsAFullWidthStripAtItsEdgeWhileShown) {
    auto banner = ads().create_banner("house-banner", engine::AdSize::full_width_adaptive(), engine::AdPosition::bottom);
    // Replaces the fixture's creative, which has no picture, with one whose texture is called
    // "strip", so the drawn banner can be found by that name.
    ads().set_creatives({{"promo", engine::TextureRef(new engine::Texture{"strip", 1, 1, {0, 0, 0, 255}}), nullptr}});
    banner->load(engine::AdRequestBuilder().build());
    // Shown before the load is answered; the banner has to appear by itself once it is ready.
    banner->show();
    world.run_for(0.5f);
    const engine::DrawCommand* strip = world.drawn("strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->rect.width, 1024);
    // y grows downwards, so a strip at the bottom ends exactly at the screen height of 768.
    EXPECT_FLOAT_EQ(strip->rect.y + strip->rect.height, 768);
    EXPECT_EQ(ads().full_screen_ad(), nullptr) << "a banner leaves the game its input";
    banner->hide();
    world.step();
    EXPECT_EQ(world.drawn("strip"), nullptr);
}

TEST_F(AdServiceTest, FillComesFromTheSeededGeneratorSoTheSameSeedGivesTheSameAnswers) {
    const auto answers = [](std::uint64_t seed) {
        // A fresh world for each call, so no earlier draw from the generator can shift the
        // answers. The seed is set before the loads that use it.
        test_support::World w;
        w.runtime.random.reseed(seed);
        AdService& ads = AdService::of(w.runtime);
        ads.configure("fill_percent", "50");
        std::string seen;
        // Holds the handles until the results are read below, one character per unit in the order
        // of creation.
        std::vector<std::shared_ptr<engine::InterstitialAd>> units;
        for (int i = 0; i < 16; ++i) {
            units.push_back(ads.create_interstitial("x"));
            units.back()->load(engine::AdRequestBuilder().build());
        }
        w.run_for(0.5f);
        for (const auto& u : units) seen += u->is_loaded() ? '1' : '0';
        return seen;
    };
    EXPECT_EQ(answers(7), answers(7));
    // With only equal answers the comparison above would prove little, so the 16 loads must
    // include both a filled and an unfilled one.
    EXPECT_NE(answers(7).find('0'), std::string::npos);
    EXPECT_NE(answers(7).find('1'), std::string::npos);
}

TEST_F(AdServiceTest, SwitchedOffEveryLoadFails) {
    ads().configure("enabled", "0");
    EXPECT_EQ(ads().backend_name(), "null");
    auto ad = ads().create_interstitial("house-interstitial");
    count_events(*ad, *panel);
    ad->load(engine::AdRequestBuilder().build());
    // One step is enough here: the null network fails the load without the house network's latency
    // of at least 150 ms.
    world.step();
    EXPECT_EQ(count(AdEvent::failed_to_load), 1);
}

}  // namespace
