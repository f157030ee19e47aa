// "Game": the practice range. From a wooden stand the player shoots at steel
// plates and wooden dummies that a hit knocks over and that stand up again, and
// at life-size stags that take the shot as damage and fall as ragdolls under
// the action camera and come back a while later. No clock runs and nothing is
// counted.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace content {

// Where the stand is (world x, z) and the way the range runs from it: along +z.
inline constexpr glm::vec2 practice_stand{0, 0};

void build_practice_range(engine::Scene& scene);

}  // namespace content
