// Audio sources, listeners and the play log, run on both backends: whichever one
// plays, game code and tests see the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::ClipPtr;
using Backend = AudioSystem::Backend;

constexpr int rate = 8000;
// Tests count in frames, so a clip of one second at normal pitch and time scale lasts 60 steps.
constexpr int fps = 60;  // the world steps 1/60 s frames

// A quiet 440 Hz tone of `seconds`.
ClipPtr tone(std::string name, double seconds) {
    // Rounding keeps the sample count exact where truncation could drop one: 0.05 s gives 400
    // samples, which is three whole frames.
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.25f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / rate));
    return std::make_shared<const engine::AudioClip>(std::move(name), samples, rate);
}

// Counts log lines, not occurrences: a line that holds the text twice still adds one.
int lines_containing(const engine::Log& log, std::string_view text) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// Plays its object's source from on_frame when armed: a sound started in mid-frame.
struct FramePlayer : engine::Component {
    // Cleared by the exchange before play() runs, so arming once starts one sound and later frames
    // start none.
    bool armed = false;
    void on_frame() override {
        if (std::exchange(armed, false)) object().get_component<AudioSource>()->play();
    }
};

// Runs each test once per backend on a fresh world. Two objects hold the sources, so a test can
// tell what belongs to one source from what belongs to the whole system. The component pointers
// are plain pointers to what the scene holds, so a test that destroys a component must not use
// them afterwards.
class AudioTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The null driver lets OpenAL run where there is no sound card (CI, containers).
        if (GetParam() == Backend::openal) setenv("ALSOFT_DRIVERS", "null", 1);
        // install() may fall back to the silent backend, so the backend it chose is compared with
        // the one asked for. Without the skip, the OpenAL run would repeat the silent one and pass
        // without testing anything. A skip here also keeps the test body from running with null
        // component pointers.
        audio = &AudioSystem::install(world.runtime, GetParam());
        if (audio->backend() != GetParam()) GTEST_SKIP() << "no OpenAL device opens here";
        world.build([this](engine::Scene& s) {
            auto& gun = s.create("Gun3");
            source = &gun.add_component<AudioSource>();
            player = &gun.add_component<FramePlayer>();
            other = &s.create("Duck10").add_component<AudioSource>();
        });
    }

    // Returns a copy, so each call reads the counts as they stand at that moment.
    engine::AudioBackendStats stats() const { return audio->backend_stats(); }

    test_support::World world;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
    AudioSource* other = nullptr;
    FramePlayer* player = nullptr;
};

// The name function makes the backend readable in the test's name, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Backends, AudioTest, ::testing::Values(Backend::silent, Backend::openal),
                         [](const ::testing::TestParamInfo<Backend>& p) { return p.param == Backend::silent ? "silent" : "openal"; });

TEST_P(AudioTest, AClipPlaysForItsLengthOverPitchOfScaledTime) {
    struct Case {
        double length;    // seconds
        float pitch;
        float time_scale;
        int frames;       // frames of 1/60 s that the clip lasts
    };
    // Frames are length / (pitch * time scale) * 60. For instance, 0.3 s at pitch 1.5 lasts 0.2 s,
    // or 12 frames, and 0.5 s at pitch 2 and time scale 0.25 lasts a full second, or 60 frames.
    const Case cases[] = {
        {1.0, 1.0f, 1.0f, 60},  {1.0, 0.5f, 1.0f, 120}, {1.0, 2.0f, 1.0f, 30},
        {0.3, 1.5f, 1.0f, 12},  {1.0, 1.0f, 0.5f, 120}, {0.5, 2.0f, 0.25f, 60},
    };
    for (const Case& c : cases) {
        // A sound started between frames and one started inside on_frame must last equally long,
        // though the second begins partway through a step.
        for (const bool mid_frame : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "length " << c.length << " pitch " << c.pitch << " time scale "
                                              << c.time_scale << (mid_frame ? " played in on_frame" : ""));
            world.runtime.time.time_scale = c.time_scale;
            source->clip = tone("call", c.length);
            source->set_pitch(c.pitch);
            if (mid_frame) {
                player->armed = true;
                world.step();  // the frame it starts in counts for none of its time
            } else {
                source->play();
            }
            // Stopping one frame short pins the end exactly: the sound must still play after
            // frames - 1 steps and be gone after one more. Ending a frame early or late fails.
            world.step(c.frames - 1);
            EXPECT_TRUE(source->is_playing());
            world.step();
            EXPECT_FALSE(source->is_playing());
            EXPECT_EQ(stats().voices, 0u);
        }
    }
}

// The clip has 60 frames. It spends 30, is held for ten seconds, then needs its remaining 30, so
// the hold must use up none of its length.
TEST_P(AudioTest, PitchZeroHoldsTheSoundUntilThePitchReturns) {
    source->clip = tone("wind", 1.0);
    source->play();
    world.step(30);
    source->set_pitch(0);
    world.step(10 * fps);
    EXPECT_TRUE(source->is_playing());
    // A held sound keeps its voice but does not count as sounding; the two numbers part here.
    EXPECT_EQ(stats().voices, 1u);
    EXPECT_EQ(stats().sounding, 0u);
    source->set_pitch(1);
    world.step(29);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(stats().sounding, 1u);
    world.step();
    EXPECT_FALSE(source->is_playing());
}

TEST_P(AudioTest, APauseFreezesSoundsExceptThoseOnRealTime) {
    AudioSource& click = *other;
    // This source runs on the unscaled clock, so a time scale of zero does not hold it.
    click.unscaled_time = true;
    source->clip = tone("wind", 1.0);
    click.clip = tone("click", 0.5);
    source->play();
    world.step(30);
    world.runtime.time.time_scale = 0;
    click.play();
    // Five seconds is far more than the half second the wind has left, so it would have ended here
    // if the pause did not freeze it.
    world.step(5 * fps);
    EXPECT_TRUE(source->is_playing());
    EXPECT_FALSE(click.is_playing());  // its half second passed in real time
    EXPECT_EQ(stats().sounding, 0u);
    world.runtime.time.time_scale = 1;
    // The wind spent 30 of its 60 frames before the pause; 29 more leave it one short of its end.
    world.step(29);
    EXPECT_TRUE(source->is_playing());
    world.step();
    EXPECT_FALSE(source->is_playing());
}

TEST_P(AudioTest, OneShotsOverlapEachOtherAndTheMainClip) {
    source->clip = tone("wind", 1.0);
    source->loop = true;
    source->play();
    const ClipPtr shot = tone("shot", 0.5);
    source->play_one_shot(shot);
    // Each shot lasts 30 frames. The first covers frames 0 to 30 and the second 15 to 45, so both
    // play between 15 and 30.
    world.step(15);
    source->play_one_shot(shot);
    EXPECT_EQ(source->one_shots_playing(), 2);
    // The looping main clip and two shots each hold a voice of their own.
    EXPECT_EQ(stats().voices, 3u);
    world.step(15);  // the first shot has played out
    EXPECT_EQ(source->one_shots_playing(), 1);
    source->play();  // restarting the main clip leaves the shot alone
    EXPECT_EQ(source->one_shots_playing(), 1);
    // This reaches frame 45, where the second shot ends.
    world.step(15);
    EXPECT_EQ(source->one_shots_playing(), 0);
    world.step(5 * fps);
    EXPECT_TRUE(source->is_playing());  // a loop plays on
    EXPECT_EQ(stats().voices, 1u);
}

TEST_P(AudioTest, PlayRestartsTheMainClipFromItsStart) {
    source->clip = tone("call", 1.0);
    source->play();
    // Without a restart the clip would end ten frames into the next stretch. Still playing after
    // 59 more shows that the second play() began from the start.
    world.step(50);
    source->play();
    world.step(59);
    EXPECT_TRUE(source->is_playing());
    world.step();
    EXPECT_FALSE(source->is_playing());
    // A restart is recorded as a play of its own, though one sound replaced the other.
    EXPECT_EQ(audio->plays().size(), 2u);
}

TEST_P(AudioTest, StopEndsEverySoundOfThatSourceOnly) {
    source->clip = tone("wind", 1.0);
    source->loop = true;
    source->play();
    // Both kinds of sound are running on this source, so stop() has to end the loop and the shot
    // alike.
    source->play_one_shot(tone("shot", 1.0));
    other->clip = tone("quack", 1.0);
    other->play();
    source->stop();
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(source->one_shots_playing(), 0);
    EXPECT_TRUE(other->is_playing());
    EXPECT_EQ(stats().voices, 1u);
    // The other source's clip is one second long, so at 59 frames it must still be in its last
    // frame, untouched by the stop.
    world.step(59);
    EXPECT_TRUE(other->is_playing());
}

TEST_P(AudioTest, EveryPlayIsRecordedWithItsSourceVolumePitchAndFrame) {
    // Moves the frame count off zero, so that a record with a default frame of 0 would be noticed.
    world.step(3);
    source->clip = tone("startsound", 0.5);
    source->set_volume(0.5f);
    source->set_pitch(1.25f);
    source->play();
    world.step();
    source->play_one_shot(tone("shot", 0.2), 0.5f);
    const std::vector<engine::PlayRecord>& plays = audio->plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "startsound");
    EXPECT_EQ(plays[0].source, "Gun3");
    EXPECT_FALSE(plays[0].one_shot);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.25f);
    EXPECT_EQ(plays[0].frame, 3);
    EXPECT_EQ(plays[1].clip, "shot");
    EXPECT_TRUE(plays[1].one_shot);
    // A shot's own volume is multiplied by its source's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
    EXPECT_EQ(plays[1].frame, 4);
}

TEST_P(AudioTest, SoundAssertionsSeeOnlyPlaysSinceTheLastOne) {
    engine::PlayLog& log = audio->play_log();
    // With nothing played yet, even the wildcard matches nothing.
    EXPECT_FALSE(log.played_since_mark("*"));
    source->play_one_shot(tone("shot", 0.2));
    EXPECT_TRUE(log.played_since_mark("shot"));
    EXPECT_TRUE(log.played_since_mark("*"));
    EXPECT_FALSE(log.played_since_mark("reload"));
    log.mark();
    EXPECT_FALSE(log.played_since_mark("shot"));
    EXPECT_FALSE(log.played_since_mark("*"));
    source->play_one_shot(tone("reload", 0.2));
    EXPECT_TRUE(log.played_since_mark("reload"));
    EXPECT_FALSE(log.played_since_mark("shot"));
    EXPECT_EQ(log.since_mark().size(), 1u);
    // mark() moves the starting point of the assertions and deletes nothing: the full log still
    // holds both plays.
    EXPECT_EQ(log.plays().size(), 2u);
}

TEST_P(AudioTest, ClipsThatCannotPlayAreRefusedWithOneLogLine) {
    struct Case {
        ClipPtr clip;
        const char* line;
    };
    const Case cases[] = {
        {nullptr, "the source on \"Gun3\" has no clip to play"},
        {std::make_shared<const engine::AudioClip>("empty", std::vector<std::int16_t>{}, rate),
         "clip \"empty\" has no samples; not played on \"Gun3\""},
        {std::make_shared<const engine::AudioClip>("rateless", std::vector<std::int16_t>(100), 0),
         "clip \"rateless\" has sample rate 0 Hz; not played on \"Gun3\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        world.runtime.log.clear();
        source->clip = c.clip;
        // Both ways to play are tried with the same clip, so each case expects two lines. The step
        // that follows must add none, which the total line count checks.
        source->play();
        source->play_one_shot(c.clip);
        world.step();
        EXPECT_FALSE(source->is_playing());
        EXPECT_EQ(source->one_shots_playing(), 0);
        EXPECT_EQ(lines_containing(world.runtime.log, c.line), 2);  // one per refused call
        EXPECT_EQ(world.runtime.log.lines().size(), 2u);
    }
    // Refused calls leave no play record, so a sound assertion cannot pass on a sound that was
    // turned down.
    EXPECT_TRUE(audio->plays().empty());
    EXPECT_EQ(stats().voices, 0u);
}

TEST_P(AudioTest, LevelsOutsideTheirRangeAreClampedWithALogLine) {
    struct Case {
        float value;
        bool pitch;  // else the volume
        float kept;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Volume is kept within 0 to 1, while pitch has no upper limit but must be finite. NaN becomes
    // 0 for both, and infinite pitch becomes 0 too instead of a large number.
    const Case cases[] = {{1.5f, false, 1.0f}, {-0.5f, false, 0.0f}, {nan, false, 0.0f},
                          {-2.0f, true, 0.0f}, {nan, true, 0.0f},    {inf, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.pitch ? "pitch " : "volume ") << c.value);
        world.runtime.log.clear();
        c.pitch ? source->set_pitch(c.value) : source->set_volume(c.value);
        EXPECT_EQ(c.pitch ? source->pitch() : source->volume(), c.kept);
        // One line for each value out of range, naming the object so that the setting can be
        // found.
        EXPECT_EQ(lines_containing(world.runtime.log, "on \"Gun3\""), 1);
    }
    world.runtime.log.clear();
    source->set_pitch(3.0f);  // any pitch >= 0 is fine
    source->set_volume(1.0f);
    EXPECT_TRUE(world.runtime.log.lines().empty());
}

TEST_P(AudioTest, ASourceThatGoesAwayFallsSilent) {
    struct Case {
        const char* how;
        void (*go_away)(AudioSource&);
    };
    const Case cases[] = {
        {"disabled", [](AudioSource& s) { s.set_enabled(false); }},
        {"deactivated", [](AudioSource& s) { s.object().set_active(false); }},
        {"destroyed", [](AudioSource& s) { s.scene().destroy(s.object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case needs a new source, because the one before it was switched off or destroyed.
        world.build([&](engine::Scene& s) { source = &s.create("Gun3").add_component<AudioSource>(); }, c.how);
        // The reference tests false once its component is destroyed, where the plain pointer would
        // dangle.
        const engine::Ref<AudioSource> gun = source;
        gun->clip = tone("wind", 1.0);
        gun->loop = true;
        gun->play();
        gun->play_one_shot(tone("shot", 1.0));
        world.step();
        ASSERT_EQ(stats().voices, 2u);
        c.go_away(*gun);
        // Voices are checked after a step, so the test does not demand that they be released
        // within the call itself.
        world.step();
        EXPECT_EQ(stats().voices, 0u);
        // The destroyed case ends here; the other two still have a component to ask.
        if (!gun) continue;
        EXPECT_FALSE(gun->is_playing());
        gun->play();  // a source that cannot be heard refuses to play
        EXPECT_FALSE(gun->is_playing());
        EXPECT_TRUE(world.runtime.log.contains("the source on \"Gun3\" is disabled or inactive; nothing played"));
    }
}

TEST_P(AudioTest, ASourceCanPlayAsSoonAsItIsCreated) {
    world.build([&](engine::Scene& s) {
        source = &s.create("Ambience").add_component<AudioSource>();
        source->clip = tone("birds", 1.0);
        // Set after add_component() has returned, yet still honoured: the source plays by the time
        // build() returns, with no step taken.
        source->play_on_create = true;
    }, "Ambience");
    EXPECT_TRUE(source->is_playing());
    ASSERT_EQ(audio->plays().size(), 1u);
    EXPECT_EQ(audio->plays()[0].source, "Ambience");
}

TEST_P(AudioTest, TheEarsFollowTheEnabledListener) {
    engine::AudioListener* menu_camera = nullptr;
    engine::AudioListener* scope_camera = nullptr;
    world.build([&](engine::Scene& s) {
        auto& a = s.create("MenuCamera");
        a.transform().set_position({1, 2, 3});
        menu_camera = &a.add_component<engine::AudioListener>();
        // One listener is enabled at a time, so the expected position is unambiguous. The disabled
        // one is created first, so taking the first listener found would fail.
        menu_camera->set_enabled(false);
        auto& b = s.create("ScopeCamera");
        b.transform().set_position({10, 1, -4});
        b.transform().set_euler_angles({0, 90, 0});
        scope_camera = &b.add_component<engine::AudioListener>();
    }, "Cameras");
    world.step();
    EXPECT_EQ(audio->listener().position, glm::vec3(10, 1, -4));
    EXPECT_NEAR(audio->listener().forward.x, 1.0f, 1e-5f);  // yaw 90 turns +z toward +x
    scope_camera->object().transform().set_position({20, 1, -4});
    // The listener has moved since the last step, so a position read just once when it was enabled
    // would be out of date.
    world.step();
    EXPECT_EQ(audio->listener().position, glm::vec3(20, 1, -4));
    scope_camera->set_enabled(false);
    menu_camera->set_enabled(true);
    world.step();
    EXPECT_EQ(audio->listener().position, glm::vec3(1, 2, 3));
}

TEST_P(AudioTest, ThreeHundredOneShotsInTurnNeverRunOutOfVoices) {
    const ClipPtr shot = tone("shot", 0.05);  // three frames
    for (int i = 0; i < 300; ++i) {
        source->play_one_shot(shot);
        // Five shots start before each step and each lasts three frames, so at most 15 play at
        // once. That is why 20 device sources are enough for 300 shots.
        if (i % 5 == 4) world.step();
    }
    // Lets the last shots, three frames long, play out before the voices are counted.
    world.step(5);
    EXPECT_EQ(audio->plays().size(), 300u);
    EXPECT_EQ(stats().voices, 0u);
    EXPECT_EQ(stats().cut, 0u);
    EXPECT_LE(stats().device_sources, 20u);  // the device's sources were reused, not made anew
}

TEST_P(AudioTest, ABurstBeyondTheDeviceLimitKeepsTheGameStateWhole) {
    source->clip = tone("wind", 1.0);
    source->loop = true;
    source->play();
    const ClipPtr shot = tone("shot", 0.5);
    // All 300 start within one frame, so none can end and free a device source for another.
    for (int i = 0; i < 300; ++i) other->play_one_shot(shot);
    world.step();
    // Shots that lost their device source still count as playing for the game, so game code sees
    // the same state on both backends.
    EXPECT_EQ(other->one_shots_playing(), 300);
    EXPECT_EQ(stats().voices, 301u);
    if (GetParam() == Backend::openal) {
        // Every device source plays; the oldest shots gave theirs to the newest.
        const std::size_t sources = stats().device_sources;
        EXPECT_LE(sources, 256u);
        EXPECT_EQ(stats().sounding, sources);
        // Every voice either sounds or was cut: with 256 sources, 301 voices would leave 45 cut.
        EXPECT_EQ(stats().cut, 301u - sources);
    }
    // The shots last 30 frames and one step has passed already, so all have ended by now, cut or
    // not.
    world.step(30);
    EXPECT_EQ(other->one_shots_playing(), 0);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(stats().voices, 1u);
    // The wind kept its voice, and there are voices again for new sounds.
    other->play_one_shot(shot);
    world.step();
    EXPECT_EQ(stats().sounding, 2u);
}

}  // namespace
