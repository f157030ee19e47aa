// Opening the OpenAL backend, and falling back to the silent one when no device
// opens. No test needs a sound card: OpenAL's null driver stands in for one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::AudioSystem;
using test_support::WorldTest;

// The driver is set before a test calls install(), because it has to be in the environment when
// the device is opened.
class OpenAlTest : public WorldTest {
protected:
    void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
};

TEST_F(OpenAlTest, OpensTheDefaultDeviceOrFallsBackToSilentWithOneLogLine) {
    AudioSystem& audio = AudioSystem::install(world.runtime, AudioSystem::Backend::openal);
    // Either outcome is accepted, since it depends on the machine, but the log must match the
    // backend that was chosen and hold exactly one line.
    if (audio.backend() == AudioSystem::Backend::openal) {
        EXPECT_TRUE(world.runtime.log.contains("audio: playing through OpenAL"));
    } else {
        EXPECT_TRUE(world.runtime.log.contains(
            "audio: the default OpenAL device could not be opened; sound is off (silent backend)"));
    }
    EXPECT_EQ(world.runtime.log.lines().size(), 1u);
}

TEST_F(OpenAlTest, ADeviceThatCannotOpenLeavesTheGameRunningSilently) {
    // The device name is what makes the opening fail, even with the null driver in place.
    AudioSystem& audio = AudioSystem::install(world.runtime, AudioSystem::Backend::openal, "no such device");
    EXPECT_EQ(audio.backend(), AudioSystem::Backend::silent);
    ASSERT_EQ(world.runtime.log.lines().size(), 1u);
    EXPECT_EQ(world.runtime.log.lines()[0],
              "audio: the OpenAL device \"no such device\" could not be opened; sound is off (silent backend)");
    engine::AudioSource* source = nullptr;
    world.build([&](engine::Scene& s) { source = &s.create("Gun3").add_component<engine::AudioSource>(); });
    // 800 samples at 8000 Hz last 0.1 s, or six frames, so the sound must still be playing after
    // five.
    source->clip = std::make_shared<const engine::AudioClip>("shot", std::vector<std::int16_t>(800, 1000), 8000);
    source->play();
    world.step(5);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(audio.plays().size(), 1u);
}

TEST_F(OpenAlTest, MovingToOpenAlKeepsThePlayingSounds) {
    engine::AudioSource* source = nullptr;
    world.build([&](engine::Scene& s) { source = &s.create("Wind").add_component<engine::AudioSource>(); });
    source->clip = std::make_shared<const engine::AudioClip>("wind", std::vector<std::int16_t>(8000, 1000), 8000);
    source->play();
    world.step(30);
    // The sound started on the system in place before this call and has spent 30 of its 60 frames.
    // Its voice and position must carry over: a restart would leave it playing past the last step
    // below, and a loss would show in the voice count.
    AudioSystem& audio = AudioSystem::install(world.runtime, AudioSystem::Backend::openal);
    if (audio.backend() != AudioSystem::Backend::openal) GTEST_SKIP() << "no OpenAL device opens here";
    EXPECT_EQ(audio.backend_stats().voices, 1u);
    world.step(29);
    EXPECT_TRUE(source->is_playing());
    // Read after steps have run, so the moved sound has reached the device and is not just listed
    // as a voice.
    EXPECT_EQ(audio.backend_stats().sounding, 1u);
    world.step();
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(audio.backend_stats().voices, 0u);
}

}  // namespace
