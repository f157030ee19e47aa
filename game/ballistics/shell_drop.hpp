// The spent case a rifle throws out after a shot: it clinks every time it lands
// on something, at the pitch of the game's time scale, and can raise a little
// effect where it touches.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class ShellDrop : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audiosource;  // taken at creation when the case can sound
    engine::Prefab ParticleHit;                    // contact effect; none when unset
    std::vector<engine::ClipPtr> Sounds;           // one is drawn at random per contact

    // Seconds of scaled game time a contact effect lives.
    static constexpr float effect_life = 3.0f;

    // Takes the object's audio source, if it has one and there is a clip to play.
    void on_create() override;
    // The pitch follows the time scale.
    void on_frame() override;
    // A clink and, when set, the effect at the case's pose.
    void on_contact(const engine::Contact& contact) override;
};

}  // namespace game
