/*
 * Loads, shows and counts banner, interstitial and rewarded video ads, and raises the stored score
 * when a rewarded video closes. On start the component copies the ad keys and requests each kind
 * in use; after that the ad units' events drive it, through tables that pair an event with a
 * member function. A loaded banner is shown at once, while the other kinds wait for a show call.
 * Closing an interstitial or a rewarded video requests the next one, and a rewarded video that
 * fails to load is retried after a growing delay.
 */
#include "game/ads/tamblin_monetization.hpp"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/core/runtime.hpp"
#include "game/state/advertising.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/static_variables.hpp"

namespace game {

engine::Ref<TamblinMonetization> TamblinMonetization::Instance;
// Static, so the counts run on for the whole process and do not start again with a new component.
AdCounts TamblinMonetization::banner, TamblinMonetization::interstitial, TamblinMonetization::reward;
int TamblinMonetization::reward_closed = 0;

namespace {

using engine::AdEvent;
using T = TamblinMonetization;

constexpr int reward_for_a_video = 100;  // added to "GameScore" at every close

// Which handler each event of an ad unit calls.
struct HandlerRow {
    AdEvent event;
    void (T::*handler)();
};

constexpr HandlerRow banner_handlers[] = {
    {AdEvent::loaded, &T::HandleAdLoaded},
    {AdEvent::failed_to_load, &T::HandleAdFailedToLoad},
    {AdEvent::opened, &T::HandleAdOpened},
    {AdEvent::closed, &T::HandleAdClosed},
    {AdEvent::left_application, &T::HandleAdLeftApplication},
};

constexpr HandlerRow interstitial_handlers[] = {
    {AdEvent::loaded, &T::HandleInterstitialLoaded},
    {AdEvent::failed_to_load, &T::HandleInterstitialFailedToLoad},
    {AdEvent::opened, &T::HandleInterstitialOpened},
    {AdEvent::closed, &T::HandleInterstitialClosed},
    {AdEvent::left_application, &T::HandleInterstitialLeftApplication},
};

constexpr HandlerRow rewarded_video_handlers[] = {
    {AdEvent::loaded, &T::HandleRewardBasedVideoLoaded},
    {AdEvent::failed_to_load, &T::HandleRewardBasedVideoFailedToLoad},
    {AdEvent::opened, &T::HandleRewardBasedVideoOpened},
    {AdEvent::started, &T::HandleRewardBasedVideoStarted},
    {AdEvent::rewarded, &T::HandleRewardBasedVideoRewarded},
    {AdEvent::closed, &T::HandleRewardBasedVideoClosed},
    {AdEvent::left_application, &T::HandleRewardBasedVideoLeftApplication},
};

// The unit calls the component's handlers only while the component lives.
void subscribe(engine::AdUnit& unit, T& component, std::span<const HandlerRow> table) {
    // Each callback keeps its own copy of the member pointer and drops the event's arguments,
    // which the handlers do not take.
    for (const HandlerRow& row : table)
        unit.subscribe(row.event, component, [&component, handler = row.handler](const engine::AdEventArgs&) {
            (component.*handler)();
        });
}

}  // namespace

engine::AdService& TamblinMonetization::service() const { return engine::AdService::of(runtime()); }

void TamblinMonetization::on_create() {
    // The first component takes Instance. A later one, such as a copy made when its scene is
    // loaded again, destroys its whole object and returns before that object is marked to survive
    // loads.
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        scene().destroy(object());
        return;
    }
    object().survive_loads = true;
}

void TamblinMonetization::on_start() {
    // The service's rewarded video unit is fetched and subscribed to once here and reused for
    // every load, whereas banners and interstitials get a new unit, and new subscriptions, with
    // each request.
    if (UseRewardAds) {
        _rewardBasedVideo = service().rewarded_video();
        subscribe(*_rewardBasedVideo, *this, rewarded_video_handlers);
    }
    // The keys must be in place before the requests below, which pass them to the service. Without
    // an asset the key members keep the values they had.
    if (MonetizationAsset) {
        _interstitialKey = MonetizationAsset->InterstitialKey;
        _rewardedVideoKey = MonetizationAsset->RewardVideoKey;
        _bannerKey = MonetizationAsset->BannerKey;
    }
    if (UseInterstitialAds) RequestInterstitial();
    if (UseRewardAds) RequestRewardBasedVideo();
    if (UseBannerAds) RequestBanner(BannerAdPosition);
}

// True means the message was recognised, not that an ad appeared: the show call may only start a
// load, or do nothing when that kind is not in use.
bool TamblinMonetization::on_message(std::string_view message) {
    if (message == show_interstitial_message) {
        ShowInterstitial();
        return true;
    }
    if (message == show_rewarded_video_message) {
        ShowRewardBasedVideo();
        return true;
    }
    return false;
}

// --- requests ---------------------------------------------------------------------

void TamblinMonetization::RequestBanner(engine::AdPosition position) {
    _bannerView = service().create_banner(_bannerKey, engine::AdSize::full_width_adaptive(), position);
    // Subscribed before load, so that no outcome of the load can come before its handlers are
    // attached.
    subscribe(*_bannerView, *this, banner_handlers);
    ++banner.requests;
    _bannerView->load(CreateAdRequest());
}

void TamblinMonetization::RequestInterstitial() {
    _interstitial = service().create_interstitial(_interstitialKey);
    subscribe(*_interstitial, *this, interstitial_handlers);
    ++interstitial.requests;
    _interstitial->load(CreateAdRequest());
}

void TamblinMonetization::RequestRewardBasedVideo() {
    if (!_rewardBasedVideo) return;  // rewarded videos are not in use
    ++reward.requests;
    // This unit takes its key with each load, not at creation as the other two do.
    _rewardBasedVideo->load(CreateAdRequest(), _rewardedVideoKey);
}

engine::AdRequest TamblinMonetization::CreateAdRequest() const { return engine::AdRequestBuilder().build(); }

// --- showing ----------------------------------------------------------------------

void TamblinMonetization::ShowInterstitial() {
    if (!UseInterstitialAds) return;
    // When nothing is loaded this call only starts a load. The loaded handler does no more than
    // count, so showing that ad takes another call.
    if (_interstitial && _interstitial->is_loaded())
        _interstitial->show();
    else
        RequestInterstitial();
}

void TamblinMonetization::ShowBannerAd() {
    if (!UseBannerAds) return;
    if (_bannerView) {
        const bool was_showing = _bannerView->is_showing();
        _bannerView->show();
        // Counts only a change from hidden to showing, so calling this again while the banner is
        // up adds nothing.
        if (!was_showing && _bannerView->is_showing()) ++banner.shown;
    }
    if (!StaticVariables::isBannerLoaded) RequestBanner(BannerAdPosition);
}

void TamblinMonetization::HideBannerAd() {
    if (UseBannerAds && _bannerView) _bannerView->hide();
}

void TamblinMonetization::ShowRewardBasedVideo() {
    if (!UseRewardAds) return;
    if (_rewardBasedVideo && _rewardBasedVideo->is_loaded())
        _rewardBasedVideo->show();
    else
        RequestRewardBasedVideo();
}

// --- handlers ---------------------------------------------------------------------

void TamblinMonetization::HandleAdLoaded() {
    ++banner.loaded;
    // Set before the call below: with the flag still false, ShowBannerAd would request another
    // banner.
    StaticVariables::isBannerLoaded = true;
    ShowBannerAd();
}

void TamblinMonetization::HandleAdFailedToLoad() { ++banner.failed; }

void TamblinMonetization::HandleInterstitialLoaded() { ++interstitial.loaded; }
// A failure is only counted here; the next ShowInterstitial finds nothing loaded and makes a new
// request.
void TamblinMonetization::HandleInterstitialFailedToLoad() { ++interstitial.failed; }
void TamblinMonetization::HandleInterstitialOpened() { ++interstitial.shown; }

void TamblinMonetization::HandleInterstitialClosed() { RequestInterstitial(); }

void TamblinMonetization::HandleRewardBasedVideoLoaded() {
    ++reward.loaded;
    // A success ends the run of failures, so the next failure waits the shortest time again.
    reward_retry_delay_ = first_reward_retry;
}

void TamblinMonetization::HandleRewardBasedVideoFailedToLoad() {
    ++reward.failed;
    // A network that fails every load would otherwise be asked again every frame. One retry
    // waits at a time: a load asked for meanwhile (the free-coins button) answers for itself.
    if (reward_retry_waiting_) return;
    // This retry uses the current delay, and the doubling applies to the next one: waits of d, 2d,
    // 4d and so on, up to longest_reward_retry.
    start(retry_reward_video(reward_retry_delay_));
    reward_retry_delay_ = std::min(reward_retry_delay_ * 2, longest_reward_retry);
}

engine::Task TamblinMonetization::retry_reward_video(float delay) {
    reward_retry_waiting_ = true;
    co_await engine::seconds(delay);
    // Cleared before the request, so that if this load fails too, its handler can start the next
    // wait instead of returning early.
    reward_retry_waiting_ = false;
    RequestRewardBasedVideo();
}

void TamblinMonetization::HandleRewardBasedVideoOpened() { ++reward.shown; }

void TamblinMonetization::HandleRewardBasedVideoClosed() {
    ++reward_closed;
    RequestRewardBasedVideo();
    engine::SettingsStore& store = runtime().store();
    // Held at the largest score rather than wrapped round to a negative one.
    const int score = store.get(keys::GameScore);
    // The limit is tested before adding, because signed overflow is undefined. With a 32-bit int,
    // a score of 2147483600 is above 2147483547 and becomes 2147483647, while 250 becomes 350.
    store.set(keys::GameScore, score > std::numeric_limits<int>::max() - reward_for_a_video
                                   ? std::numeric_limits<int>::max()
                                   : score + reward_for_a_video);
}

}  // namespace game
