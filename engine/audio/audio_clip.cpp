/*
 * Stores a clip's samples as 16-bit values and tells whether it can play. Neither constructor
 * rejects bad input; fault() works the answer out on demand.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<std::int16_t> to_int16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        // Tested first, since std::clamp would let NaN through to the rounding.
        if (std::isnan(s)) return std::int16_t{0};
        // Scaling by 32767 keeps both ends in range: -1 gives -32767 and 0.5 gives 16384.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}
}  // namespace

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sample_rate)
    : AudioClip(std::move(name), to_int16(samples), sample_rate) {}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), sample_rate_(sample_rate) {}

double AudioClip::length() const {
    // Also keeps a zero sample rate out of the division.
    if (!fault().empty()) return 0;
    return static_cast<double>(samples_.size()) / sample_rate_;
}

std::string AudioClip::fault() const {
    if (sample_rate_ <= 0) return "has sample rate " + std::to_string(sample_rate_) + " Hz";
    if (samples_.empty()) return "has no samples";
    return {};
}

}  // namespace engine
