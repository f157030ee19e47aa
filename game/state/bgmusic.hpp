// Background music that follows the "Music" switch every frame: 1 keeps it
// playing (and starts it again when its clip ends), 2 stops it, any other value
// leaves it as it is. Needs an audio source with the music as its clip.
#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

namespace game {

class bgmusic : public engine::Component {
public:
    // Played once as a one-shot over the source's own clip each time the music starts.
    engine::ClipPtr bgmusicaud;

    void on_frame() override;

private:
    bool reported_ = false;  // the missing source or clip has been logged
};

}  // namespace game
