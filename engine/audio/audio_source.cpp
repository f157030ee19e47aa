/*
 * Keeps one source's settings and leaves the playing to the runtime's AudioSystem. Starting a
 * sound goes through AudioSystem::of, while stop() and the queries only look for a system and
 * treat its absence as nothing playing.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

void AudioSource::on_create() {
    // Registered now, while the scene is built, rather than from inside a later frame phase.
    AudioSystem& audio = AudioSystem::of(runtime());
    // Both the flag and the clip are read once, here, so they must be set beforehand.
    if (play_on_create) audio.play(*this, clip, false, 1);
}

float AudioSource::checked_level(float level, const char* what) const {
    if (level >= 0 && level <= 1) return level;
    // NaN fails the range test above and would pass through std::clamp, so it is turned into 0
    // separately; 1.5 becomes 1.
    const float fixed = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    runtime().log.write("audio: " + std::string(what) + " " + std::to_string(level) + " on \"" + object().name +
                        "\" is outside 0..1; using " + std::to_string(fixed));
    return fixed;
}

void AudioSource::set_volume(float volume) { volume_ = checked_level(volume, "volume"); }

void AudioSource::set_pitch(float pitch) {
    // There is no upper limit, but infinity is refused.
    if (std::isfinite(pitch) && pitch >= 0) {
        pitch_ = pitch;
        return;
    }
    runtime().log.write("audio: pitch " + std::to_string(pitch) + " on \"" + object().name +
                        "\" is not a number >= 0; using 0");
    pitch_ = 0;
}

void AudioSource::play() { AudioSystem::of(runtime()).play(*this, clip, false, 1); }

void AudioSource::play_one_shot(const ClipPtr& one_shot, float volume_scale) {
    // Only the scale is checked here; the source's own volume was checked when set.
    AudioSystem::of(runtime()).play(*this, one_shot, true, checked_level(volume_scale, "one-shot volume"));
}

void AudioSource::stop() {
    if (AudioSystem* audio = runtime().find_system<AudioSystem>()) audio->stop(*this, false);
}

bool AudioSource::is_playing() const {
    const AudioSystem* audio = runtime().find_system<AudioSystem>();
    return audio && audio->is_playing(*this);
}

int AudioSource::one_shots_playing() const {
    const AudioSystem* audio = runtime().find_system<AudioSystem>();
    return audio ? audio->one_shots_playing(*this) : 0;
}

}  // namespace engine
