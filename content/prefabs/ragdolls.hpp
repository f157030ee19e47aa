// The ragdolls a four-legged animal's Status dies into: the animal's own model,
// its parts named as in the living one, with the clips stopped and every limb a
// rigid body of the part's size held to the part it hangs from by a joint, so
// that the copy falls, folds and tumbles on the ground. Its root part "body"
// (the torso) takes the death push. Ragdolls lie on the shot-debris layer:
// shots pass through them.
#pragma once

#include "content/art/animal.hpp"
#include "engine/core/scene.hpp"

namespace content {

// The part of every ragdoll that takes the push and the camera (Status::deadbodyRootName).
inline constexpr const char* ragdoll_root_part = "body";

// The ragdoll template of a four-legged kind.
engine::Prefab ragdoll_template(art::AnimalKind kind);

}  // namespace content
