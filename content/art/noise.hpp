// Seeded value noise: the same seed gives the same hills and the same colour
// speckle on every machine, so a level looks the same on every run.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace content::art {

// A well-mixed hash of a lattice point and a seed, as a float in [0, 1).
float hash01(int x, int y, std::uint32_t seed);
// A float in [0, 1) from any point, for per-face colour speckle (quantised to millimetres).
float speckle(const glm::vec3& point, std::uint32_t seed);

// Smooth value noise in [0, 1]: one random value per lattice point of unit spacing,
// blended with a quintic fade so slopes are continuous across cells.
float value_noise(const glm::vec2& point, std::uint32_t seed);

// Fractal sum of `octaves` layers of value noise, each twice as fine and half as strong
// as the one before; in [0, 1]. `point` is in units of the coarsest feature.
float fractal_noise(const glm::vec2& point, std::uint32_t seed, int octaves = 4);

}  // namespace content::art
