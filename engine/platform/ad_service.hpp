// The advertising service: banner views, interstitials and the one shared
// rewarded video, loaded through an ad network backend (ad_backend.hpp) and
// drawn over the game when shown. Whatever thread the network answers on, its
// events reach the units' handlers only in the service's drain, once a frame
// on the main thread, so game code needs no locks. A shown interstitial or
// rewarded video covers the screen and takes the touches and keys until its
// close button is pressed; a banner is a strip docked at the top or bottom.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/system.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"
#include "engine/platform/ad_backend.hpp"
#include "engine/platform/ad_config.hpp"

namespace engine {

class AdService;
class Runtime;

enum class AdKind { banner, interstitial, rewarded_video };
// Where a banner is docked.
enum class AdPosition { top, bottom };

// A banner's size in screen pixels; 0 stands for the full screen width and the height the
// service adapts to it.
struct AdSize {
    int width = 0;
    int height = 0;
    static AdSize full_width_adaptive() { return {}; }
};

// What a load asks for. The house network asks nothing of it: the service's defaults only.
class AdRequest {
    friend class AdRequestBuilder;
    AdRequest() = default;
};
class AdRequestBuilder {
public:
    AdRequest build() const { return {}; }
};

struct AdEventArgs {
    AdEvent event = AdEvent::loaded;
};
using AdHandler = std::function<void(const AdEventArgs&)>;

// One of the game's own promotions, as the house network serves it.
struct AdCreative {
    std::string name;
    TextureRef strip;   // the banner picture (wide and low)
    TextureRef poster;  // the full-screen picture of the interstitial and the rewarded video
};

// How the full-screen ads are dressed: GUI styles and pictures from the game's skin.
struct AdLook {
    static GuiStyle named_style(std::string name) {
        GuiStyle style;
        style.name = std::move(name);
        return style;
    }
    GuiStyle close = named_style("adclosestyle");          // the close button
    GuiStyle countdown = named_style("adcountdownstyle");  // the rewarded video's countdown line
    TextureRef backdrop;  // dims the game behind a full-screen ad
    TextureRef progress;  // the rewarded video's progress bar, stretched as it plays
};

// What every ad unit shares: its identifier, its load state and its subscribers.
class AdUnit {
public:
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& id() const { return id_; }
    // A load has filled and the ad has not been shown since.
    bool is_loaded() const { return state_ == State::loaded; }
    // On screen now.
    bool is_shown() const { return state_ == State::shown; }
    // The promotion it holds (index into the service's creatives; -1 for none yet).
    int creative() const { return creative_; }

    // Calls `handler` on each `event`, in the service's drain on the main thread, for as long
    // as `owner` lives: a destroyed component is never called.
    void subscribe(AdEvent event, const Lifetime& owner, AdHandler handler);

protected:
    AdUnit(AdService& service, AdKind kind, std::string id) : service_(&service), kind_(kind), id_(std::move(id)) {}
    // Starts a load with a fresh ticket; a load still running for this unit is forgotten.
    void start_load(const AdRequest& request);
    void set_id(std::string id) { id_ = std::move(id); }

    AdService* service_;  // null once the service has gone

private:
    friend class AdService;
    enum class State { idle, loading, loaded, shown };
    struct Subscriber {
        LifeToken owner;
        AdHandler handler;
    };

    AdKind kind_;
    std::string id_;
    State state_ = State::idle;
    std::uint64_t serial_ = 0;  // set by the service
    std::uint64_t ticket_ = 0;  // the load the unit waits for
    int creative_ = -1, pending_creative_ = -1;
    std::array<std::vector<Subscriber>, ad_event_count> subscribers_;
};

// A banner: loaded, then shown or hidden as a strip across the screen.
class BannerView final : public AdUnit {
public:
    void load(const AdRequest& request) { start_load(request); }
    // Shows it once it has loaded (at once if it has), until hide.
    void show() { wanted_ = true; }
    void hide() { wanted_ = false; }
    // Loaded, and asked to show.
    bool is_showing() const { return wanted_ && is_loaded(); }
    AdPosition position() const { return position_; }
    AdSize size() const { return size_; }

private:
    friend class AdService;
    BannerView(AdService& service, std::string id, AdSize size, AdPosition position)
        : AdUnit(service, AdKind::banner, std::move(id)), size_(size), position_(position) {}
    AdSize size_;
    AdPosition position_;
    bool wanted_ = false;
};

// A full-screen ad with a close button that appears after a while. Shown once per load.
class InterstitialAd final : public AdUnit {
public:
    void load(const AdRequest& request) { start_load(request); }
    // Puts a loaded interstitial on screen (opened); else does nothing.
    void show();

private:
    friend class AdService;
    InterstitialAd(AdService& service, std::string id) : AdUnit(service, AdKind::interstitial, std::move(id)) {}
};

// The one rewarded video of the program: a short promotion that rewards a viewer who
// watches it to the end; it can be closed at any time. Shown once per load.
class RewardedVideoAd final : public AdUnit {
public:
    void load(const AdRequest& request, std::string id);
    // Puts a loaded video on screen (opened, started); else does nothing.
    void show();

private:
    friend class AdService;
    explicit RewardedVideoAd(AdService& service) : AdUnit(service, AdKind::rewarded_video, {}) {}
};

class AdService final : public System {
public:
    static constexpr double interstitial_close_delay = 2;  // seconds before its close button shows
    static constexpr double video_length = 5;              // seconds a viewer watches for the reward

    // The runtime's service, made on first use with the default configuration in lockstep.
    static AdService& of(Runtime& runtime);
    // Sets the service up (the app: the configuration read from ads.conf; lockstep for scripts).
    static AdService& install(Runtime& runtime, const AdConfig& config, bool lockstep);

    AdService(Runtime& runtime, const AdConfig& config, bool lockstep);
    ~AdService() override;

    const AdConfig& config() const { return config_; }
    // Changes one setting as a line of ads.conf would; "" or the line saying what was wrong.
    // Switching `enabled` changes the network, dropping the loads it had.
    std::string configure(std::string_view key, std::string_view value);
    std::string backend_name() const { return backend_->name(); }

    void set_creatives(std::vector<AdCreative> creatives) { creatives_ = std::move(creatives); }
    const std::vector<AdCreative>& creatives() const { return creatives_; }
    void set_look(AdLook look) { look_ = std::move(look); }

    // The shared rewarded video.
    std::shared_ptr<RewardedVideoAd> rewarded_video();
    std::shared_ptr<InterstitialAd> create_interstitial(std::string id);
    std::shared_ptr<BannerView> create_banner(std::string id, AdSize size, AdPosition position);

    // The interstitial or rewarded video on screen now, or null.
    const AdUnit* full_screen_ad() const;
    // Where a banner of that size and position lies on a screen of `screen` pixels.
    static Rect banner_rect(AdSize size, AdPosition position, glm::vec2 screen);

    void advance(Scene& scene, float delta_time) override;
    void gui_overlay(Gui& gui) override;
    bool holds_input() const override { return full_screen_ad() != nullptr; }

private:
    friend class AdUnit;
    friend class InterstitialAd;
    friend class RewardedVideoAd;

    template <class T>
    std::shared_ptr<T> adopt(T* unit);
    void load(AdUnit& unit);
    void show_full_screen(AdUnit& unit);
    void close_full_screen();
    void raise(const AdUnit& unit, AdEvent event);
    void deliver(const AdNotice& notice);
    // The promotion the unit holds, or null (none loaded, or the creatives changed since).
    const AdCreative* creative_of(const AdUnit& unit) const;
    void draw_banners(Gui& gui);
    void draw_full_screen(Gui& gui, const AdUnit& unit);
    double seconds_shown() const;

    Runtime& runtime_;
    AdConfig config_;
    bool lockstep_;
    std::unique_ptr<AdBackend> backend_;
    std::vector<AdCreative> creatives_;
    AdLook look_;
    std::map<std::uint64_t, std::weak_ptr<AdUnit>> units_;  // by serial: creation order
    std::uint64_t next_serial_ = 1, next_ticket_ = 1;
    int loads_on_the_way_ = 0;  // handed to the network and not yet answered
    std::shared_ptr<RewardedVideoAd> rewarded_video_;
    // Held until closed: the game may drop its handle to a shown ad (a new request replaces it).
    std::shared_ptr<AdUnit> full_screen_;
    std::vector<std::shared_ptr<AdUnit>> closing_;  // closed, held until their closed event is delivered
    double shown_at_ = 0;  // unscaled seconds when the full-screen ad opened
    bool reward_raised_ = false;
};

}  // namespace engine
