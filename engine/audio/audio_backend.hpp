// What the audio system asks of a sound device: start, steer and stop voices,
// and place the listener. One file per backend: silent_backend.cpp (no
// output: tests, --headless, --mute) and openal_backend.cpp (OpenAL Soft).
// The system keeps the playing state itself, so both backends show the same
// state; a backend only makes it heard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"

namespace engine {

class Log;

// Names one voice of a backend; 0 is no voice.
using VoiceHandle = std::uint32_t;

// How a voice sounds this frame.
struct VoiceParams {
    float gain = 1;          // 0..1; 0 while muted
    float pitch = 1;         // >= 0; playback speed and pitch
    bool loop = false;
    bool spatial = false;    // false: 2D, the same in both ears; true: 3D at `position`
    glm::vec3 position{0};   // world position (engine axes) of a spatial voice
    bool one_shot = false;   // a one-shot is the first to lose its device voice when all are taken
    bool held = false;       // stands still: the game is paused or the pitch is 0
};

// Where the ears are, in world space (engine axes: +z forward, +y up).
struct ListenerPose {
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};
};

// What a backend holds now, for tests and the debug log.
struct AudioBackendStats {
    std::size_t voices = 0;          // voices started and not stopped
    std::size_t sounding = 0;        // of those, the ones the device is playing now (not held)
    std::size_t device_sources = 0;  // device voices made so far (reused from a pool)
    std::size_t cut = 0;             // voices that lost their device voice to a newer sound
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "silent" or "OpenAL" (for log lines).
    virtual std::string name() const = 0;
    // Starts `clip` (already checked to be playable) `offset` seconds in.
    virtual VoiceHandle start(const ClipPtr& clip, double offset, const VoiceParams& params) = 0;
    // Applies this frame's params to a voice started here.
    virtual void update(VoiceHandle voice, const VoiceParams& params) = 0;
    virtual void stop(VoiceHandle voice) = 0;
    virtual void set_listener(const ListenerPose& pose) = 0;
    virtual AudioBackendStats stats() const = 0;
};

// A backend that plays nothing and keeps count of its voices.
std::unique_ptr<AudioBackend> make_silent_backend();
// Opens the OpenAL output `device` ("" for the default); null when none opens.
std::unique_ptr<AudioBackend> open_openal_backend(const std::string& device, Log& log);

}  // namespace engine
