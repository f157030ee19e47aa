/*
 * Polls its object's source every frame, so a clip that ends starts again.
 */
#include "game/level/sound_while_active.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

void SoundWhileActive::on_frame() {
    auto* source = object().get_component<engine::AudioSource>();
    // Without a source or clip nothing happens.
    if (source && source->clip && !source->is_playing()) source->play();
}

}  // namespace game
