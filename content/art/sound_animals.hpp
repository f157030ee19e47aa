// The animals' death cries, one per kind, each from the same voice model (a
// buzzing or breathy source through the resonances of a throat) with its own
// pitch, timbre and calls.
#pragma once

#include "content/art/animal.hpp"
#include "content/art/sound_synth.hpp"

namespace content::art {

// The cry an animal of `kind` gives as it falls.
synth::Samples death_cry(AnimalKind kind);

}  // namespace content::art
