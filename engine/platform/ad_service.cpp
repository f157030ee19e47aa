/*
 * Runs the life of an ad from request to reward: a unit asks the service for a load, the service
 * hands the backend a job, and the answer comes back as a notice that moves the unit's state and
 * calls its subscribers. Opened, started, rewarded and closed events take the same road through
 * the backend, so handlers run from advance and not inside show or the drawing code. A unit must
 * be loaded before it can be shown, and one full-screen ad at a time holds the screen. The service
 * tracks units by weak pointer, so the caller's handle normally decides how long one lives.
 */
#include "engine/platform/ad_service.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/runtime.hpp"

namespace engine {

namespace {

std::string_view kind_name(AdKind kind) {
    switch (kind) {
    case AdKind::banner: return "banner";
    case AdKind::interstitial: return "interstitial";
    case AdKind::rewarded_video: return "rewarded video";
    }
    return "ad";
}

// Picks the network from `enabled` alone. Other settings are read from the configuration at each
// load, so changing them needs no new backend.
std::unique_ptr<AdBackend> make_backend(const AdConfig& config, bool lockstep) {
    return config.enabled ? make_house_ad_backend(lockstep) : make_null_ad_backend();
}

// The largest rectangle of the picture's shape that fits `box`, centred in it.
Rect fitted(const TextureRef& picture, Rect box) {
    // No picture, or one without a size, takes the whole box; this also keeps the divisions below
    // away from zero.
    if (!picture || picture->width <= 0 || picture->height <= 0) return box;
    const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    // The tighter side decides: a 200x100 picture has aspect 2, so in a 100x100 box the width is
    // min(100, 200) = 100, the height 50, and it sits 25 down.
    const float width = std::min(box.width, box.height * aspect), height = width / aspect;
    return {box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
}

}  // namespace

// --- the units ----------------------------------------------------------------------

void AdUnit::subscribe(AdEvent event, const Lifetime& owner, AdHandler handler) {
    // Only a weak hold on the owner is kept. Subscriptions outlast a load, so subscribing again
    // before each load would call the handler several times per event.
    subscribers_[static_cast<std::size_t>(event)].push_back({owner.token(), std::move(handler)});
}

void AdUnit::start_load(const AdRequest&) {
    // A unit the game still holds after the service has gone has a null service here, and its
    // loads and shows do nothing.
    if (service_) service_->load(*this);
}

void InterstitialAd::show() {
    if (service_) service_->show_full_screen(*this);
}

void RewardedVideoAd::load(const AdRequest& request, std::string id) {
    set_id(std::move(id));
    start_load(request);
}

void RewardedVideoAd::show() {
    if (service_) service_->show_full_screen(*this);
}

// --- the service --------------------------------------------------------------------

AdService& AdService::of(Runtime& runtime) { return runtime.system<AdService>(runtime, AdConfig{}, true); }

AdService& AdService::install(Runtime& runtime, const AdConfig& config, bool lockstep) {
    // An existing service is changed in place, since units point to it. The new backend knows
    // nothing of the old one's loads, so the count restarts at zero.
    if (AdService* service = runtime.find_system<AdService>()) {
        service->config_ = config;
        service->lockstep_ = lockstep;
        service->backend_ = make_backend(config, lockstep);
        service->loads_on_the_way_ = 0;
        return *service;
    }
    return runtime.system<AdService>(runtime, config, lockstep);
}

AdService::AdService(Runtime& runtime, const AdConfig& config, bool lockstep)
    : runtime_(runtime), config_(config), lockstep_(lockstep), backend_(make_backend(config, lockstep)) {}

AdService::~AdService() {
    backend_.reset();  // joins the worker first: nothing is raised after this
    // Units can outlive the service in the game's hands; clearing their pointer keeps later calls
    // from reaching a destroyed object.
    for (auto& [serial, weak] : units_)
        if (auto unit = weak.lock()) unit->service_ = nullptr;
}

std::string AdService::configure(std::string_view key, std::string_view value) {
    const bool was_enabled = config_.enabled;
    std::string problem = config_.apply(key, value);
    if (!problem.empty()) runtime_.log.write("ads: " + problem);
    // Only a real switch replaces the network; setting `enabled` to the value it already has
    // leaves running loads alone.
    if (config_.enabled != was_enabled) {
        backend_ = make_backend(config_, lockstep_);
        loads_on_the_way_ = 0;
    }
    return problem;
}

// Takes ownership of a freshly made unit; the unit constructors are private, which rules out
// make_shared. Serials are not reused, so a late notice for a dead unit cannot reach a newer one.
template <class T>
std::shared_ptr<T> AdService::adopt(T* made) {
    std::shared_ptr<T> unit(made);
    unit->serial_ = next_serial_++;
    units_[unit->serial_] = unit;
    return unit;
}

std::shared_ptr<RewardedVideoAd> AdService::rewarded_video() {
    if (!rewarded_video_) rewarded_video_ = adopt(new RewardedVideoAd(*this));
    return rewarded_video_;
}

std::shared_ptr<InterstitialAd> AdService::create_interstitial(std::string id) {
    return adopt(new InterstitialAd(*this, std::move(id)));
}

std::shared_ptr<BannerView> AdService::create_banner(std::string id, AdSize size, AdPosition position) {
    return adopt(new BannerView(*this, std::move(id), size, position));
}

const AdUnit* AdService::full_screen_ad() const {
    return full_screen_ && full_screen_->is_shown() ? full_screen_.get() : nullptr;
}

void AdService::load(AdUnit& unit) {
    // Loading would overwrite the shown state, and the ad would leave the screen without a closed
    // event.
    if (unit.is_shown()) {
        runtime_.log.write("ads: the " + std::string(kind_name(unit.kind())) + " is on screen; load ignored");
        return;
    }
    // Drawn here, on the main thread, from the game's seeded generator: the same script gives
    // the same fills and latencies on every run.
    AdJob job;
    job.unit = unit.serial_;
    // Job and unit get the same new ticket, so an earlier load's answer no longer matches and is
    // dropped in deliver.
    job.ticket = unit.ticket_ = next_ticket_++;
    // The upper bound is exclusive, hence the + 1: the defaults 150 and 400 give 0.15 to 0.4
    // seconds. Adding, removing or reordering draws here changes what a seeded script replays.
    job.latency = runtime_.random.range(config_.latency_min_ms, config_.latency_max_ms + 1) / 1000.0;
    job.fills = runtime_.random.range(0, 100) < config_.fill_percent;
    // Kept apart from the current creative until the load fills; -1 means there was nothing to
    // choose from.
    unit.pending_creative_ = creatives_.empty() ? -1 : runtime_.random.range(0, static_cast<int>(creatives_.size()));
    unit.state_ = AdUnit::State::loading;
    ++loads_on_the_way_;
    backend_->load(job);
}

void AdService::show_full_screen(AdUnit& unit) {
    if (!unit.is_loaded()) return;
    const std::string what(kind_name(unit.kind()));
    // The scene is about to go: its panel would come back as another scene under the ad.
    if (runtime_.load_pending()) {
        runtime_.log.write("ads: " + what + " not shown: a scene load is pending");
        return;
    }
    if (full_screen_ad()) {
        runtime_.log.write("ads: " + what + " not shown: another ad is on screen");
        return;
    }
    unit.state_ = AdUnit::State::shown;
    // Turns the service's weak entry into a real hold, so the ad stays alive while on screen.
    full_screen_ = units_[unit.serial_].lock();
    shown_at_ = runtime_.time.unscaled_time;
    reward_raised_ = false;
    raise(unit, AdEvent::opened);
    if (unit.kind() == AdKind::rewarded_video) raise(unit, AdEvent::started);
}

void AdService::close_full_screen() {
    // Emptying the slot first makes a second close harmless and releases the input at once.
    const std::shared_ptr<AdUnit> unit = std::exchange(full_screen_, nullptr);
    if (!unit) return;
    unit->state_ = AdUnit::State::idle;  // shown once: it needs a new load
    // deliver finds units through weak pointers, so without this hold a unit the game has dropped
    // would die before its closed event.
    closing_.push_back(unit);
    raise(*unit, AdEvent::closed);
}

void AdService::raise(const AdUnit& unit, AdEvent event) { backend_->raise({unit.serial_, unit.ticket_, event}); }

// Counted in unscaled time, so the game's time scale neither stretches nor shortens an ad.
double AdService::seconds_shown() const { return runtime_.time.unscaled_time - shown_at_; }

void AdService::advance(Scene&, float) {
    // Only the loads on their way need the network's clock: a latency counts from its load.
    if (loads_on_the_way_ > 0) backend_->advance(runtime_.time.unscaled_delta_time);
    // The reward is raised once per showing, on the first frame at or past the full length: a
    // video opened at 12.0 s earns it from 17.0 s. Closed earlier, it earns nothing.
    if (const AdUnit* shown = full_screen_ad();
        shown && shown->kind() == AdKind::rewarded_video && !reward_raised_ && seconds_shown() >= video_length) {
        reward_raised_ = true;
        raise(*shown, AdEvent::rewarded);
    }
    for (const AdNotice& notice : backend_->take_notices()) {
        // Counted before deliver, which may drop the notice: superseded loads and those of dead
        // units were counted too.
        if (notice.event == AdEvent::loaded || notice.event == AdEvent::failed_to_load) --loads_on_the_way_;
        deliver(notice);
    }
    // Pruned after the drain, once handlers have had their chance to drop units.
    std::erase_if(units_, [](const auto& entry) { return entry.second.expired(); });
}

void AdService::deliver(const AdNotice& notice) {
    const auto found = units_.find(notice.unit);
    if (found == units_.end()) return;
    const std::shared_ptr<AdUnit> unit = found->second.lock();  // alive while its handlers run
    if (!unit) return;
    if (notice.event == AdEvent::loaded || notice.event == AdEvent::failed_to_load) {
        if (notice.ticket != unit->ticket_ || unit->state_ != AdUnit::State::loading) return;  // superseded
        const bool filled = notice.event == AdEvent::loaded;
        unit->state_ = filled ? AdUnit::State::loaded : AdUnit::State::idle;
        if (filled) unit->creative_ = unit->pending_creative_;
    }
    // A copy: a handler may subscribe more, or drop the last hold on the unit.
    std::vector<AdUnit::Subscriber>& subscribers = unit->subscribers_[static_cast<std::size_t>(notice.event)];
    std::erase_if(subscribers, [](const AdUnit::Subscriber& s) { return s.owner.expired(); });
    // The owner is checked again before each call, because an earlier handler in this round may
    // have destroyed a later one's owner.
    const std::vector<AdUnit::Subscriber> called = subscribers;
    for (const AdUnit::Subscriber& s : called)
        if (!s.owner.expired()) s.handler({notice.event});
    if (notice.event == AdEvent::closed) std::erase(closing_, unit);
}

// --- drawing ------------------------------------------------------------------------

Rect AdService::banner_rect(AdSize size, AdPosition position, glm::vec2 screen) {
    // An adaptive banner is about a tenth of the screen high, within the sizes phones use.
    const float width = size.width > 0 ? std::min(static_cast<float>(size.width), screen.x) : screen.x;
    // An adaptive height on a 720 pixel screen is 64.8; on 1080 it would be 97.2 and is held to
    // 90. A height given by the caller is not clamped.
    const float height = size.height > 0 ? static_cast<float>(size.height) : std::clamp(screen.y * 0.09f, 50.0f, 90.0f);
    const float y = position == AdPosition::top ? 0 : screen.y - height;
    return {(screen.x - width) / 2, y, width, height};
}

const AdCreative* AdService::creative_of(const AdUnit& unit) const {
    const int i = unit.creative();
    // Units keep an index, not a pointer, so replacing the creatives cannot leave one dangling; an
    // index beyond a shorter list draws nothing.
    return i >= 0 && i < static_cast<int>(creatives_.size()) ? &creatives_[static_cast<std::size_t>(i)] : nullptr;
}

void AdService::gui_overlay(Gui& gui) {
    // Banners go first so that a full-screen ad covers them.
    draw_banners(gui);
    if (const AdUnit* shown = full_screen_ad()) draw_full_screen(gui, *shown);
}

void AdService::draw_banners(Gui& gui) {
    for (const auto& [serial, weak] : units_) {
        const auto unit = weak.lock();
        if (!unit || unit->kind() != AdKind::banner) continue;
        const auto& banner = static_cast<const BannerView&>(*unit);
        const AdCreative* creative = creative_of(banner);
        // A banner that is reloading is not in the loaded state, so it disappears until the new
        // load fills.
        if (!banner.is_showing() || !creative) continue;
        gui.draw_texture(banner_rect(banner.size(), banner.position(), gui.screen_size()), creative->strip);
    }
}

void AdService::draw_full_screen(Gui& gui, const AdUnit& unit) {
    const glm::vec2 screen = gui.screen_size();
    const float unit_px = screen.y / 100;  // the layout is in hundredths of the screen height
    const double shown = seconds_shown();
    const bool video = unit.kind() == AdKind::rewarded_video;
    gui.draw_texture({0, 0, screen.x, screen.y}, look_.backdrop);
    if (const AdCreative* creative = creative_of(unit)) {
        const TextureRef& poster = creative->poster;
        // The poster's box ends at 84 hundredths of the height, leaving room for the countdown at
        // 87 and the bar at 94.
        Rect r = fitted(poster, {screen.x * 0.08f, unit_px * 8, screen.x * 0.84f, unit_px * 76});
        if (video) {
            // The promotion moves: it slowly draws nearer over the length of the video.
            const float grow = 1 + 0.08f * static_cast<float>(std::min(shown / video_length, 1.0));
            // Grows about its centre by shifting half the gain: a 500 pixel width ends at 540, its
            // left edge 20 further left.
            r = {r.x - r.width * (grow - 1) / 2, r.y - r.height * (grow - 1) / 2, r.width * grow, r.height * grow};
        }
        gui.draw_texture(r, poster);
    }
    if (video) {
        // Rounded up so the line reads 1 until the full length has passed: 4.2 s shown leaves 0.8,
        // shown as 1. Zero comes at the same moment advance raises the reward.
        const int left = static_cast<int>(std::ceil(video_length - shown));
        const std::string line = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
        gui.label({0, unit_px * 87, screen.x, unit_px * 6}, line, look_.countdown);
        // Clamped because the video stays up after its end until closed; at 2.5 s the bar is half
        // of its 60% of the screen width.
        const float done = static_cast<float>(std::clamp(shown / video_length, 0.0, 1.0));
        gui.draw_texture({screen.x * 0.2f, unit_px * 94, screen.x * 0.6f * done, unit_px * 1.5f}, look_.progress);
    }
    // A video can be closed from its first frame, while an interstitial has no button for its
    // first two seconds.
    if (video || shown >= interstitial_close_delay) {
        const float side = unit_px * 9;
        if (gui.button({screen.x - side - unit_px * 2, unit_px * 2, side, side}, look_.close)) close_full_screen();
    }
}

}  // namespace engine
