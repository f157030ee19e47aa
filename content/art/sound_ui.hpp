// The interface's sounds: a button click, the chime of a mission won, the falling
// tones of a mission lost, and the tick of the last seconds.
#pragma once

#include "content/art/sound_synth.hpp"

namespace content::art {

enum class Cue { click, success, failure, tick };
synth::Samples cue(Cue which);

}  // namespace content::art
