// The seeded generator: repeatable, and inside the asked ranges.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    engine::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Single draws from two seeds may agree by chance, so one difference in 100 is enough.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangesStayInsideTheirBounds) {
    engine::Random r(1);
    // Collects the distinct integers: -10 to 9 makes 20, so the final count proves that both ends
    // are reached.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int x = r.range(-10, 10);  // max excluded
        ASSERT_GE(x, -10);
        ASSERT_LE(x, 9);
        seen.insert(x);
        const float f = r.range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        // A rotation must be a quaternion of unit length, within rounding.
        EXPECT_NEAR(glm::length(r.rotation()), 1.0f, 1e-4f);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(r.range(5, 5), 5);  // an empty range gives its start
    EXPECT_EQ(r.range(5, 2), 5);
}

}  // namespace
