// The audio system: it joins the frame at "animation and audio advance", keeps
// every playing sound (its voice) and the play log, and hands the voices to a
// backend to be heard. A voice advances on scaled game time times its pitch,
// so sounds stand still while the game is paused; the state seen by game code
// and tests is the same whichever backend plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/play_log.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/system.hpp"

namespace engine {

class AudioSource;
class Runtime;

class AudioSystem final : public System {
public:
    enum class Backend { silent, openal };

    // The runtime's audio system, registered on first use; silent unless install chose otherwise.
    static AudioSystem& of(Runtime& runtime);
    // Chooses the backend (the app: silent for --headless and --mute, else OpenAL). OpenAL
    // falls back to silent with one log line when no device opens. `device` names an OpenAL
    // output, "" for the default. On a running system, the playing sounds move over.
    static AudioSystem& install(Runtime& runtime, Backend backend, const std::string& device = {});

    AudioSystem(Runtime& runtime, Backend backend, const std::string& device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The backend in use (silent after a fallback).
    Backend backend() const { return backend_kind_; }
    AudioBackendStats backend_stats() const { return backend_->stats(); }

    // Every play, for tests and `expect sound`.
    const std::vector<PlayRecord>& plays() const { return play_log_.plays(); }
    PlayLog& play_log() { return play_log_; }
    const PlayLog& play_log() const { return play_log_; }

    // Where the ears were put this frame: the first enabled AudioListener's pose.
    // With none enabled, they stay where they were.
    const ListenerPose& listener() const { return listener_; }

    // Scales every voice's gain, 0..1 (clamped): the player's master volume, 0 while muted.
    void set_master_gain(float gain);
    float master_gain() const { return master_gain_; }

    void advance(Scene& scene, float delta_time) override;

private:
    friend class AudioSource;

    struct Voice {
        Ref<AudioSource> source;
        ClipPtr clip;
        bool one_shot = false;
        float volume_scale = 1;      // a one-shot's scale of the source's volume
        double position = 0;         // seconds into the clip (at pitch 1)
        std::int64_t started_frame = 0;
        VoiceHandle handle = 0;
        bool ended = false;
    };

    // For AudioSource: starts its main clip (restarting it) or a one-shot; a refusal is logged.
    void play(AudioSource& source, const ClipPtr& clip, bool one_shot, float volume_scale);
    // Ends every sound of the source, or only its main clip.
    void stop(const AudioSource& source, bool main_clip_only);
    bool is_playing(const AudioSource& source) const;
    int one_shots_playing(const AudioSource& source) const;

    void open_backend(Backend backend, const std::string& device);
    void switch_backend(Backend backend, const std::string& device);
    void place_listener(Scene& scene);
    void advance_voice(Voice& voice, float delta_time);
    void end(Voice& voice);
    VoiceParams params_of(const Voice& voice, const AudioSource& source) const;
    void record(const AudioSource& source, const AudioClip& clip, bool one_shot, float volume);

    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    Backend backend_kind_ = Backend::silent;
    std::vector<Voice> voices_;
    PlayLog play_log_;
    ListenerPose listener_;
    float master_gain_ = 1;
};

}  // namespace engine
