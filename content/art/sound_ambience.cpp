#include "content/art/sound_ambience.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace content::art {

using namespace synth;

namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

// Hz of a note `semitones` above A4.
float note(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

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

namespace {

// --- music -------------------------------------------------------------------

constexpr float beat = 0.8f;  // seconds: 75 beats a minute
constexpr float bar = 4 * beat;
constexpr int bars = 8;
constexpr float music_seconds = bars * bar;
constexpr int chord_bars = 2;
constexpr float pad_attack = 1.5f;   // seconds: the pads swell in slowly
constexpr float pad_release = 0.8f;  // seconds (decay constant after the chord lets go)
constexpr float pad_cutoff = 1300;   // Hz; keeps them soft
constexpr float detune = 0.004f;     // the two oscillators of a pad note, ± this fraction
constexpr float loop_fade = 0.05f;   // seconds at each end, so the loop starts and ends at rest
constexpr float echo_delay = 0.75f * beat, echo_feedback = 0.35f;

constexpr std::size_t chord_notes = 4;

// A chord held for two bars over one bass note; semitones from A4.
struct Chord {
    std::array<float, chord_notes> pad;
    float bass;
    float hold;  // bars before it lets go
};
// Am9, Fmaj7, Cadd9, G6: slow, open and unresolved, so it can go round for ever. The last
// chord lets go early so the loop breathes out before it begins again.
constexpr std::array<Chord, 4> chords{{
    {{-12, -9, -5, 2}, -24, 2.0f},
    {{-16, -12, -9, -5}, -28, 2.0f},
    {{-14, -9, -7, -5}, -21, 2.0f},
    {{-14, -10, -7, -5}, -26, 1.5f},
}};

// The tune: (beat, semitones from A4), all on the A minor pentatonic.
constexpr std::array<std::pair<float, float>, 22> tune{{
    {0, 7},  {1.5f, 5}, {2, 3},   {3, 0},  {4, 3},  {6, 7},  {7, 5},   {8, 3},  {9.5f, 0}, {10, -2}, {11, 0},
    {12, 3}, {14, 0},   {16, -2}, {17, 3}, {18, 5}, {19, 7}, {20, 10}, {22, 7}, {23, 5},   {24, 5},  {26, 0},
}};

Samples pad(const Chord& chord) {
    const float hold = chord.hold * bar;
    Samples out = silence(chord_bars * bar + 4 * pad_release);
    // Two slightly detuned oscillators a note, for a slow shimmer; one oscillator at a
    // time over the whole chord keeps the inner loop short.
    for (float semitones : chord.pad)
        for (float spread : {1 + detune, 1 - detune}) {
            const float hz = note(semitones) * spread;
            Phase phase;
            for (float& x : out) x += triangle(phase.step(hz));
        }
    const std::size_t swell = frames(pad_attack), held = frames(hold);
    const float fall = std::exp(-1.0f / (pad_release * rate));
    float level = 1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i < swell) {
            const float rise = std::sin(0.5f * std::numbers::pi_v<float> * time_of(i) / pad_attack);
            out[i] *= rise * rise;
        } else if (i >= held) {
            level *= fall;
            out[i] *= level;
        }
    }
    Biquad::lowpass(pad_cutoff).run(out);
    fade(out, 0, pad_release);  // what is left of the release is let go softly, not cut
    return out;
}

}  // namespace

Samples music_loop() {
    Samples pads = silence(music_seconds), bass = silence(music_seconds), plucks = silence(music_seconds);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const float at = static_cast<float>(c) * chord_bars * bar;
        add_wrapped(pads, pad(chords[c]), at);
        for (int b = 0; b < chord_bars; ++b) {
            Samples low;
            ring(low, 0, note(chords[c].bass), {{1.0f, 1.0f, 1.0f}, {2.0f, 0.4f, 0.25f}}, 1.0f);
            add_wrapped(bass, low, at + static_cast<float>(b) * bar);
        }
    }
    for (const auto& [when, pitch] : tune) {
        Samples pluck;
        ring(pluck, 0, note(pitch), {{1.0f, 0.7f, 1.0f}, {2.0f, 0.3f, 0.3f}, {3.0f, 0.15f, 0.12f}}, 1.0f);
        add_wrapped(plucks, pluck, when * beat);
    }
    // Five repeats of the echo fall below 1/200 of the first.
    Echo echo(echo_delay, echo_feedback, 2500);
    run_looped(echo, plucks, 5 * echo_delay);

    Samples out(pads.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.12f * pads[i] + 0.45f * bass[i] + 0.3f * plucks[i];
    remove_mean(out);
    fade(out, loop_fade, loop_fade);
    normalize(out, 0.5f);
    return out;
}

}  // namespace content::art
