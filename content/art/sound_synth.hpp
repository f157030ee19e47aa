// The small synthesis kit every game sound is made with: a seeded noise source,
// oscillators, breakpoint curves, filters and the mixing and finishing steps.
// Everything is mono float at one sample rate; times are in seconds, pitches in Hz.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace content::art::synth {

inline constexpr int rate = 22050;  // samples per second of every synthesized sound

using Samples = std::vector<float>;

// Samples in `seconds` (rounded down, at least one).
std::size_t frames(float seconds);
// Time in seconds of sample `i`.
inline float time_of(std::size_t i) { return static_cast<float>(i) / rate; }
// `seconds` of silence.
Samples silence(float seconds);

// White noise from a fixed seed, so a sound is the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Uniform in [-1, 1).
    float white();
    // Uniform in [0, 1).
    float unit();

private:
    std::uint32_t state_;
};

// A piecewise-linear curve through (time, value) points; flat before the first and after the last.
class Curve {
public:
    Curve(std::initializer_list<std::pair<float, float>> points) : points_(points) {}
    float at(float t) const;

private:
    std::vector<std::pair<float, float>> points_;
};

// exp(-t / tau): the decay of a struck or plucked thing, tau in seconds.
float decay(float t, float tau);
// Attack-then-decay: rises over `attack` seconds (a quarter sine), then decays with `tau`.
float strike(float t, float attack, float tau);

// A phase in cycles, 0..1, advanced one sample at a time (inline: it runs for every
// sample of every oscillator).
class Phase {
public:
    explicit Phase(float start = 0) : phase_(start) {}
    // Advances by one sample at `hz` (0 to half the sample rate) and returns the phase before the step.
    float step(float hz) {
        const float now = phase_;
        increment_ = hz / rate;
        phase_ += increment_;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return now;
    }
    // The phase increment of the last step, in cycles.
    float increment() const { return increment_; }

private:
    float phase_;
    float increment_ = 0;
};

float sine(float phase);  // phase in cycles
// -1..1 for a phase in 0..1, peaks at 0.25 and 0.75.
inline float triangle(float phase) {
    float q = phase + 0.25f;
    if (q >= 1.0f) q -= 1.0f;
    return 1.0f - 4.0f * (q < 0.5f ? 0.5f - q : q - 0.5f);
}
// A sawtooth with its steps smoothed (poly-BLEP) so high pitches do not alias harshly.
float saw(float phase, float increment);

// A two-pole filter (the usual audio cookbook forms); cutoff and centre in Hz.
class Biquad {
public:
    static Biquad lowpass(float hz, float q = 0.707f);
    static Biquad highpass(float hz, float q = 0.707f);
    // Unity gain at `hz`; `q` sets the width (higher is narrower).
    static Biquad bandpass(float hz, float q);
    float step(float x);
    // Takes `shape`'s response and keeps its own memory: a filter that moves without clicking.
    void retune(const Biquad& shape);
    // Filters a whole buffer in place.
    void run(Samples& s);

private:
    Biquad(float b0, float b1, float b2, float a1, float a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    float b0_, b1_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Sound parts, each added into `out` from `at` seconds on (growing it as needed).

// One partial of a struck body: its frequency as a multiple of the base, its decay, its level.
struct Mode {
    float ratio, tau, gain;
};
// A struck resonant body (metal, wood, glass): decaying partials at base × ratio;
// partials above what the sample rate can carry are left out.
void ring(Samples& out, float at, float base_hz, std::initializer_list<Mode> modes, float gain);
// A dull knock: a sine falling from `hz` to 0.6 × `hz`, decaying with `tau`.
void thunk(Samples& out, float at, float hz, float tau, float gain);
// Noise through `filter`, rising over `attack` and decaying with `tau`.
void burst(Samples& out, float at, Biquad filter, float attack, float tau, float gain, Noise& noise);
// Grainy noise in a band around `hz`, swelling and fading over `length`: metal sliding on metal.
void scrape(Samples& out, float at, float length, float hz, float gain, Noise& noise);
// A tone gliding exponentially from `from_hz` to `to_hz` over `length`, with a vibrato of
// `vibrato_hz` and ±`vibrato_depth` (a fraction of the pitch), shaped by an attack and a decay.
struct Glide {
    float from_hz, to_hz, length;
    float attack, tau;
    float vibrato_hz = 0, vibrato_depth = 0;
};
void glide(Samples& out, float at, const Glide& g, float gain);

// A feedback delay: each repeat comes back `feedback` as loud and a little darker.
class Echo {
public:
    Echo(float delay_seconds, float feedback, float tone_hz);
    float step(float x);

private:
    std::vector<float> line_;
    std::size_t position_ = 0;
    float feedback_;
    Biquad tone_;
};

// Adds `source` × `gain` into `into` from `at` seconds on, growing `into` as needed.
void add(Samples& into, const Samples& source, float at, float gain = 1);
// Like `add`, but what runs past the end wraps to the start: for loops.
void add_wrapped(Samples& into, const Samples& source, float at, float gain = 1);
// A loop through a filter as if it had been playing forever: the filter first hears the
// loop's last `memory` seconds (as long as it remembers anything), so the end flows into the start.
template <class Filter>
void run_looped(Filter& filter, Samples& s, float memory) {
    for (std::size_t i = s.size() - std::min(s.size(), frames(memory)); i < s.size(); ++i) filter.step(s[i]);
    for (float& x : s) x = filter.step(x);
}
// Soft saturation that leaves small signals as they are; `drive` of 1 is gentle.
void saturate(Samples& s, float drive);
// Takes out any steady offset with a 20 Hz high-pass (for one-shots).
void block_dc(Samples& s);
// Subtracts the mean (for loops, which a filter would disturb at the seam).
void remove_mean(Samples& s);
// Scales so the largest magnitude is `peak` (silence stays silence).
void normalize(Samples& s, float peak);
// Raised-cosine fades at the two ends, in seconds.
void fade(Samples& s, float in, float out);
// The usual last steps of a one-shot: DC blocked, a 3 ms fade-out so it ends at zero, peak set.
Samples finish(Samples s, float peak);

}  // namespace content::art::synth
