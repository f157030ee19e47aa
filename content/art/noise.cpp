#include "content/art/noise.hpp"

#include <cmath>

namespace content::art {

namespace {

std::uint32_t hash(int x, int y, std::uint32_t seed) {
    // Two rounds of multiply-xorshift over the packed inputs (a murmur-style finaliser).
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h = (h ^ (h >> 13)) * 0x297A2D39u;
    return h ^ (h >> 16);
}

}  // namespace

float hash01(int x, int y, std::uint32_t seed) {
    return static_cast<float>(hash(x, y, seed) >> 8) / 16777216.0f;  // 24 bits: exact in a float
}

float speckle(const glm::vec3& point, std::uint32_t seed) {
    // Millimetres, folded into the two lattice numbers with unsigned (wrapping) arithmetic.
    const glm::ivec3 mm(glm::round(point * 1000.0f));
    const auto folded = static_cast<std::uint32_t>(mm.y) * 7919u + static_cast<std::uint32_t>(mm.z);
    return hash01(mm.x, static_cast<int>(folded), seed);
}

float value_noise(const glm::vec2& point, std::uint32_t seed) {
    const glm::vec2 cell = glm::floor(point);
    const glm::vec2 f = point - cell;
    // Quintic fade 6f^5 - 15f^4 + 10f^3: zero first and second slope at the lattice points.
    const glm::vec2 u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    const float a = hash01(x, y, seed), b = hash01(x + 1, y, seed);
    const float c = hash01(x, y + 1, seed), d = hash01(x + 1, y + 1, seed);
    return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}

float fractal_noise(const glm::vec2& point, std::uint32_t seed, int octaves) {
    float sum = 0, amplitude = 1, total = 0;
    glm::vec2 p = point;
    for (int i = 0; i < octaves; ++i) {
        sum += value_noise(p, seed + static_cast<std::uint32_t>(i) * 101u) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        // Each layer is turned a little so the lattices of the octaves never line up.
        p = glm::vec2(p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f);
    }
    return total > 0 ? sum / total : 0.0f;
}

}  // namespace content::art
