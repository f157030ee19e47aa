// The menus' click sounds: a one-shot on the button's own audio source, heard
// only while the sound switch the button listens to reads 1. The main menu
// listens to "FX"; the texture buttons listen to "soundfx".
#pragma once

#include <string_view>

#include "engine/audio/audio_clip.hpp"

namespace engine {
class Component;
}

namespace game {

// True when the settings key `sound_switch` reads 1.
bool sound_on(const engine::Component& button, std::string_view sound_switch);
// Plays `clip` once at full volume on the audio source of `button`'s object; nothing without
// a source or a clip.
void play_click(const engine::Component& button, const engine::ClipPtr& clip);

}  // namespace game
