#include "content/art/sound_weapons.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace content::art {

using namespace synth;

namespace {

// What makes one rifle sound like itself. A shot is a crack of high noise (the bullet
// breaking the sound barrier), a thump falling in pitch (the muzzle blast), a tail of
// low rumble, and an echo off a far treeline.
struct ShotRecipe {
    float crack, crack_tau, crack_hz;  // level, decay (s), high-pass (Hz)
    float thump, thump_hz, thump_tau;  // level, starting pitch (Hz; falls to 0.6 ×), decay (s)
    float tail, tail_hz, tail_tau;     // level, low-pass (Hz), decay (s)
    float echo, echo_at;               // level, delay (s)
    float drive;                       // saturation: heavier rifles are pushed harder
    float peak;
};

// Lightest first, in shop order: each heavier rifle trades crack for boom and a longer tail.
constexpr std::array<ShotRecipe, rifle_count> shots{{
    {1.00f, 0.005f, 2400, 0.45f, 150, 0.045f, 2.5f, 1800, 0.16f, 0.16f, 0.21f, 1.4f, 0.86f},
    {0.95f, 0.006f, 2100, 0.55f, 140, 0.060f, 2.8f, 1500, 0.22f, 0.18f, 0.24f, 1.6f, 0.88f},
    {0.90f, 0.007f, 1800, 0.65f, 128, 0.075f, 3.1f, 1250, 0.28f, 0.20f, 0.27f, 1.8f, 0.89f},
    {0.85f, 0.008f, 1600, 0.75f, 118, 0.090f, 3.4f, 1050, 0.34f, 0.22f, 0.29f, 2.0f, 0.90f},
    {0.80f, 0.009f, 1400, 0.85f, 108, 0.105f, 3.7f, 900, 0.40f, 0.25f, 0.31f, 2.3f, 0.92f},
    {0.75f, 0.010f, 1200, 1.00f, 96, 0.125f, 4.0f, 760, 0.48f, 0.28f, 0.34f, 2.6f, 0.93f},
    {0.70f, 0.012f, 1000, 1.20f, 84, 0.150f, 4.4f, 620, 0.58f, 0.32f, 0.38f, 3.0f, 0.95f},
}};

constexpr float echo_hz = 1100;  // Hz; the far trees give back only the low part

}  // namespace

Samples rifle_shot(int number) {
    const int rifle = std::clamp(number, 1, rifle_count);
    const ShotRecipe& r = shots[static_cast<std::size_t>(rifle - 1)];
    Noise noise(100u + static_cast<std::uint32_t>(rifle));
    Samples out;
    burst(out, 0, Biquad::highpass(r.crack_hz), 0.0005f, r.crack_tau, r.crack, noise);
    thunk(out, 0, r.thump_hz, r.thump_tau, r.thump);
    burst(out, 0.002f, Biquad::lowpass(r.tail_hz), 0.01f, r.tail_tau, r.tail, noise);
    saturate(out, r.drive);
    Samples echo = out;
    Biquad::lowpass(echo_hz).run(echo);
    add(out, echo, r.echo_at, r.echo);
    return finish(std::move(out), r.peak);
}

namespace {

// One of the few metal sounds the rifle is handled with.
enum class Part { click, slide, knock };
struct Step {
    Part part;
    float at;      // seconds into the sound
    float pitch;   // click and slide: × their usual pitch; knock: Hz
    float length;  // slide: seconds; knock: decay (s)
    float gain;
};

constexpr float click_hz = 2400;  // Hz; a small steel part snapping into place
constexpr float slide_hz = 2200;  // Hz; the middle of a steel-on-steel slide

// A steel click: a few inharmonic partials that die within a few hundredths of a second,
// over a short tick of noise.
void click(Samples& out, float at, float pitch, float gain, Noise& noise) {
    ring(out, at, click_hz * pitch,
         {{1.0f, 0.016f, 1.0f}, {1.51f, 0.011f, 0.7f}, {2.13f, 0.008f, 0.5f}, {2.87f, 0.006f, 0.35f}}, gain);
    burst(out, at, Biquad::highpass(3000), 0.0003f, 0.0015f, gain * 1.5f, noise);
}

Samples play(std::initializer_list<Step> steps, std::uint32_t seed) {
    Noise noise(seed);
    Samples out;
    for (const Step& s : steps) {
        switch (s.part) {
        case Part::click: click(out, s.at, s.pitch, s.gain, noise); break;
        case Part::slide: scrape(out, s.at, s.length, slide_hz * s.pitch, s.gain, noise); break;
        case Part::knock: thunk(out, s.at, s.pitch, s.length, s.gain); break;
        }
    }
    return finish(std::move(out), 0.7f);
}

}  // namespace

Samples handling(Handling what) {
    switch (what) {
    case Handling::bolt_start:  // handle lifted, bolt drawn back to its stop
        return play({{Part::click, 0.00f, 1.00f, 0, 0.8f},
                     {Part::slide, 0.04f, 1.15f, 0.12f, 0.35f},
                     {Part::click, 0.17f, 1.20f, 0, 0.7f}},
                    201);
    case Handling::bolt_end:  // bolt pushed home on a round, handle turned down and locked
        return play({{Part::slide, 0.00f, 1.00f, 0.10f, 0.35f},
                     {Part::click, 0.11f, 0.80f, 0, 1.0f},
                     {Part::knock, 0.11f, 220, 0.03f, 0.5f},
                     {Part::click, 0.19f, 1.10f, 0, 0.5f}},
                    202);
    case Handling::reload_start:  // catch pressed, magazine slid out
        return play({{Part::click, 0.00f, 0.90f, 0, 0.7f},
                     {Part::slide, 0.05f, 0.70f, 0.22f, 0.40f},
                     {Part::knock, 0.28f, 160, 0.03f, 0.3f}},
                    203);
    case Handling::reload_end:  // a full magazine seated, the catch snapping over it
        return play({{Part::slide, 0.00f, 0.75f, 0.08f, 0.30f},
                     {Part::knock, 0.09f, 180, 0.04f, 0.8f},
                     {Part::click, 0.09f, 0.70f, 0, 0.9f},
                     {Part::click, 0.26f, 1.15f, 0, 0.6f}},
                    204);
    }
    return {};
}

Samples case_tink(float pitch) {
    // A thin brass tube rings like a free bar (partials at 1, 2.76 and 5.40 × the lowest);
    // it bounces twice more, each time softer.
    Samples out;
    constexpr float case_hz = 2300;
    constexpr std::array<std::pair<float, float>, 3> bounces{{{0.0f, 1.0f}, {0.11f, 0.35f}, {0.19f, 0.12f}}};
    for (const auto& [at, gain] : bounces)
        ring(out, at, case_hz * pitch, {{1.0f, 0.08f, 1.0f}, {2.756f, 0.04f, 0.6f}, {5.404f, 0.02f, 0.3f}}, gain);
    return finish(std::move(out), 0.5f);
}

Samples impact(Surface surface) {
    Noise noise(301u + static_cast<std::uint32_t>(surface));
    Samples out;
    switch (surface) {
    case Surface::flesh:  // a deep, soft thud with no ring
        thunk(out, 0, 95, 0.07f, 1.0f);
        burst(out, 0, Biquad::lowpass(420), 0.002f, 0.05f, 3.0f, noise);
        burst(out, 0, Biquad::bandpass(900, 1.0f), 0.0005f, 0.01f, 0.6f, noise);
        break;
    case Surface::ground:  // a dull blow, then grit pattering down
        burst(out, 0, Biquad::lowpass(1000), 0.001f, 0.06f, 2.5f, noise);
        thunk(out, 0, 70, 0.05f, 0.6f);
        for (int i = 0; i < 24; ++i) {
            const float at = 0.03f + 0.3f * noise.unit();
            burst(out, at, Biquad::bandpass(2500 + 2000 * noise.unit(), 1.5f), 0.0002f, 0.0015f,
                  0.5f * (1.0f - at / 0.35f), noise);
        }
        break;
    case Surface::wood:  // a hollow knock with a short woody ring
        ring(out, 0, 420, {{1.0f, 0.07f, 1.0f}, {2.31f, 0.045f, 0.6f}, {3.9f, 0.03f, 0.4f}, {5.3f, 0.02f, 0.2f}}, 0.8f);
        burst(out, 0, Biquad::bandpass(1800, 1.2f), 0.0003f, 0.006f, 1.5f, noise);
        thunk(out, 0, 140, 0.03f, 0.5f);
        break;
    case Surface::rock:  // a hard crack and a ricochet whining away
        burst(out, 0, Biquad::highpass(2500), 0.0002f, 0.006f, 1.2f, noise);
        ring(out, 0, 1700, {{1.0f, 0.02f, 0.5f}, {2.7f, 0.012f, 0.3f}}, 0.8f);
        glide(out, 0.01f, {3400, 1500, 0.45f, 0.02f, 0.15f, 9, 0.01f}, 0.35f);
        break;
    }
    return finish(std::move(out), 0.8f);
}

}  // namespace content::art
