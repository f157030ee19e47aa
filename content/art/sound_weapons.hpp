// The rifles' sounds: a shot per rifle, from a light crack to a heavy boom, the
// bolt and magazine handling, a spent case landing, and bullets striking things.
#pragma once

#include "content/art/rifle.hpp"
#include "content/art/sound_synth.hpp"

namespace content::art {

// The shot of rifle `number` (1 to rifle_count, the shop's order: the lightest first).
synth::Samples rifle_shot(int number);

enum class Handling { bolt_start, bolt_end, reload_start, reload_end };
// Metal on metal: the bolt lifted and drawn back, pushed home and locked, the magazine out and in.
synth::Samples handling(Handling what);

// A brass case striking the ground; `pitch` 1 is the usual case, a little higher for another.
synth::Samples case_tink(float pitch);

enum class Surface { flesh, ground, wood, rock };
// A bullet striking `surface`.
synth::Samples impact(Surface surface);

}  // namespace content::art
