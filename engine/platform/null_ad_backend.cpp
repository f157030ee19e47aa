// The null ad network: no fill, no thread. Used when advertising is switched
// off in ads.conf; every load is answered with a failure in the next drain.
#include <utility>

#include "engine/platform/ad_backend.hpp"

namespace engine {

namespace {

class NullAdBackend final : public AdBackend {
public:
    std::string name() const override { return "null"; }
    void load(const AdJob& job) override { notices_.push_back({job.unit, job.ticket, AdEvent::failed_to_load}); }
    void raise(const AdNotice& notice) override { notices_.push_back(notice); }
    void advance(double) override {}
    std::vector<AdNotice> take_notices() override { return std::exchange(notices_, {}); }

private:
    std::vector<AdNotice> notices_;
};

}  // namespace

std::unique_ptr<AdBackend> make_null_ad_backend() { return std::make_unique<NullAdBackend>(); }

}  // namespace engine
