// Waits that an animal starts one more of in every frame a condition holds
// (every frame it stands at a waypoint, every frame of an alarm delay). Each
// wait ends on its own, a fixed number of scaled seconds after the frame that
// started it, and then does its deed; the first to end decides and the later
// ones repeat the deed. Hundreds of them can be pending per animal, so they
// are kept as a sorted list of deadlines driven by one continuation that looks
// at the list once per frame, instead of a coroutine each.
//
// Timing is exactly that of a continuation waiting engine::seconds(s): started
// in frame N at scaled time t, a wait ends in the continuation phase of the
// first frame after N whose scaled time has reached t + s; waits that end in
// one frame do their deeds in the order they were started.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/task.hpp"

namespace engine {
class Component;
}

namespace game {

class WaitTrain {
public:
    // What an ended wait does, told the deed number it was started with.
    using Deed = std::function<void(int deed)>;

    // `owner` runs the continuation that drives the train; `deed` is called for each ended wait.
    WaitTrain(engine::Component& owner, Deed deed) : owner_(&owner), deed_(std::move(deed)) {}
    WaitTrain(const WaitTrain&) = delete;
    WaitTrain& operator=(const WaitTrain&) = delete;

    // Starts one wait of `seconds` of scaled game time that ends with `deed`.
    void start(float seconds, std::uint8_t deed);
    // Waits still pending.
    std::size_t pending() const { return pending_.size(); }

private:
    // Sixteen bytes: an animal standing for seconds holds hundreds.
    struct Pending {
        double until;             // scaled game time at which it ends
        std::uint64_t order : 56;  // start order, for the order of deeds within one frame
        std::uint64_t deed : 8;
    };
    // The continuation: once per frame, does the deeds of the waits that have ended.
    engine::Task drive();
    void end_due();

    engine::Component* owner_;
    Deed deed_;
    std::vector<Pending> pending_;  // by `until`, then by `order` (empty costs no memory, unlike a deque)
    std::vector<Pending> due_;     // scratch for one frame's ended waits
    std::uint64_t started_ = 0;
    // The waits started in the frame `starting_frame_` are those from `first_of_frame_` on:
    // a wait never ends in the frame that started it.
    std::int64_t starting_frame_ = -1;
    std::uint64_t first_of_frame_ = 0;
    bool driving_ = false;
};

}  // namespace game
