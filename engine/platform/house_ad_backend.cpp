// The house ad network: a worker thread that holds every load until its
// latency has passed on the network's clock, then answers it. The main thread
// only hands messages in (jobs, raised events, clock ticks) and takes the
// answers out; the lock guarding the two queues never leaves this file.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>

#include "engine/platform/ad_backend.hpp"

namespace engine {

namespace {

struct Tick {
    double seconds;
};
using Message = std::variant<AdJob, AdNotice, Tick>;

class HouseAdBackend final : public AdBackend {
public:
    explicit HouseAdBackend(bool lockstep) : lockstep_(lockstep), worker_([this] { work(); }) {}

    ~HouseAdBackend() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();  // loads still pending are dropped with the worker: nothing comes after
    }

    std::string name() const override { return "house"; }
    void load(const AdJob& job) override { post(job); }
    void raise(const AdNotice& notice) override { post(notice); }
    void advance(double seconds) override { post(Tick{seconds}); }

    std::vector<AdNotice> take_notices() override {
        std::unique_lock lock(mutex_);
        if (lockstep_) caught_up_.wait(lock, [this] { return inbox_.empty() && !busy_; });
        return std::exchange(outbox_, {});
    }

private:
    struct PendingLoad {
        AdJob job;
        double due;  // on the worker's clock
    };

    void post(Message message) {
        {
            std::lock_guard lock(mutex_);
            inbox_.push_back(std::move(message));
        }
        wake_.notify_one();
    }

    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !inbox_.empty(); });
            if (stopping_) return;
            std::deque<Message> messages = std::exchange(inbox_, {});
            busy_ = true;
            lock.unlock();
            std::vector<AdNotice> raised;
            for (const Message& m : messages) handle(m, raised);
            lock.lock();
            outbox_.insert(outbox_.end(), raised.begin(), raised.end());
            busy_ = false;
            if (inbox_.empty()) caught_up_.notify_all();
        }
    }

    // Worker thread only: the pending loads and the clock are its own.
    void handle(const Message& message, std::vector<AdNotice>& raised) {
        if (const auto* job = std::get_if<AdJob>(&message)) {
            pending_.push_back({*job, clock_ + job->latency});
        } else if (const auto* notice = std::get_if<AdNotice>(&message)) {
            raised.push_back(*notice);
        } else {
            clock_ += std::get<Tick>(message).seconds;
            answer_due_loads(raised);
        }
    }

    // Answers the loads whose latency has passed, in the order they are due (ties: in the
    // order they came).
    void answer_due_loads(std::vector<AdNotice>& raised) {
        while (true) {
            auto next = pending_.end();
            for (auto it = pending_.begin(); it != pending_.end(); ++it)
                if (it->due <= clock_ && (next == pending_.end() || it->due < next->due)) next = it;
            if (next == pending_.end()) return;
            const AdJob& job = next->job;
            raised.push_back({job.unit, job.ticket, job.fills ? AdEvent::loaded : AdEvent::failed_to_load});
            pending_.erase(next);
        }
    }

    const bool lockstep_;
    std::mutex mutex_;
    std::condition_variable wake_, caught_up_;
    std::deque<Message> inbox_;     // guarded by mutex_
    std::vector<AdNotice> outbox_;  // guarded by mutex_
    bool busy_ = false;             // guarded by mutex_: the worker holds messages taken from the inbox
    bool stopping_ = false;         // guarded by mutex_
    std::vector<PendingLoad> pending_;  // worker only
    double clock_ = 0;                  // worker only: seconds of unscaled frame time
    std::thread worker_;                // last: it starts once everything above is made
};

}  // namespace

std::unique_ptr<AdBackend> make_house_ad_backend(bool lockstep) { return std::make_unique<HouseAdBackend>(lockstep); }

}  // namespace engine
