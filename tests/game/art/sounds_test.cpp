// The synthesized sounds: every one is audible, unclipped and centred; the loops
// come round without a click; heavier rifles sound heavier; clips are made once
// and can carry the name of the field they are bound to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>

#include "content/art/sounds.hpp"

namespace {

using content::art::sound;
using content::art::sound_table;
using content::art::synthesize;

// Gives the largest absolute sample, or 0 for an empty sound. A NaN never wins the comparison in
// std::max and so goes unnoticed here, which is why finiteness is tested separately.
float peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

// The root-mean-square jump between two neighbouring samples.
float typical_step(const std::vector<float>& s) {
    // Needs at least two samples, since the sum is divided by the number of steps, one less than
    // the size. For {0, 0.1, 0, -0.1} each step is 0.1 in size, and so is the result.
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += double{s[i] - s[i - 1]} * (s[i] - s[i - 1]);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - 1)));
}

// Share of a sound's energy below about 300 Hz (a one-pole low-pass).
double low_share(const std::vector<float>& s) {
    // The filter's share per sample follows from the cutoff and the sample rate: at 22050 samples
    // a second it would be about 0.082, so y closes some 8% of its distance to x each time.
    const double a = 1 - std::exp(-2 * 3.14159265 * 300 / content::art::sound_rate());
    double y = 0, low = 0, all = 0;
    for (float x : s) {
        y += a * (x - y);
        low += y * y;
        all += double{x} * x;
    }
    // A silent sound has no energy to divide by and counts as 0.
    return all > 0 ? low / all : 0;
}

// Every sound, made once for the whole suite (the music alone is half a million samples).
const std::map<std::string, std::vector<float>>& made() {
    // Filled on the first call, whichever test makes it, and only read afterwards, so the
    // references the tests take into it stay valid.
    static const std::map<std::string, std::vector<float>> all = [] {
        std::map<std::string, std::vector<float>> m;
        for (const auto& entry : sound_table()) m.emplace(entry.name, synthesize(entry.name));
        return m;
    }();
    return all;
}

TEST(Sounds, EverySoundIsAudibleUnclippedCentredAndOfASensibleLength) {
    const double rate = content::art::sound_rate();
    for (const auto& entry : sound_table()) {
        SCOPED_TRACE(entry.name);
        const std::vector<float>& s = made().at(entry.name);
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
        EXPECT_LT(peak(s), 0.99f) << "it would clip";
        EXPECT_GT(peak(s), 0.1f) << "too quiet to hear";
        const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
        EXPECT_LT(std::abs(mean), 0.005) << "a steady offset";
        const double seconds = static_cast<double>(s.size()) / rate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, entry.loop ? 30.0 : 5.0);
        // Only a one-shot has to end near zero. A loop runs on into its own start, and its seam is
        // tested against its usual step instead.
        if (!entry.loop) {
            EXPECT_LT(std::abs(s.back()), 0.01f) << "it stops with a click";
        }
    }
}

TEST(Sounds, NoTwoSoundsOfTheTableAreTheSame) {
    // Starting b just after a visits each pair once and never compares a sound with itself.
    for (auto a = made().begin(); a != made().end(); ++a)
        for (auto b = std::next(a); b != made().end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
}

TEST(Sounds, LoopsComeRoundWithoutAClickAndTheMusicBreathesAtItsSeam) {
    for (const auto& entry : sound_table()) {
        if (!entry.loop) continue;
        SCOPED_TRACE(entry.name);
        const std::vector<float>& s = made().at(entry.name);
        ASSERT_GT(s.size(), 2u);
        // The limit is relative because a noisy loop jumps more between samples than a smooth one:
        // with a typical step of 0.02 the seam may jump 0.06.
        EXPECT_LE(std::abs(s.back() - s.front()), 3 * typical_step(s)) << "the seam jumps: a click every time round";
    }
    const std::vector<float>& music = made().at("menu_theme");
    const double seconds = static_cast<double>(music.size()) / content::art::sound_rate();
    EXPECT_GE(seconds, 16.0);
    EXPECT_LE(seconds, 30.0);
    EXPECT_LT(std::abs(music.front()), 0.01f);
    EXPECT_LT(std::abs(music.back()), 0.01f);
}

TEST(Sounds, EachHeavierRifleBoomsDeeperAndRingsLonger) {
    // Compares neighbours, shot1 with shot2 up to shot6 with shot7. Both orders are strict, so
    // they hold between any two of the seven.
    for (int rifle = 2; rifle <= 7; ++rifle) {
        SCOPED_TRACE(rifle);
        const std::vector<float>& lighter = made().at("shot" + std::to_string(rifle - 1));
        const std::vector<float>& heavier = made().at("shot" + std::to_string(rifle));
        EXPECT_GT(low_share(heavier), low_share(lighter));
        EXPECT_GT(heavier.size(), lighter.size());
    }
}

TEST(Sounds, ClipsAreMadeOnceAndCanCarryTheirFieldsName) {
    const engine::ClipPtr shot = sound("shot3");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->name(), "shot3");
    EXPECT_EQ(shot->sample_rate(), content::art::sound_rate());
    EXPECT_EQ(shot->fault(), "");
    EXPECT_EQ(sound("shot3"), shot) << "made again instead of shared";

    // A second name gives a clip of its own with equal samples, and asking again for the same pair
    // must return that same clip.
    const engine::ClipPtr bound = sound("shot3", "SoundGunFire");
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->name(), "SoundGunFire");
    EXPECT_EQ(bound->samples(), shot->samples());
    EXPECT_EQ(sound("shot3", "SoundGunFire"), bound);

    // The capture has to start before the two failing lookups and ends when the text is fetched.
    // Both share one capture, so the message may come from either.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sound("shot9"));
    EXPECT_FALSE(sound("shot9", "SoundGunFire"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"shot9\""), std::string::npos);
}

}  // namespace
