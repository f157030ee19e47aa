// Every sound played, in both backends, so that tests and the script command
// `expect sound CLIP` can see what the player would have heard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One play() or play_one_shot().
struct PlayRecord {
    std::string clip;        // the clip's name
    std::string source;      // the name of the object whose AudioSource played it
    bool one_shot = false;
    float volume = 1;        // 0..1: the source's volume times the one-shot's scale
    float pitch = 1;
    std::int64_t frame = 0;  // Time::frame_count of the frame it was played in
};

class PlayLog {
public:
    // The most recent plays, oldest first; a long session keeps the latest `capacity`.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    // The plays since the last mark (all of them before the first).
    std::span<const PlayRecord> since_mark() const;
    // True when a clip of that name ("*": any clip) was played since the last mark.
    bool played_since_mark(std::string_view clip) const;
    // Ends a sound assertion: the next one looks only at later plays.
    void mark() { mark_ = dropped_ + plays_.size(); }

    void add(PlayRecord record);

    static constexpr std::size_t capacity = 10000;

private:
    std::vector<PlayRecord> plays_;
    std::size_t dropped_ = 0;  // plays let go from the front to stay within capacity
    std::size_t mark_ = 0;     // plays ever recorded at the last mark
};

}  // namespace engine
