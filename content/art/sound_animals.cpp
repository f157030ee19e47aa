#include "content/art/sound_animals.hpp"

#include <cmath>
#include <vector>

namespace content::art {

using namespace synth;

namespace {

// A resonance of the throat and mouth, moving from `from_hz` to `to_hz` over each call.
struct Formant {
    float from_hz, to_hz, q, gain;
};

// How an animal's voice sounds, whatever it cries.
struct Timbre {
    float breath;                     // share of noise in the source, 0..1
    float buzz;                       // share of sawtooth (against sine) in the voiced part
    float growl_hz, growl_depth;      // a throaty flutter of the loudness, 0..1 deep
    float vibrato_hz, vibrato_depth;  // depth as a fraction of the pitch
    float jitter;                     // slow random wander of the pitch, as a fraction
    std::array<Formant, 3> formants;
    float peak;
};

// One breath of a cry; both curves run over the call's length from 0 to 1.
struct Call {
    float at, length;  // seconds
    Curve pitch;       // Hz
    Curve loudness;    // 0..1
};

struct Cry {
    Timbre timbre;
    std::vector<Call> calls;
};

constexpr int retune_every = 32;  // samples between moves of the formants
constexpr float jitter_hz = 12;   // how fast the pitch wanders

const Cry& cry_of(AnimalKind kind) {
    // clang-format off
    static const std::array<Cry, animal_kinds.size()> cries{{
        // stag: a long, low bellow that opens from "oo" to "ah", and a last grunt
        {{0.25f, 0.9f, 28, 0.45f, 5, 0.02f, 0.03f, {{{380, 700, 4, 1}, {950, 1150, 5, 0.7f}, {2400, 2400, 6, 0.3f}}}, 0.85f},
         {{0.0f, 1.5f, {{0, 90}, {0.15f, 125}, {0.6f, 115}, {1, 70}}, {{0, 0}, {0.08f, 1}, {0.7f, 0.9f}, {1, 0}}},
          {1.6f, 0.3f, {{0, 85}, {1, 65}}, {{0, 0}, {0.1f, 0.7f}, {1, 0}}}}},
        // rabbit: two thin, shaking squeals
        {{0.15f, 0.3f, 0, 0, 16, 0.04f, 0.04f, {{{1800, 2200, 3, 1}, {3200, 3600, 4, 0.5f}, {5000, 5000, 5, 0.2f}}}, 0.7f},
         {{0.0f, 0.28f, {{0, 1100}, {0.3f, 1600}, {1, 1250}}, {{0, 0}, {0.1f, 1}, {0.8f, 0.8f}, {1, 0}}},
          {0.34f, 0.4f, {{0, 1400}, {0.4f, 1500}, {1, 800}}, {{0, 0}, {0.1f, 0.9f}, {1, 0}}}}},
        // wolf: two yelps, then a short falling howl
        {{0.1f, 0.35f, 0, 0, 5.5f, 0.015f, 0.02f, {{{700, 500, 3, 1}, {1400, 1100, 4, 0.5f}, {2800, 2600, 5, 0.15f}}}, 0.6f},
         {{0.0f, 0.22f, {{0, 650}, {0.3f, 1000}, {1, 560}}, {{0, 0}, {0.1f, 1}, {1, 0}}},
          {0.28f, 0.18f, {{0, 700}, {0.3f, 950}, {1, 520}}, {{0, 0}, {0.1f, 0.8f}, {1, 0}}},
          {0.55f, 1.5f, {{0, 420}, {0.25f, 600}, {0.7f, 570}, {1, 360}}, {{0, 0}, {0.15f, 0.9f}, {0.75f, 0.8f}, {1, 0}}}}},
        // boar: three rough grunts and a squeal
        {{0.5f, 1.0f, 45, 0.7f, 0, 0, 0.06f, {{{420, 380, 3, 1}, {1000, 900, 4, 0.6f}, {2300, 2300, 5, 0.2f}}}, 0.85f},
         {{0.0f, 0.16f, {{0, 100}, {1, 70}}, {{0, 0}, {0.15f, 1}, {1, 0}}},
          {0.22f, 0.16f, {{0, 105}, {1, 72}}, {{0, 0}, {0.15f, 1}, {1, 0}}},
          {0.44f, 0.16f, {{0, 95}, {1, 68}}, {{0, 0}, {0.15f, 0.9f}, {1, 0}}},
          {0.68f, 0.45f, {{0, 600}, {0.3f, 850}, {1, 450}}, {{0, 0}, {0.1f, 0.8f}, {1, 0}}}}},
        // eagle: a harsh, high screech falling away three times
        {{0.25f, 0.6f, 70, 0.35f, 30, 0.025f, 0.03f, {{{2600, 2300, 2.5f, 1}, {3800, 3500, 4, 0.5f}, {1500, 1500, 3, 0.3f}}}, 0.75f},
         {{0.0f, 0.5f, {{0, 2700}, {0.2f, 3100}, {1, 2000}}, {{0, 0}, {0.05f, 1}, {0.6f, 0.8f}, {1, 0}}},
          {0.58f, 0.35f, {{0, 2900}, {1, 1800}}, {{0, 0}, {0.05f, 0.8f}, {1, 0}}},
          {0.98f, 0.25f, {{0, 2600}, {1, 1700}}, {{0, 0}, {0.05f, 0.5f}, {1, 0}}}}},
        // duck: three nasal quacks, the last one drawn out
        {{0.08f, 1.0f, 0, 0, 0, 0, 0.01f, {{{1000, 850, 6, 1}, {1800, 1600, 7, 0.6f}, {2700, 2600, 8, 0.3f}}}, 0.75f},
         {{0.0f, 0.15f, {{0, 320}, {0.2f, 300}, {1, 240}}, {{0, 0}, {0.06f, 1}, {0.5f, 0.7f}, {1, 0}}},
          {0.2f, 0.15f, {{0, 330}, {0.2f, 305}, {1, 245}}, {{0, 0}, {0.06f, 1}, {0.5f, 0.7f}, {1, 0}}},
          {0.4f, 0.25f, {{0, 310}, {0.2f, 290}, {1, 220}}, {{0, 0}, {0.06f, 0.9f}, {0.5f, 0.6f}, {1, 0}}}}},
        // bear: a deep, noisy, rattling roar
        {{0.6f, 1.0f, 22, 0.8f, 0, 0, 0.08f, {{{320, 480, 3, 1}, {750, 900, 4, 0.6f}, {1800, 1800, 5, 0.2f}}}, 0.9f},
         {{0.0f, 1.8f, {{0, 65}, {0.2f, 95}, {0.6f, 85}, {1, 55}}, {{0, 0}, {0.1f, 1}, {0.7f, 0.85f}, {1, 0}}}}},
        // lion: a roar that starts high and sinks, then two grunts
        {{0.35f, 1.0f, 16, 0.35f, 0, 0, 0.04f, {{{550, 380, 3, 1}, {950, 700, 4, 0.6f}, {2200, 2000, 5, 0.2f}}}, 0.9f},
         {{0.0f, 1.9f, {{0, 160}, {0.2f, 220}, {0.5f, 150}, {1, 75}}, {{0, 0}, {0.08f, 1}, {0.6f, 0.9f}, {1, 0}}},
          {2.0f, 0.35f, {{0, 110}, {1, 70}}, {{0, 0}, {0.1f, 0.6f}, {1, 0}}},
          {2.45f, 0.3f, {{0, 100}, {1, 65}}, {{0, 0}, {0.1f, 0.4f}, {1, 0}}}}},
    }};
    // clang-format on
    return cries[static_cast<std::size_t>(kind)];
}

Samples voice(const Timbre& v, const Call& call, Noise& noise) {
    Samples part = silence(call.length);
    Phase phase, growl, vibrato;
    Biquad wander = Biquad::lowpass(jitter_hz);
    std::array<Biquad, 3> throat{Biquad::bandpass(v.formants[0].from_hz, v.formants[0].q),
                                 Biquad::bandpass(v.formants[1].from_hz, v.formants[1].q),
                                 Biquad::bandpass(v.formants[2].from_hz, v.formants[2].q)};
    for (std::size_t i = 0; i < part.size(); ++i) {
        const float t = time_of(i);
        const float f = t / call.length;
        if (i % retune_every == 0)
            for (std::size_t k = 0; k < throat.size(); ++k) {
                const Formant& m = v.formants[k];
                throat[k].retune(Biquad::bandpass(m.from_hz + (m.to_hz - m.from_hz) * f, m.q));
            }
        // The wander filter passes little, so it is scaled up to about ±1.
        const float wobble =
            v.vibrato_depth * sine(vibrato.step(v.vibrato_hz)) + v.jitter * 6.0f * wander.step(noise.white());
        const float p = phase.step(call.pitch.at(f) * (1 + wobble));
        const float voiced = v.buzz * saw(p, phase.increment()) + (1 - v.buzz) * sine(p);
        const float source = (1 - v.breath) * voiced + v.breath * noise.white();
        const float flutter = 1 - v.growl_depth * 0.5f * (1 + sine(growl.step(v.growl_hz)));
        const float x = source * call.loudness.at(f) * flutter;
        float y = 0;
        for (std::size_t k = 0; k < throat.size(); ++k) y += v.formants[k].gain * throat[k].step(x);
        part[i] = y;
    }
    return part;
}

}  // namespace

Samples death_cry(AnimalKind kind) {
    const Cry& cry = cry_of(kind);
    Noise noise(501u + static_cast<std::uint32_t>(kind));
    Samples out;
    for (const Call& call : cry.calls) add(out, voice(cry.timbre, call, noise), call.at);
    return finish(std::move(out), cry.timbre.peak);
}

}  // namespace content::art
