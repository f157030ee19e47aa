// The view volume test that keeps objects no camera pixel shows off the GPU.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/frustum.hpp"

namespace {

engine::Bounds box(glm::vec3 center, float half) {
    engine::Bounds b;
    b.encapsulate(center - half);
    b.encapsulate(center + half);
    return b;
}

TEST(Frustum, KeepsWhatTheViewCanShowAndDropsTheRest) {
    // At the origin looking down -z (OpenGL's eye), 90 degrees wide, 1 to 100 m.
    const engine::Frustum view(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    struct Case {
        glm::vec3 center;
        float half;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, -10}, 1, true},     // straight ahead
        {{0, 0, 10}, 1, false},     // behind
        {{30, 0, -10}, 1, false},   // off to the right of the 45 degree edge
        {{10.5f, 0, -10}, 1, true}, // straddling that edge
        {{0, 0, -150}, 1, false},   // past the far plane
        {{0, 0, -100.5f}, 1, true}, // reaching back inside it
        {{0, 0, -0.2f}, 0.1f, false},  // between the eye and the near plane
        {{0, 0, 0}, 500, true},     // around the camera
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.intersects(box(c.center, c.half)), c.seen) << c.center.x << " " << c.center.z;
    EXPECT_FALSE(view.intersects(engine::Bounds{})) << "an empty box holds nothing to see";
}

TEST(Frustum, WorldBoundsHoldTheTurnedAndMovedBox) {
    const glm::mat4 turn = glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), glm::radians(45.0f), {0, 1, 0});
    const engine::Bounds b = engine::world_bounds(box({0, 0, 0}, 1), turn);
    EXPECT_NEAR(b.min.x, 5 - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.max.z, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.max.y, 1, 1e-5f);
    const engine::Bounds scaled = engine::world_bounds(box({1, 0, 0}, 1), glm::scale(glm::mat4(1.0f), {3, 1, 1}));
    EXPECT_NEAR(scaled.min.x, 0, 1e-5f);
    EXPECT_NEAR(scaled.max.x, 6, 1e-5f);
}

TEST(Frustum, ScreenShareIsTheBoxsSpanOverTheViewsHeight) {
    // A box of 2 m a side (diagonal 2 * sqrt 3) on the view's axis.
    const float diagonal = 2 * std::sqrt(3.0f);
    const glm::mat4 wide = glm::perspective(glm::radians(90.0f), 16.0f / 9, 0.3f, 1000.0f);
    const glm::mat4 scope = glm::perspective(glm::radians(10.0f), 16.0f / 9, 0.3f, 1000.0f);
    struct Case {
        const glm::mat4* lens;
        float distance;
        float share;
    };
    const float zoom = 1 / std::tan(glm::radians(5.0f));
    const Case cases[] = {
        {&wide, 50, diagonal / 100},          // 90 degrees: the screen is 2 m high per metre away
        {&wide, 100, diagonal / 200},         // twice as far, half the size
        {&scope, 100, diagonal * zoom / 200}, // a narrow lens makes it larger again
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::screen_share(box({0, 0, -c.distance}, 1), {0, 0, 0}, *c.lens), c.share, 1e-4f)
            << c.distance;
    EXPECT_TRUE(std::isinf(engine::screen_share(box({0, 0, -0.5f}, 1), {0, 0, 0}, wide))) << "the eye inside it";
    EXPECT_EQ(engine::screen_share(engine::Bounds{}, {0, 0, 0}, wide), 0) << "an empty box";
}

TEST(Frustum, ScreenRectBoundsWhatTheBoxCanCoverInFrontOfTheNearPlane) {
    // At the origin looking down -z, 90 degrees wide and high, 1 to 100 m: a point (x, y, z)
    // shows at (x, y) / -z.
    const glm::mat4 view = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    struct Case {
        const char* what;
        glm::vec3 center;
        float half;
        glm::vec2 low, high;  // equal: nothing shows
    };
    const Case cases[] = {
        {"ahead: its near face is the widest", {0, 0, -10}, 1, glm::vec2(-1 / 9.0f), glm::vec2(1 / 9.0f)},
        {"to the right", {5, 0, -10}, 1, {4 / 11.0f, -1 / 9.0f}, {6 / 9.0f, 1 / 9.0f}},
        {"through the near plane: cut there", {0, 0, -1}, 0.5f, glm::vec2(-0.5f), glm::vec2(0.5f)},
        {"round the eye: the whole screen", {0, 0, 0}, 500, glm::vec2(-1), glm::vec2(1)},
        {"behind the eye", {0, 0, 5}, 1, glm::vec2(0), glm::vec2(0)},
        {"beside the eye, out of sight", {5, 0, -1}, 1, glm::vec2(0), glm::vec2(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::ScreenRect rect = engine::screen_rect(box(c.center, c.half), view);
        if (c.low == c.high) {
            EXPECT_TRUE(rect.empty());
            continue;
        }
        ASSERT_FALSE(rect.empty());
        EXPECT_NEAR(rect.low.x, c.low.x, 1e-5f);
        EXPECT_NEAR(rect.low.y, c.low.y, 1e-5f);
        EXPECT_NEAR(rect.high.x, c.high.x, 1e-5f);
        EXPECT_NEAR(rect.high.y, c.high.y, 1e-5f);
    }
    EXPECT_TRUE(engine::screen_rect(engine::Bounds{}, view).empty()) << "an empty box";

    engine::ScreenRect both = engine::screen_rect(box({5, 0, -10}, 1), view);
    both.add(engine::screen_rect(box({0, 0, 5}, 1), view));  // adds nothing
    both.add(engine::screen_rect(box({-5, 0, -10}, 1), view));
    EXPECT_NEAR(both.low.x, -6 / 9.0f, 1e-5f);
    EXPECT_NEAR(both.high.x, 6 / 9.0f, 1e-5f);
}

}  // namespace
