#include "game/wildlife/wait_train.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/runtime.hpp"

namespace game {

namespace {

constexpr std::uint64_t order_bits = (std::uint64_t{1} << 56) - 1;

}  // namespace

void WaitTrain::start(float seconds, std::uint8_t deed) {
    const engine::Time& time = owner_->runtime().time;
    if (time.frame_count != starting_frame_) {
        starting_frame_ = time.frame_count;
        first_of_frame_ = started_;
    }
    // The deadline is fixed as an engine wait fixes its own: the float length added in double.
    // (56 bits of start order outlast any session: one wait a frame for ten million years.)
    const Pending wait{static_cast<double>(time.time) + seconds, started_++ & order_bits, deed};
    // Nearly always the last: waits of one kind start later and last as long.
    if (pending_.empty() || pending_.back().until <= wait.until) {
        pending_.push_back(wait);
    } else {
        auto at = std::upper_bound(pending_.begin(), pending_.end(), wait.until,
                                   [](double until, const Pending& p) { return until < p.until; });
        pending_.insert(at, wait);
    }
    if (!driving_) driving_ = owner_->start(drive()) != 0;
}

engine::Task WaitTrain::drive() {
    while (!pending_.empty()) {
        co_await engine::next_frame();
        end_due();
    }
    driving_ = false;
}

void WaitTrain::end_due() {
    const engine::Time& time = owner_->runtime().time;
    const double now = time.time;
    const bool started_now = starting_frame_ == time.frame_count;
    auto started_before = [&](const Pending& p) { return !started_now || p.order < first_of_frame_; };
    // Due waits are a prefix by deadline, except the rare one started in this very frame.
    auto kept = pending_.begin();
    while (kept != pending_.end() && kept->until <= now && started_before(*kept)) ++kept;
    due_.assign(pending_.begin(), kept);
    pending_.erase(pending_.begin(), kept);
    for (auto it = pending_.begin(); it != pending_.end() && it->until <= now;) {
        if (started_before(*it)) {
            due_.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Deeds go in start order, as the engine resumes its continuations.
    auto by_start = [](const Pending& a, const Pending& b) { return a.order < b.order; };
    if (!std::is_sorted(due_.begin(), due_.end(), by_start)) std::sort(due_.begin(), due_.end(), by_start);
    for (const Pending& p : due_) deed_(p.deed);
}

}  // namespace game
