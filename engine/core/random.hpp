// The game's one seeded random generator (PCG32): the same seed gives the same
// sequence on every machine, which keeps scripted runs deterministic.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // A whole number in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive);
    // A float in [min, max], both ends included.
    float range(float min, float max);
    // A float in [0, 1].
    float value();
    // A rotation drawn uniformly over all orientations.
    glm::quat rotation();

private:
    std::uint32_t next();
    std::uint64_t state_ = 0;
};

}  // namespace engine
