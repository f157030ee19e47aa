// Surface values shared by colliders: how grippy and how bouncy a surface is,
// and a name that game code can recognise (the player's capsule carries "Player").
#pragma once

#include <string>

namespace engine {

struct PhysicsMaterial {
    std::string name;        // what game code compares ("Player")
    float friction = 0.6f;   // 0 = ice, ~1 = rubber; two touching surfaces multiply theirs
    float bounciness = 0.0f; // 0 = no bounce, 1 = keeps all its speed; multiplied likewise
};

}  // namespace engine
