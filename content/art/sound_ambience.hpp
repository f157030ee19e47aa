// The sounds that play on and on: water lapping at a lake shore and the calm
// music of the menus. Both are loops: their end flows into their start.
#pragma once

#include "content/art/sound_synth.hpp"

namespace content::art {

// About 8 s of gentle ripples and the odd drop.
synth::Samples water_loop();
// Eight bars of soft pads, a low bass and a plucked tune, about 26 s.
synth::Samples music_loop();

}  // namespace content::art
