// The OpenAL Soft backend. Device voices (OpenAL sources) come from a pool of
// at most 256 that are reused; when all are taken, the oldest one-shot loses
// its voice to the newest sound. Each clip is uploaded once and its buffer kept
// while the clip lives. The game's state never depends on this file: a voice
// that ends early here (it plays in real time, the game's clock may be slowed)
// simply goes quiet and gives its source back.
#include <AL/al.h>
#include <AL/alc.h>

#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr std::size_t max_sources = 256;
constexpr ALfloat reference_distance = 1.0f;  // metres: a 3D sound closer than this has its full gain
constexpr ALfloat max_distance = 500.0f;      // metres: beyond this it fades no further

// Engine axes have +z forward (left-handed); OpenAL's have -z forward.
void set_vector(ALuint source, ALenum param, glm::vec3 v) { alSource3f(source, param, v.x, v.y, -v.z); }

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, Log& log)
        : device_(device), context_(context), log_(log) {}

    ~OpenAlBackend() override {
        make_current();
        for (auto& [handle, voice] : voices_) release(voice);
        alDeleteSources(static_cast<ALsizei>(free_sources_.size()), free_sources_.data());
        for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::string name() const override {
        const ALCchar* device = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        return std::string("OpenAL (") + (device ? device : "?") + ")";
    }

    VoiceHandle start(const ClipPtr& clip, double offset, const VoiceParams& params) override {
        make_current();
        const ALuint buffer = buffer_for(clip);
        Voice voice{clip, buffer ? acquire_source() : 0, params.one_shot, ++started_};
        if (voice.source) {
            alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
            apply(voice.source, params);
            if (offset > 0) alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
            if (!params.held) alSourcePlay(voice.source);
        }
        const VoiceHandle handle = next_handle_++;
        voices_.emplace(handle, std::move(voice));
        return handle;
    }

    void update(VoiceHandle handle, const VoiceParams& params) override {
        const auto it = voices_.find(handle);
        if (it == voices_.end() || !it->second.source) return;
        make_current();
        Voice& voice = it->second;
        const ALint state = state_of(voice.source);
        if (state == AL_STOPPED) {  // played out on the device ahead of the game's clock
            release(voice);
            return;
        }
        apply(voice.source, params);
        if (params.held && state == AL_PLAYING) alSourcePause(voice.source);
        if (!params.held && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(voice.source);
    }

    void stop(VoiceHandle handle) override {
        const auto it = voices_.find(handle);
        if (it == voices_.end()) return;
        make_current();
        release(it->second);
        voices_.erase(it);
    }

    void set_listener(const ListenerPose& pose) override {
        make_current();
        alListener3f(AL_POSITION, pose.position.x, pose.position.y, -pose.position.z);
        const ALfloat orientation[6] = {pose.forward.x, pose.forward.y, -pose.forward.z,
                                        pose.up.x,      pose.up.y,      -pose.up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    AudioBackendStats stats() const override {
        make_current();
        AudioBackendStats s;
        s.voices = voices_.size();
        s.device_sources = sources_made_;
        s.cut = cut_;
        for (const auto& [handle, voice] : voices_)
            if (voice.source && state_of(voice.source) == AL_PLAYING) ++s.sounding;
        return s;
    }

private:
    struct Voice {
        ClipPtr clip;              // keeps the clip, and so its buffer, while the voice lives
        ALuint source = 0;         // 0: quiet now (played out, or cut for a newer sound)
        bool one_shot = false;
        std::uint64_t started = 0; // start order: the oldest is cut first
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;  // tells a live clip from a new one at a reused address
        ALuint buffer = 0;
    };

    // Several runtimes (tests) may each hold a context; every call goes to ours.
    void make_current() const {
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }

    static ALint state_of(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    static void apply(ALuint source, const VoiceParams& p) {
        alSourcef(source, AL_GAIN, p.gain);
        alSourcef(source, AL_PITCH, p.pitch);
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        alSourcei(source, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        set_vector(source, AL_POSITION, p.spatial ? p.position : glm::vec3(0));
    }

    // A free pooled source, a new one while the pool may grow, or the source of the
    // oldest voice (one-shots first). 0 when there is none at all.
    ALuint acquire_source() {
        if (!free_sources_.empty()) {
            const ALuint source = free_sources_.back();
            free_sources_.pop_back();
            return source;
        }
        if (sources_made_ < max_sources && !device_full_) {
            ALuint source = 0;
            alGetError();
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) {
                ++sources_made_;
                alSourcef(source, AL_REFERENCE_DISTANCE, reference_distance);
                alSourcef(source, AL_MAX_DISTANCE, max_distance);
                return source;
            }
            device_full_ = true;  // the device offers fewer sources than our pool allows
        }
        return cut_oldest();
    }

    ALuint cut_oldest() {
        Voice* oldest = nullptr;
        for (auto& [handle, voice] : voices_) {
            if (!voice.source) continue;
            if (!oldest || (voice.one_shot && !oldest->one_shot) ||
                (voice.one_shot == oldest->one_shot && voice.started < oldest->started))
                oldest = &voice;
        }
        if (!oldest) return 0;
        if (cut_++ == 0)
            log_.write("audio: all " + std::to_string(sources_made_) +
                       " OpenAL sources are playing; the oldest sounds are cut for newer ones");
        const ALuint source = oldest->source;
        alSourceStop(source);
        oldest->source = 0;
        return source;
    }

    // Gives the voice's source back to the pool, quiet and with no buffer attached.
    void release(Voice& voice) {
        if (!voice.source) return;
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        free_sources_.push_back(voice.source);
        voice.source = 0;
    }

    // The clip's buffer, uploaded on its first play. 0 when the upload failed.
    ALuint buffer_for(const ClipPtr& clip) {
        if (const auto it = buffers_.find(clip.get()); it != buffers_.end()) {
            if (!it->second.clip.expired()) return it->second.buffer;
        }
        forget_dead_clips();
        const auto& samples = clip->samples();
        const std::size_t bytes = samples.size() * sizeof(std::int16_t);
        if (bytes > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
            log_.write("audio: clip \"" + clip->name() + "\" is too long for one OpenAL buffer; not heard");
            return 0;
        }
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(bytes), clip->sample_rate());
        if (alGetError() != AL_NO_ERROR) {
            log_.write("audio: OpenAL refused the samples of clip \"" + clip->name() + "\"; not heard");
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_[clip.get()] = Buffer{clip, buffer};
        return buffer;
    }

    // No voice holds a clip that has gone, so its buffer is free to delete.
    void forget_dead_clips() {
        std::erase_if(buffers_, [](const auto& entry) {
            if (!entry.second.clip.expired()) return false;
            alDeleteBuffers(1, &entry.second.buffer);
            return true;
        });
    }

    ALCdevice* device_;
    ALCcontext* context_;
    Log& log_;
    std::unordered_map<VoiceHandle, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<ALuint> free_sources_;
    std::size_t sources_made_ = 0;
    bool device_full_ = false;
    std::size_t cut_ = 0;
    VoiceHandle next_handle_ = 1;
    std::uint64_t started_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> open_openal_backend(const std::string& device_name, Log& log) {
    ALCdevice* device = alcOpenDevice(device_name.empty() ? nullptr : device_name.c_str());
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::make_unique<OpenAlBackend>(device, context, log);
}

}  // namespace engine
