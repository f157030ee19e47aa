// Clips made in code: length, sample conversion and the clips that cannot play.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_clip.hpp"

namespace {

using engine::AudioClip;

TEST(AudioClip, LengthIsSamplesOverRate) {
    // 11025 samples at 22050 Hz make exactly half a second.
    const AudioClip clip("shot", std::vector<std::int16_t>(11025), 22050);
    EXPECT_DOUBLE_EQ(clip.length(), 0.5);
    EXPECT_EQ(clip.fault(), "");
}

TEST(AudioClip, FloatSamplesAreClippedAndNanIsSilence) {
    // Full scale is 32767 on both sides, so -1.0 gives -32767, not -32768. 0.5 scales to 16383.5
    // and rounds to 16384, while 1.5 and -3.0 are held at the ends of the range.
    const AudioClip clip("x", std::vector<float>{0.0f, 0.5f, -1.0f, 1.5f, -3.0f, std::numeric_limits<float>::quiet_NaN()}, 8000);
    const std::vector<std::int16_t> expected = {0, 16384, -32767, 32767, -32767, 0};
    EXPECT_EQ(clip.samples(), expected);
}

TEST(AudioClip, ClipsThatCannotPlayHaveNoLengthAndSayWhy) {
    struct Case {
        std::size_t samples;
        int rate;
        const char* fault;
    };
    // Each case breaks one condition. The zero rate would otherwise be a divisor in the length.
    for (const Case& c : {Case{0, 44100, "has no samples"}, Case{100, 0, "has sample rate 0 Hz"},
                          Case{100, -8000, "has sample rate -8000 Hz"}}) {
        const AudioClip clip("bad", std::vector<std::int16_t>(c.samples), c.rate);
        EXPECT_EQ(clip.length(), 0.0) << c.fault;
        EXPECT_EQ(clip.fault(), c.fault);
    }
}

}  // namespace
