// What the advertising service asks of the ad network behind it: take load
// jobs, answer each with one loaded or failed notice, and raise the events of
// shown ads. Notices come back only through take_notices, which the service
// calls once a frame on the main thread, so nothing the network does reaches
// game code on another thread. One file per backend: null_ad_backend.cpp (no
// network: every load fails at once) and house_ad_backend.cpp (the game's own
// promotions, prepared on a worker thread after a latency).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The events of an ad unit, as its handlers are subscribed to them.
enum class AdEvent : std::uint8_t { loaded, failed_to_load, opened, started, rewarded, closed, left_application };
inline constexpr int ad_event_count = 7;

// One load of one unit. The service draws its latency and fill from the game's seeded
// generator before handing it over, so a scripted run gives the same answers every time.
struct AdJob {
    std::uint64_t unit = 0;    // the unit asking
    std::uint64_t ticket = 0;  // this load of it; a later load of the same unit supersedes it
    double latency = 0;        // seconds of unscaled frame time until the answer
    bool fills = false;        // the answer: loaded (true) or failed
};

// An event raised by the network side for one unit.
struct AdNotice {
    std::uint64_t unit = 0;
    std::uint64_t ticket = 0;
    AdEvent event = AdEvent::loaded;
};

class AdBackend {
public:
    virtual ~AdBackend() = default;

    // "null" or "house" (for log lines).
    virtual std::string name() const = 0;
    // Starts a load; it is answered by one loaded or failed notice.
    virtual void load(const AdJob& job) = 0;
    // Raises an event of a shown ad on the network's side; it comes back as a notice.
    virtual void raise(const AdNotice& notice) = 0;
    // The network's clock moves on by this frame's unscaled time (seconds).
    virtual void advance(double seconds) = 0;
    // The notices raised since the last call, in the order raised. Main thread only.
    virtual std::vector<AdNotice> take_notices() = 0;
};

// No network: every load fails at once, nothing is ever kept.
std::unique_ptr<AdBackend> make_null_ad_backend();
// The house network: a worker thread keeps the loads and answers each once its latency has
// passed on the clock that advance() moves. In lockstep, take_notices first waits for the
// worker to have handled everything handed to it, so the answers fall in the same frame on
// every run (scripts, tests); otherwise it takes what is ready and never waits.
std::unique_ptr<AdBackend> make_house_ad_backend(bool lockstep);

}  // namespace engine
