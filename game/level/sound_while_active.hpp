// Plays its object's audio source for as long as the object is active: the HUD
// switches the ticking of the last seconds on and off by activating its object,
// and each activation starts the sound again.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class SoundWhileActive : public engine::Component {
public:
    // Starts the source's main clip whenever it is not playing (an inactive object ends it).
    void on_frame() override;
};

}  // namespace game
