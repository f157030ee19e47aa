#include "content/art/sound_ui.hpp"

#include <array>
#include <cmath>

namespace content::art {

using namespace synth;

namespace {

// Hz of a note `semitones` above A4.
float note(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// A soft bell: a fundamental with a few near-harmonic partials, the upper ones dying first.
void bell(Samples& out, float at, float hz, float tau, float gain) {
    ring(out, at, hz,
         {{1.0f, tau, 1.0f}, {2.0f, tau * 0.5f, 0.35f}, {3.01f, tau * 0.3f, 0.15f}, {4.2f, tau * 0.2f, 0.08f}}, gain);
}

// A rounded, hollow tone (a triangle wave) that sinks a little as it fades.
void sigh(Samples& out, float at, float hz, float length, float gain) {
    Samples part = silence(length);
    Phase phase;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const float t = time_of(i);
        const float bend = 1.0f - 0.03f * t / length;
        part[i] = triangle(phase.step(hz * bend)) * strike(t, 0.015f, length * 0.45f);
    }
    Biquad::lowpass(2000).run(part);
    fade(part, 0, 0.02f);
    add(out, part, at, gain);
}

}  // namespace

Samples cue(Cue which) {
    Samples out;
    switch (which) {
    case Cue::click: {  // a light, dry tick: short enough to sit under a finger
        Noise noise(401);
        ring(out, 0, 1800, {{1.0f, 0.006f, 1.0f}, {0.5f, 0.012f, 0.6f}}, 1.0f);
        burst(out, 0, Biquad::highpass(2500), 0.0002f, 0.001f, 0.4f, noise);
        return finish(std::move(out), 0.5f);
    }
    case Cue::success: {  // a rising major arpeggio, C5 E5 G5 C6, the last one left to ring
        constexpr std::array<float, 4> steps{3, 7, 10, 15};
        for (std::size_t i = 0; i < steps.size(); ++i)
            bell(out, 0.11f * static_cast<float>(i), note(steps[i]), i + 1 == steps.size() ? 0.45f : 0.25f, 0.8f);
        return finish(std::move(out), 0.6f);
    }
    case Cue::failure: {  // four falling tones, G4 E4 C4 and a long low G3
        constexpr std::array<float, 4> steps{-2, -5, -9, -14};
        for (std::size_t i = 0; i < steps.size(); ++i)
            sigh(out, 0.2f * static_cast<float>(i), note(steps[i]), i + 1 == steps.size() ? 0.7f : 0.24f, 0.8f);
        return finish(std::move(out), 0.6f);
    }
    case Cue::tick: {  // a wood-block tick, then silence to fill the second: played in a loop it ticks once a second
        Noise noise(402);
        ring(out, 0, 1900, {{1.0f, 0.012f, 1.0f}, {1.53f, 0.008f, 0.5f}}, 1.0f);
        burst(out, 0, Biquad::bandpass(3500, 1.0f), 0.0002f, 0.002f, 0.5f, noise);
        out.resize(frames(1.0f), 0.0f);
        return finish(std::move(out), 0.55f);
    }
    }
    return out;
}

}  // namespace content::art
