// The sounds that play on and on: water lapping at a lake shore, a loop whose end
// flows into its start.
#pragma once

#include "content/art/sound_synth.hpp"

namespace content::art {

// About 8 s of gentle ripples and the odd drop.
synth::Samples water_loop();

}  // namespace content::art
