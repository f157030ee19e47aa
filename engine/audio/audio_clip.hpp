// A sound made in code: a name, mono 16-bit samples and a sample rate.
// Clips are immutable and shared: std::shared_ptr<const AudioClip>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Float samples run from -1 to 1; louder ones are clipped and NaN becomes silence.
    AudioClip(std::string name, const std::vector<float>& samples, int sample_rate);
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sample_rate);

    // The name the play log records ("shot", "startsound").
    const std::string& name() const { return name_; }
    // Samples per second (typically 22050 or 44100).
    int sample_rate() const { return sample_rate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Seconds at pitch 1; 0 for a clip that cannot play.
    double length() const;

    // Why the clip cannot play ("has no samples"), or empty when it can.
    std::string fault() const;

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sample_rate_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
