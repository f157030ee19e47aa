// The lapping of a lake: its object's looping water sound plays from the start
// of the scene when sound effects are on, and stays silent for the whole scene
// when they are off (a later change of the switch waits for the next scene).
#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace game {

class waterSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  // the water loop

    // Enables `source` and starts its loop when "FX" is 1; disables it otherwise.
    void on_start() override;
};

}  // namespace game
