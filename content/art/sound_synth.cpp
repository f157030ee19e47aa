/*
 * Builds sounds as mono buffers. Each generator fills a temporary part, shapes it with an envelope
 * and mixes it into the caller's buffer through add, which grows it. Phases, filters and noise
 * carry state from sample to sample, so call order matters: parts sharing one Noise each depend on
 * the draws made before them. One-shots end with finish; loops use add_wrapped and remove_mean
 * instead, which leave the seam intact.
 */
#include "content/art/sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::art::synth {

namespace {
constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
constexpr float dc_cutoff = 20.0f;  // Hz; below anything a sound here means to carry
constexpr float end_fade = 0.003f;  // seconds; long enough that a cut-off tail does not click
}  // namespace

std::size_t frames(float seconds) {
    // Negative times count as zero. The minimum of one sample matters to Echo, which indexes its
    // line without checking for an empty one.
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0.0f, seconds) * rate));
}

Samples silence(float seconds) { return Samples(frames(seconds), 0.0f); }

float Noise::unit() {
    // xorshift32: fast, and plenty random for noise that is heard, not analysed
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never reached.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

float Noise::white() { return unit() * 2.0f - 1.0f; }

// Points must be in ascending time order, since the scan stops at the first one at or after t.
// With {0, 420} and {0.25, 600}, t = 0.1 gives 420 + 180 × 0.4 = 492.
float Curve::at(float t) const {
    if (points_.empty()) return 0;
    if (t <= points_.front().first) return points_.front().second;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        if (t <= t1) {
            const auto& [t0, v0] = points_[i - 1];
            const float span = t1 - t0;
            return span > 0 ? v0 + (v1 - v0) * (t - t0) / span : v1;
        }
    }
    return points_.back().second;
}

float decay(float t, float tau) { return t < 0 ? 0 : std::exp(-t / tau); }

float strike(float t, float attack, float tau) {
    if (t < 0) return 0;
    // The sine reaches 1 just as the decay starts from exp(0) = 1, so the two join without a jump.
    // An attack of 0 never gets here, which avoids a division by zero.
    if (t < attack) return std::sin(0.5f * std::numbers::pi_v<float> * t / attack);
    return decay(t - attack, tau);
}

float sine(float phase) { return std::sin(two_pi * phase); }

float saw(float phase, float increment) {
    // The plain ramp drops from 1 to -1 at the wrap. It is left as it is for a zero increment,
    // which would divide by zero, and from half a cycle up, where the two rounded zones would
    // overlap.
    float value = 2.0f * phase - 1.0f;
    // Poly-BLEP: round off the step over one sample on each side of the jump.
    if (increment > 0 && increment < 0.5f) {
        // At phase 0 the correction lifts -1 to 0 and it fades out by one increment. The branch
        // below pulls 1 down to 0, so both sides meet in the middle.
        if (phase < increment) {
            const float x = phase / increment;
            value -= x + x - x * x - 1.0f;
        } else if (phase > 1.0f - increment) {
            const float x = (phase - 1.0f) / increment;
            value -= x * x + x + x + 1.0f;
        }
    }
    return value;
}

namespace {
struct Coefficients {
    float cos_w, alpha;
};
Coefficients coefficients(float hz, float q) {
    // The clamp holds the pitch between 10 Hz and 9922.5 Hz, so w stays inside 0..pi and alpha
    // stays positive for a positive q, which keeps the filter stable.
    const float w = two_pi * std::clamp(hz, 10.0f, 0.45f * rate) / rate;
    return {std::cos(w), std::sin(w) / (2.0f * q)};
}
}  // namespace

Biquad Biquad::lowpass(float hz, float q) {
    const auto [c, alpha] = coefficients(hz, q);
    const float a0 = 1 + alpha;
    // Dividing by a0 lets step do without a sixth coefficient. At 0 Hz both numerator and
    // denominator sum to 2(1 - c), so the gain there is 1.
    return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

Biquad Biquad::highpass(float hz, float q) {
    const auto [c, alpha] = coefficients(hz, q);
    const float a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

Biquad Biquad::bandpass(float hz, float q) {
    const auto [c, alpha] = coefficients(hz, q);
    const float a0 = 1 + alpha;
    return {alpha / a0, 0, -alpha / a0, -2 * c / a0, (1 - alpha) / a0};
}

float Biquad::step(float x) {
    // The memory is past inputs and outputs, not values scaled by the coefficients, so retune can
    // swap the response in mid-signal.
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// Assigning the whole filter instead would also reset the four history values and could click.
void Biquad::retune(const Biquad& shape) {
    b0_ = shape.b0_;
    b1_ = shape.b1_;
    b2_ = shape.b2_;
    a1_ = shape.a1_;
    a2_ = shape.a2_;
}

void Biquad::run(Samples& s) {
    for (float& x : s) x = step(x);
}

namespace {
constexpr float quiet = 0.003f;      // a decay this far down is over (-50 dB)
constexpr float tail_fade = 0.005f;  // seconds over which a part's cut-off tail is faded out
// Seconds until strike(t, attack, tau) has fallen to `quiet`.
float ringing_length(float attack, float tau) { return attack - tau * std::log(quiet); }
}  // namespace

void ring(Samples& out, float at, float base_hz, std::initializer_list<Mode> modes, float gain) {
    float longest = 0;
    for (const Mode& m : modes) longest = std::max(longest, ringing_length(0, m.tau));
    Samples part = silence(longest);
    for (const Mode& m : modes) {
        const float hz = base_hz * m.ratio;
        // Near and above half the sample rate a partial would fold back as a false lower pitch.
        if (hz >= 0.45f * rate) continue;
        // A decaying phasor turned by one sample's angle each step: a damped sine for a
        // few multiplications a sample instead of a sine and an exponential.
        const double angle = two_pi * hz / rate, shrink = std::exp(-1.0 / (m.tau * rate));
        const double turn_re = std::cos(angle) * shrink, turn_im = std::sin(angle) * shrink;
        // im starts at 0, so each partial begins as a sine at zero. Doubles are used because
        // rounding errors build up over thousands of turns.
        double re = m.gain, im = 0;
        const std::size_t n = std::min(part.size(), frames(ringing_length(0, m.tau)));
        // The inner min stops the unsigned subtraction wrapping when a partial is shorter than the
        // 110-sample fade.
        const std::size_t fade_from = n - std::min(n, frames(tail_fade));
        const std::size_t onset = frames(0.001f);
        for (std::size_t i = 0; i < n; ++i) {
            // A millisecond's rise, and the last few milliseconds fade to nothing, so neither
            // the start nor a cut-off partial clicks.
            const float taper = i < onset       ? static_cast<float>(i) / static_cast<float>(onset)
                                : i < fade_from ? 1.0f
                                                : static_cast<float>(n - i) / static_cast<float>(n - fade_from);
            part[i] += taper * static_cast<float>(im);
            // next_re is held back because im still needs the old re.
            const double next_re = re * turn_re - im * turn_im;
            im = re * turn_im + im * turn_re;
            re = next_re;
        }
    }
    add(out, part, at, gain);
}

void thunk(Samples& out, float at, float hz, float tau, float gain) {
    // With tau = 0.18 this is 0.002 + 0.18 × 5.81, about 1.05 s.
    Samples part = silence(ringing_length(0.002f, tau));
    Phase phase;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const float t = time_of(i);
        const float pitch = hz * (0.6f + 0.4f * decay(t, tau * 0.5f));
        part[i] = sine(phase.step(pitch)) * strike(t, 0.002f, tau);
    }
    fade(part, 0, tail_fade);
    add(out, part, at, gain);
}

// The filter is a copy, so the caller's keeps its memory, while noise is a reference and moves on.
void burst(Samples& out, float at, Biquad filter, float attack, float tau, float gain, Noise& noise) {
    Samples part = silence(ringing_length(attack, tau));
    for (std::size_t i = 0; i < part.size(); ++i)
        part[i] = filter.step(noise.white()) * strike(time_of(i), attack, tau);
    fade(part, 0, tail_fade);
    add(out, part, at, gain);
}

void scrape(Samples& out, float at, float length, float hz, float gain, Noise& noise) {
    Samples part = silence(length);
    Biquad band = Biquad::bandpass(hz, 2.0f);
    Biquad grain = Biquad::lowpass(60.0f);  // the slow unevenness of a rough surface
    for (std::size_t i = 0; i < part.size(); ++i) {
        const float swell = std::sin(std::numbers::pi_v<float> * time_of(i) / length);
        // Little noise passes a 60 Hz lowpass, hence the factor of 4; the 0.5 keeps the sound from
        // dropping out between grains.
        const float roughness = 0.5f + 4.0f * std::abs(grain.step(noise.white()));
        part[i] = band.step(noise.white()) * swell * roughness;
    }
    add(out, part, at, gain);
}

void glide(Samples& out, float at, const Glide& g, float gain) {
    Samples part = silence(g.length);
    Phase phase, wobble;
    const float ratio = g.to_hz / g.from_hz;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const float t = time_of(i);
        const float vibrato = 1 + g.vibrato_depth * sine(wobble.step(g.vibrato_hz));
        // Equal times cover equal musical intervals: 500 to 1100 Hz passes about 742 Hz halfway,
        // not 800. Both pitches must be above zero.
        const float hz = g.from_hz * std::pow(ratio, t / g.length) * vibrato;
        part[i] = sine(phase.step(hz)) * strike(t, g.attack, g.tau);
    }
    // The length is the caller's choice, not derived from tau, so the tone may still be loud where
    // it is cut.
    fade(part, 0, 2 * tail_fade);
    add(out, part, at, gain);
}

Echo::Echo(float delay_seconds, float feedback, float tone_hz)
    : line_(frames(delay_seconds), 0.0f), feedback_(feedback), tone_(Biquad::lowpass(tone_hz)) {}

float Echo::step(float x) {
    const float delayed = line_[position_];
    // The slot is read before it is overwritten, giving a delay of one full line. The tone filter
    // sits inside the loop, so each pass darkens further. With feedback 0.3 the repeats come at
    // about 1, 0.3 and 0.09.
    line_[position_] = x + feedback_ * tone_.step(delayed);
    if (++position_ == line_.size()) position_ = 0;
    return x + delayed;
}

void add(Samples& into, const Samples& source, float at, float gain) {
    const std::size_t start = static_cast<std::size_t>(std::max(0.0f, at) * rate);
    if (into.size() < start + source.size()) into.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) into[start + i] += gain * source[i];
}

void add_wrapped(Samples& into, const Samples& source, float at, float gain) {
    if (into.empty()) return;
    // The modulo accepts a start beyond the loop's end. In a 20 s loop, a 3.1 s part at 17.5 s
    // puts its last 0.6 s at the beginning.
    std::size_t j = static_cast<std::size_t>(std::max(0.0f, at) * rate) % into.size();
    for (float x : source) {
        into[j] += gain * x;
        if (++j == into.size()) j = 0;
    }
}

void saturate(Samples& s, float drive) {
    // Dividing by drive restores a slope of 1 for small signals and limits the output to ±1 /
    // drive, so drive must not be zero.
    for (float& x : s) x = std::tanh(drive * x) / drive;
}

void block_dc(Samples& s) {
    // A one-pole high-pass: y = x - x_prev + r * y_prev.
    const float r = 1.0f - two_pi * dc_cutoff / rate;
    float x_prev = 0, y_prev = 0;
    for (float& x : s) {
        // The buffer is overwritten in place, so the raw input has to be saved in x_prev first.
        const float y = x - x_prev + r * y_prev;
        x_prev = x;
        y_prev = y;
        x = y;
    }
}

void remove_mean(Samples& s) {
    if (s.empty()) return;
    double sum = 0;
    for (float x : s) sum += x;
    const float mean = static_cast<float>(sum / static_cast<double>(s.size()));
    for (float& x : s) x -= mean;
}

void normalize(Samples& s, float peak) {
    float largest = 0;
    for (float x : s) largest = std::max(largest, std::abs(x));
    // Silence would otherwise divide by zero.
    if (largest <= 0) return;
    const float gain = peak / largest;
    for (float& x : s) x *= gain;
}

void fade(Samples& s, float in, float out) {
    const std::size_t n_in = std::min(s.size(), static_cast<std::size_t>(in * rate));
    const std::size_t n_out = std::min(s.size(), static_cast<std::size_t>(out * rate));
    for (std::size_t i = 0; i < n_in; ++i)
        s[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n_in));
    // Counted from the end, so the last sample has i = 0 and is multiplied by exactly 0.
    for (std::size_t i = 0; i < n_out; ++i)
        s[s.size() - 1 - i] *=
            0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n_out));
}

Samples finish(Samples s, float peak) {
    // The order matters: the filter may leave a non-zero last sample, so the fade follows it, and
    // scaling comes last because both earlier steps can change the peak.
    block_dc(s);
    fade(s, 0, end_fade);
    normalize(s, peak);
    return s;
}

}  // namespace content::art::synth
