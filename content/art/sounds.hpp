// The game's sounds by name, all synthesized: each clip is made the first time it
// is asked for and shared after. A clip bound to a component field can carry
// that field's name instead, so the play log says which field played
// ("SoundGunFire", "completesound").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace content::art {

// One sound of the table.
struct SoundEntry {
    std::string name;  // "shot1", "boltStart", "death_stag", "menu_theme", …
    std::string what;  // what it sounds like, for a reader choosing one
    bool loop;         // made to play round and round (its end flows into its start)
};

// Every sound, in table order.
const std::vector<SoundEntry>& sound_table();
// Samples per second of every sound.
int sound_rate();

// The sound named `name`; null (and one line on stderr) for a name the table lacks.
engine::ClipPtr sound(std::string_view name);
// The sound named `name` carrying the name of the field it is bound to.
engine::ClipPtr sound(std::string_view name, std::string_view field);

// The float samples of `name`, made afresh, before rounding to 16 bits (empty for an
// unknown name): for checks of the synthesis itself.
std::vector<float> synthesize(std::string_view name);

}  // namespace content::art
