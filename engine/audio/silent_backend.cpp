// The silent backend: every voice is only a counted handle. Used by tests,
// --headless and --mute, and when no sound device opens.
#include <unordered_map>

#include "engine/audio/audio_backend.hpp"

namespace engine {

namespace {

class SilentBackend final : public AudioBackend {
public:
    std::string name() const override { return "silent"; }

    VoiceHandle start(const ClipPtr&, double, const VoiceParams& params) override {
        const VoiceHandle voice = next_++;
        held_[voice] = params.held;
        return voice;
    }

    void update(VoiceHandle voice, const VoiceParams& params) override {
        if (auto it = held_.find(voice); it != held_.end()) it->second = params.held;
    }

    void stop(VoiceHandle voice) override { held_.erase(voice); }
    void set_listener(const ListenerPose&) override {}

    AudioBackendStats stats() const override {
        AudioBackendStats s;
        s.voices = held_.size();
        for (const auto& [voice, held] : held_)
            if (!held) ++s.sounding;
        return s;
    }

private:
    std::unordered_map<VoiceHandle, bool> held_;  // every voice started and not stopped
    VoiceHandle next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> make_silent_backend() { return std::make_unique<SilentBackend>(); }

}  // namespace engine
