#include "content/art/sound_ambience.hpp"

#include <cmath>
#include <numbers>

namespace content::art {

using namespace synth;

namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

// --- water -------------------------------------------------------------------

constexpr float water_seconds = 8.0f;
constexpr float filter_memory = 0.1f;  // seconds a two-pole filter at a few hundred Hz still rings
constexpr int drops = 36;

}  // namespace

Samples water_loop() {
    Noise noise(601);
    Samples wash(frames(water_seconds));
    for (float& x : wash) x = noise.white();
    Samples lapping = wash;
    Biquad low = Biquad::lowpass(450);
    run_looped(low, wash, filter_memory);
    Biquad band = Biquad::bandpass(700, 1.2f);
    run_looped(band, lapping, filter_memory);

    Samples out(wash.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Swells whose periods divide the loop, so they too come round seamlessly.
        const float cycle = time_of(i) / water_seconds;
        const float swell = 0.75f + 0.15f * std::sin(two_pi * 2 * cycle) + 0.1f * std::sin(two_pi * 5 * cycle + 1);
        const float lap =
            std::max(0.0f, std::sin(two_pi * 11 * cycle)) * std::max(0.0f, std::sin(two_pi * 3 * cycle + 2));
        out[i] = 2.5f * wash[i] * swell + 1.2f * lapping[i] * lap;
    }
    for (int k = 0; k < drops; ++k) {
        // A drop: a little bubble whose pitch rises as it closes.
        const float at = water_seconds * noise.unit();
        const float hz = 450 + 500 * noise.unit();
        Samples drop;
        glide(drop, 0, {hz, hz * 2.2f, 0.05f + 0.03f * noise.unit(), 0.002f, 0.015f}, 1.0f);
        add_wrapped(out, drop, at, 0.08f + 0.12f * noise.unit());
    }
    remove_mean(out);
    normalize(out, 0.35f);
    return out;
}

}  // namespace content::art
