/*
 * Keeps a bounded history of plays and answers what was played since the last mark.
 */
#include "engine/audio/play_log.hpp"

#include <algorithm>

namespace engine {

std::span<const PlayRecord> PlayLog::since_mark() const {
    // The mark counts all plays ever added. With 5000 dropped, a mark of 7000 gives index 2000,
    // and one of 3000 gives 0.
    const std::size_t first = std::max(mark_, dropped_) - dropped_;
    return std::span<const PlayRecord>(plays_).subspan(first);
}

bool PlayLog::played_since_mark(std::string_view clip) const {
    const auto recent = since_mark();
    return std::any_of(recent.begin(), recent.end(),
                       [clip](const PlayRecord& r) { return clip == "*" || r.clip == clip; });
}

void PlayLog::add(PlayRecord record) {
    if (plays_.size() >= capacity) {
        // Let the older half go at once, so that trimming is rare.
        const std::size_t gone = capacity / 2;
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(gone));
        dropped_ += gone;
    }
    plays_.push_back(std::move(record));
}

}  // namespace engine
