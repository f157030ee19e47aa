/*
 * Turns one 64-bit state into a repeatable stream of 32-bit numbers and derives integers, floats
 * and rotations from it. Each draw advances the shared state, so adding or reordering draws
 * changes the results that follow.
 */
#include "engine/core/random.hpp"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr std::uint64_t multiplier = 6364136223846793005ULL;
constexpr std::uint64_t increment = 1442695040888963407ULL;
}  // namespace

void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * multiplier + increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // With rot 0 the left shift would be 32, which is undefined for a 32-bit value; the mask makes
    // it 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth noting.
    const std::uint64_t pick = (static_cast<std::uint64_t>(next()) * span) >> 32u;
    // For range(1, 7) the span is 6; a draw of 2^31 gives pick 3, so the result is 4.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

// The largest draws round up to 2^32 as floats, and so does the divisor, so exactly 1 can come
// out.
float Random::value() { return static_cast<float>(next()) / 4294967295.0f; }

float Random::range(float min, float max) { return min + (max - min) * value(); }

glm::quat Random::rotation() {
    // Shoemake's method: three uniform numbers give a uniform unit quaternion.
    const float u1 = value(), u2 = value(), u3 = value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    const float t2 = 2.0f * std::numbers::pi_v<float> * u2;
    const float t3 = 2.0f * std::numbers::pi_v<float> * u3;
    return glm::quat(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3));
}

}  // namespace engine
