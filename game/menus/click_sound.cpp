/*
 * Reads a sound switch and plays a click as two separate steps: play_click does not consult the
 * switch, so a caller that honours it asks sound_on first.
 */
#include "game/menus/click_sound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

bool sound_on(const engine::Component& button, std::string_view sound_switch) {
    return button.runtime().store().get(sound_switch) == 1;
}

void play_click(const engine::Component& button, const engine::ClipPtr& clip) {
    auto* source = button.object().get_component<engine::AudioSource>();
    if (source && clip) source->play_one_shot(clip);
}

}  // namespace game
