// The menus' theme: a horn call over a steady drum, bass and strings in D minor,
// bold enough to say "a hunt is on" while the player chooses, and made to loop:
// its end flows into its start.
#pragma once

#include "content/art/sound_synth.hpp"

namespace content::art {

synth::Samples menu_theme();

}  // namespace content::art
