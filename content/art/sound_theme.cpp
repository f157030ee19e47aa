#include "content/art/sound_theme.hpp"

#include <array>
#include <cmath>

namespace content::art {

using namespace synth;

namespace {

constexpr float beat = 0.625f;  // seconds: 96 beats a minute
constexpr float bar = 4 * beat;
constexpr int bars = 8;
constexpr float theme_seconds = bars * bar;  // 20 s a round

// Hz of a note `semitones` above A4.
float note(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// One bar's harmony: three string notes and the bass's root, in semitones from A4.
struct Harmony {
    std::array<float, 3> strings;
    float bass;
};
// Dm Bb F C | Dm Bb C A: the last bar's major chord turns the round back to its start.
constexpr std::array<Harmony, bars> harmonies{{
    {{-19, -16, -12}, -31},
    {{-23, -19, -16}, -35},
    {{-16, -12, -9}, -28},
    {{-21, -17, -14}, -33},
    {{-19, -16, -12}, -31},
    {{-23, -19, -16}, -35},
    {{-21, -17, -14}, -33},
    {{-24, -20, -17}, -36},
}};

// The horn call: (beat of the round, semitones from A4, beats held).
struct Note {
    float at, pitch, length;
};
constexpr std::array<Note, 33> call{{
    {0, -7, 1.5f},   {1.5f, 0, 0.5f},  {2, 0, 1},      {3, -2, 0.5f},   {3.5f, -4, 0.5f},   // Dm
    {4, -4, 1},      {5, -7, 1},       {6, -4, 0.5f},  {6.5f, -2, 0.5f}, {7, 0, 1},         // Bb
    {8, 3, 1.5f},    {9.5f, 0, 0.5f},  {10, -4, 1},    {11, 0, 1},                           // F
    {12, -2, 2},     {14, -5, 1},      {15, -2, 1},                                          // C
    {16, 5, 1.5f},   {17.5f, 3, 0.5f}, {18, 0, 1},     {19, -4, 1},                          // Dm
    {20, 5, 1},      {21, 8, 1},       {22, 5, 1},     {23, 1, 1},                           // Bb
    {24, 3, 1.5f},   {25.5f, 1, 0.5f}, {26, 0, 1},     {27, -2, 1},                          // C
    {28, 0, 2},      {30, -5, 0.75f},  {31, 4, 0.5f},  {31.5f, 5, 0.5f},                     // A
}};

// A brass-like note: two slightly detuned sawtooths, a quick swell, vibrato that grows
// as the note is held, and a short release.
Samples horn(float hz, float length) {
    constexpr float attack = 0.05f, release = 0.12f, detune = 0.003f;
    Samples out = silence(length + release);
    Phase a, b, wobble;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(i);
        const float vibrato = 1 + 0.004f * std::min(1.0f, t / 0.4f) * sine(wobble.step(5.2f));
        const float f = hz * vibrato;
        const float tone = saw(a.step(f * (1 + detune)), a.increment()) + saw(b.step(f * (1 - detune)), b.increment());
        const float swell = t < attack ? t / attack : 1.0f;
        const float tail = t < length ? 1.0f : decay(t - length, release / 3);
        out[i] = 0.5f * tone * swell * tail;
    }
    Biquad::lowpass(1900, 0.9f).run(out);
    return out;
}

// Strings: three soft triangle voices that swell over a bar and fade into the next.
Samples strings(const Harmony& h) {
    constexpr float swell = 0.5f, release = 0.6f;
    Samples out = silence(bar + release);
    for (float semitones : h.strings) {
        Phase phase;
        const float hz = note(semitones);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = time_of(i);
            const float level = (t < swell ? t / swell : 1.0f) * (t < bar ? 1.0f : decay(t - bar, release / 3));
            out[i] += triangle(phase.step(hz)) * level;
        }
    }
    Biquad::lowpass(1400).run(out);
    return out;
}

// The drum: a low tom on beats one and three, a lighter one before the next bar, and a
// brushed shaker on every half beat, leaning on the off-beats.
void drums(Samples& out, Noise& noise) {
    for (int b = 0; b < bars; ++b) {
        const float start = static_cast<float>(b) * bar;
        thunk(out, start, 90, 0.18f, 1.0f);
        thunk(out, start + 2 * beat, 90, 0.18f, 0.8f);
        thunk(out, start + 3.5f * beat, 120, 0.12f, 0.45f);
        for (int half = 0; half < 8; ++half)
            burst(out, start + static_cast<float>(half) * beat / 2, Biquad::highpass(6000), 0.002f, 0.03f,
                  half % 2 ? 0.18f : 0.09f, noise);
    }
}

}  // namespace

Samples menu_theme() {
    Samples pads = silence(theme_seconds), bass = silence(theme_seconds), lead = silence(theme_seconds),
            drum = silence(theme_seconds);
    for (std::size_t b = 0; b < harmonies.size(); ++b) {
        const float start = static_cast<float>(b) * bar;
        add_wrapped(pads, strings(harmonies[b]), start);
        // The bass plucks its root on one and three, and an octave up just before three.
        for (const auto& [at, up] : {std::pair{0.0f, 0.0f}, {1.5f, 12.0f}, {2.0f, 0.0f}}) {
            Samples pluck;
            ring(pluck, 0, note(harmonies[b].bass + up), {{1.0f, 0.5f, 1.0f}, {2.0f, 0.2f, 0.3f}}, 1.0f);
            add_wrapped(bass, pluck, start + at * beat);
        }
    }
    for (const Note& n : call) add_wrapped(lead, horn(note(n.pitch), n.length * beat * 0.92f), n.at * beat);
    // The call carries across the hills: an echo three quarters of a beat behind.
    Echo echo(0.75f * beat, 0.3f, 2200);
    run_looped(echo, lead, 6 * 0.75f * beat);
    Noise noise(511);
    drums(drum, noise);
    Biquad::lowpass(5000).run(drum);

    Samples out(pads.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0.1f * pads[i] + 0.35f * bass[i] + 0.34f * lead[i] + 0.5f * drum[i];
    remove_mean(out);
    saturate(out, 1.0f);
    fade(out, 0.01f, 0.01f);
    normalize(out, 0.5f);
    return out;
}

}  // namespace content::art
