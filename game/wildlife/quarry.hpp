// Which animals are still quarry: alive, and of a kind whose death counts
// towards the mission's target. Scripts and the autohunt ask this of the part
// of an animal that carries its body receiver.
#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// False once the animal that `part` belongs to (the part itself or an object above it) has died
// or is falling, and for the bear that runs the attack points (BearEnemy), whose death counts for
// nothing and whose catch stops the run instead.
bool is_living_quarry(const engine::SceneObject& part);

}  // namespace game
