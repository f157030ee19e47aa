// The one advertising component: it loads a banner, an interstitial and the
// rewarded video when it starts, keeps one of each ready, and shows them when
// asked. It lives from the first scene that holds it to the end of the run;
// copies in later scenes remove themselves. The game reaches it by the named
// messages of game/state/advertising.hpp (the HUD's interstitials, the main
// menu's rewarded video). Its counters let scripts check the placements.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/platform/ad_service.hpp"
#include "game/ads/monetization_settings.hpp"

namespace game {

// How often one kind of ad was asked for, answered and put on screen, since the start.
struct AdCounts {
    int requests = 0;
    int loaded = 0;
    int failed = 0;
    int shown = 0;
};

class TamblinMonetization final : public engine::Component {
public:
    // The live advertising component; empty before the first one is made.
    static engine::Ref<TamblinMonetization> Instance;

    static AdCounts banner, interstitial, reward;
    static int reward_closed;  // rewarded videos closed, watched to the end or not

    // Scene data.
    bool UseBannerAds = true, UseInterstitialAds = true, UseRewardAds = true;
    engine::AdPosition BannerAdPosition = engine::AdPosition::top;
    std::shared_ptr<const MonetizationSettings> MonetizationAsset;

    // Copied from the asset at start.
    std::string _bannerKey, _interstitialKey, _rewardedVideoKey;
    std::shared_ptr<engine::BannerView> _bannerView;
    std::shared_ptr<engine::InterstitialAd> _interstitial;
    std::shared_ptr<engine::RewardedVideoAd> _rewardBasedVideo;  // shared by the whole program

    // A failed rewarded-video load is tried again after this long, doubled at every failure up
    // to the cap and back to the first after a load fills (seconds of scaled game time).
    static constexpr float first_reward_retry = 1, longest_reward_retry = 60;

    void on_create() override;
    void on_start() override;
    bool on_message(std::string_view message) override;

    void RequestBanner(engine::AdPosition position);
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    engine::AdRequest CreateAdRequest() const;
    void ShowInterstitial();
    void ShowBannerAd();
    void HideBannerAd();
    void ShowRewardBasedVideo();

    // Banner events.
    void HandleAdLoaded();
    void HandleAdFailedToLoad();
    void HandleAdOpened() {}
    void HandleAdClosed() {}
    void HandleAdLeftApplication() {}
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad();
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication() {}
    // Rewarded-video events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted() {}
    void HandleRewardBasedVideoRewarded() {}
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication() {}

    // Seconds the next retry of a failed rewarded video waits.
    float reward_retry_delay() const { return reward_retry_delay_; }

private:
    engine::AdService& service() const;
    engine::Task retry_reward_video(float delay);

    float reward_retry_delay_ = first_reward_retry;
    bool reward_retry_waiting_ = false;
};

}  // namespace game
