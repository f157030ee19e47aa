// The ears of the scene, on a camera object. The first enabled listener on an
// active object places them each frame; switching cameras switches listeners.
#pragma once

#include "engine/core/component.hpp"

namespace engine {

class AudioListener : public Component {
public:
    // Makes sure the audio system runs, so the ears are placed even before a sound plays.
    void on_create() override;
};

}  // namespace engine
