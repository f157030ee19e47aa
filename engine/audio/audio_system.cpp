/*
 * Keeps the list of playing voices and drives an interchangeable backend from it. A play is
 * logged, added to the list and started on the backend; each advance then places the listener,
 * moves the voices along their clips and sends on their current parameters. When a clip has run
 * out is decided from the position kept here, not by asking the backend, so a switch of backend
 * can restart the voices where they stand.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

namespace {
// A voice this close to its clip's end (seconds) has ended: frame times summed in
// floats fall a hair short of a length they add up to exactly.
constexpr double end_tolerance = 1e-5;
}  // namespace

AudioSystem& AudioSystem::of(Runtime& runtime) {
    if (AudioSystem* audio = runtime.find_system<AudioSystem>()) return *audio;
    return install(runtime, Backend::silent);
}

AudioSystem& AudioSystem::install(Runtime& runtime, Backend backend, const std::string& device) {
    if (AudioSystem* audio = runtime.find_system<AudioSystem>()) {
        // Naming the backend already in use is no shortcut: it is still closed, reopened and
        // handed the voices again.
        audio->switch_backend(backend, device);
        return *audio;
    }
    return runtime.system<AudioSystem>(runtime, backend, device);
}

AudioSystem::AudioSystem(Runtime& runtime, Backend backend, const std::string& device) : runtime_(runtime) {
    open_backend(backend, device);
}

AudioSystem::~AudioSystem() {
    for (Voice& v : voices_) end(v);
}

void AudioSystem::open_backend(Backend backend, const std::string& device) {
    backend_.reset();
    // Set before the attempt, so a failed open already reports the silent fallback.
    backend_kind_ = Backend::silent;
    if (backend == Backend::openal) {
        backend_ = open_openal_backend(device, runtime_.log);
        if (backend_) {
            backend_kind_ = Backend::openal;
            runtime_.log.write("audio: playing through " + backend_->name());
        } else {
            const std::string which = device.empty() ? "default OpenAL device" : "OpenAL device \"" + device + "\"";
            runtime_.log.write("audio: the " + which + " could not be opened; sound is off (silent backend)");
        }
    }
    if (!backend_) backend_ = make_silent_backend();
    // A fresh backend knows no pose, and advance sends one only while a live listener exists.
    backend_->set_listener(listener_);
}

void AudioSystem::switch_backend(Backend backend, const std::string& device) {
    // Handles belong to the backend that issued them, so they are returned before it is destroyed.
    // A voice whose source has gone gets no new handle; its 0 matches no voice in either backend,
    // as both number from 1, and the next advance ends it.
    for (Voice& v : voices_) backend_->stop(std::exchange(v.handle, 0));
    open_backend(backend, device);
    // The sounds carry on where they were.
    for (Voice& v : voices_)
        if (const AudioSource* source = v.source.get()) v.handle = backend_->start(v.clip, v.position, params_of(v, *source));
}

void AudioSystem::play(AudioSource& source, const ClipPtr& clip, bool one_shot, float volume_scale) {
    const std::string& name = source.object().name;
    if (!source.is_live()) {
        runtime_.log.write("audio: the source on \"" + name + "\" is disabled or inactive; nothing played");
        return;
    }
    if (!clip) {
        runtime_.log.write("audio: the source on \"" + name + "\" has no clip to play");
        return;
    }
    if (const std::string fault = clip->fault(); !fault.empty()) {
        runtime_.log.write("audio: clip \"" + clip->name() + "\" " + fault + "; not played on \"" + name + "\"");
        return;
    }
    // Comes after the refusals, so a refused play leaves the current main clip running. One-shots
    // skip it and overlap.
    if (!one_shot) stop(source, true);
    // Logs the source's volume times the scale, so 0.8 at scale 0.5 gives 0.4. Mute and master
    // gain stay out: a muted play is logged at the same volume.
    record(source, *clip, one_shot, source.volume() * volume_scale);
    Voice& v = voices_.emplace_back();
    v.source = source;
    v.clip = clip;
    v.one_shot = one_shot;
    v.volume_scale = volume_scale;
    v.started_frame = runtime_.time.frame_count;
    v.handle = backend_->start(clip, 0, params_of(v, source));
}

void AudioSystem::record(const AudioSource& source, const AudioClip& clip, bool one_shot, float volume) {
    play_log_.add({clip.name(), source.object().name, one_shot, volume, source.pitch(), runtime_.time.frame_count});
}

void AudioSystem::stop(const AudioSource& source, bool main_clip_only) {
    for (Voice& v : voices_)
        if (v.source == &source && !(main_clip_only && v.one_shot)) end(v);
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

bool AudioSystem::is_playing(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return !v.one_shot && v.source == &source; });
}

int AudioSystem::one_shots_playing(const AudioSource& source) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [&](const Voice& v) { return v.one_shot && v.source == &source; }));
}

void AudioSystem::advance(Scene& scene, float delta_time) {
    place_listener(scene);
    for (Voice& v : voices_) advance_voice(v, delta_time);
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

void AudioSystem::place_listener(Scene& scene) {
    for (const AudioListener* l : scene.find_components<AudioListener>()) {
        if (!l->is_live()) continue;
        const Transform& t = l->transform();
        listener_ = {t.position(), t.forward(), t.up()};
        backend_->set_listener(listener_);
        return;
    }
}

void AudioSystem::advance_voice(Voice& v, float delta_time) {
    const AudioSource* source = v.source.get();
    // A destroyed, disabled or deactivated source falls silent.
    if (!source || !source->is_live()) {
        end(v);
        return;
    }
    // A sound played this frame starts now: the frame's time had passed before it began.
    if (v.started_frame != runtime_.time.frame_count) {
        // A 0.02 s frame at pitch 1.5 moves the voice 0.03 s into its clip.
        const float elapsed = source->unscaled_time ? runtime_.time.unscaled_delta_time : delta_time;
        v.position += static_cast<double>(elapsed) * source->pitch();
    }
    const double length = v.clip->length();
    if (!v.one_shot && source->loop) {
        // The remainder keeps the overshoot, so a 2 s loop at 2.03 goes on from 0.03 without
        // drifting. One-shots never loop, even on a looping source.
        v.position = std::fmod(v.position, length);
    } else if (v.position >= length - end_tolerance) {
        end(v);
        return;
    }
    backend_->update(v.handle, params_of(v, *source));
}

// Silences the voice at once but only marks it, since callers are iterating over voices_; stop and
// advance erase the marked ones after their loops.
void AudioSystem::end(Voice& v) {
    backend_->stop(v.handle);
    v.handle = 0;
    v.ended = true;
}

// Only stored here: voices already playing take it up when the next advance rebuilds their
// parameters.
void AudioSystem::set_master_gain(float gain) { master_gain_ = std::clamp(gain, 0.0f, 1.0f); }

VoiceParams AudioSystem::params_of(const Voice& v, const AudioSource& source) const {
    // A time scale of 0 holds the voice on the device, matching a position that gains nothing from
    // scaled time; sources on unscaled time play on.
    const bool paused = !source.unscaled_time && !(runtime_.time.time_scale > 0);
    VoiceParams p;
    p.gain = source.mute ? 0.0f : source.volume() * v.volume_scale * master_gain_;
    p.pitch = source.pitch();
    p.loop = !v.one_shot && source.loop;
    p.spatial = source.spatial;
    p.position = source.transform().position();
    p.one_shot = v.one_shot;
    p.held = paused || source.pitch() <= 0;
    return p;
}

}  // namespace engine
