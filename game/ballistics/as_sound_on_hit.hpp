// The short-lived object that plays one hit sound where a bullet struck. Its
// pitch follows the game's time scale, so a hit in slow motion sounds slowed
// down with the game; the play itself starts at half pitch or more.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class AS_SoundOnHit : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audiosource;  // plays the sound
    std::vector<engine::ClipPtr> Sounds;          // one is drawn at random

    // Lowest pitch the sound starts at, whatever the time scale.
    static constexpr float lowest_start_pitch = 0.5f;

    // Plays one clip, one-shot at full volume (when there is a source and a clip).
    void on_start() override;
    // The pitch follows the time scale from then on (no floor).
    void on_frame() override;
};

}  // namespace game
