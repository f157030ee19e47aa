// Cameras: the screen-to-world mapping the rifle aims with, the matrices the
// renderer draws with, and how a scene's cameras are found and ordered.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/world/camera.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::Camera;

// Each axis gets its own non-fatal check, so one bad mapping reports all three components at once.
// The tolerance is absolute, which is why callers working at long distances pass a larger one. A
// NaN fails here too, because it is never within a tolerance.
void expect_near(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// One camera somewhere off the origin, turned so that none of its axes is a world axis.
class CameraTest : public test_support::WorldTest {
protected:
    // Borrowed from the scene: the builder in SetUp fills it in, and the object that carries the
    // component owns it.
    Camera* camera = nullptr;

    void SetUp() override {
        world.build([this](engine::Scene& s) {
            auto& o = s.create("Main Camera");
            o.tag = "MainCamera";
            o.transform().set_position({1, 2, 3});
            o.transform().set_euler_angles({20, 90, 0});  // looks along +x, tilted down
            camera = &o.add_component<Camera>();
        });
    }
};

// The expected corners are worked out from the lens by hand, without the camera's own matrices, so
// the mapping is checked against geometry and not against itself.
TEST_F(CameraTest, PixelZeroZeroAtTheNearPlaneIsTheLowerLeftCornerOfTheView) {
    const engine::Transform& t = camera->transform();
    const float near = camera->near_plane;
    // The field of view is the full vertical angle, so half of it spans centre to top edge. With
    // 60 degrees and a near plane at 0.3, the half height would be 0.3 * tan(30) = 0.173.
    const float half_height = near * std::tan(glm::radians(camera->field_of_view) * 0.5f);
    // Width follows from height through the screen's shape, here 1024 by 768. A half height of
    // 0.173 gives a half width of 0.231. The fixture must start with that screen size for these
    // numbers to hold.
    const float half_width = half_height * 1024.0f / 768.0f;
    const glm::vec3 centre = t.position() + t.forward() * near;

    expect_near(camera->screen_to_world({0, 0, near}), centre - t.right() * half_width - t.up() * half_height, 1e-5f,
                "lower left");
    // The opposite corner has both signs flipped, so a mapping with x or y mirrored cannot satisfy
    // both checks.
    expect_near(camera->screen_to_world({1024, 768, near}), centre + t.right() * half_width + t.up() * half_height,
                1e-5f, "upper right");
    expect_near(camera->screen_to_world({512, 384, near}), centre, 1e-5f, "centre");
    // Ten metres ahead the same pixel is a hundred times as far out as at 0.1 m.
    const glm::vec3 far = camera->screen_to_world({0, 0, 10}) - t.position();
    // The third screen component is depth along the camera's forward, not length along the ray.
    // Offsets from the eye therefore grow in proportion to it, and 10 / 0.1 gives the factor of
    // 100 below.
    const glm::vec3 close = camera->screen_to_world({0, 0, 0.1f}) - t.position();
    expect_near(far, close * 100.0f, 1e-4f, "same ray");
}

TEST_F(CameraTest, WorldToScreenUndoesScreenToWorld) {
    // Two opposite corners, the centre and two arbitrary pixels, at depths from 0.3 to 900, so
    // that errors which cancel in the middle or close up still show.
    const std::vector<glm::vec3> screen_points = {
        {0, 0, 0.3f}, {1024, 768, 0.3f}, {512, 384, 5}, {100, 700, 42}, {1000, 20, 900}};
    for (const glm::vec3& p : screen_points) {
        const glm::vec3 world_point = camera->screen_to_world(p);
        // Float rounding grows with distance, so the tolerance does as well: 0.001 up to a depth
        // of 1, then a thousandth of the depth, which is 0.9 at 900. It applies to the pixel and
        // the depth alike.
        expect_near(camera->world_to_screen(world_point), p, 1e-3f * std::max(1.0f, p.z), "pixel round trip");
    }
}

TEST_F(CameraTest, WorldToScreenPutsPointsWhereTheViewSeesThem) {
    const engine::Transform& t = camera->transform();
    const glm::vec3 ahead = t.position() + t.forward() * 10.0f;
    expect_near(camera->world_to_screen(ahead), {512, 384, 10}, 1e-3f, "straight ahead");
    // One unit right and one up from a point on the axis must land right of and above the centre
    // pixel. Only the direction is checked, as the exact amount depends on the field of view.
    const glm::vec3 up_right = camera->world_to_screen(ahead + t.right() + t.up());
    EXPECT_GT(up_right.x, 512);
    EXPECT_GT(up_right.y, 384);  // y grows upward: origin at the lower left
    // Depth keeps its sign. After a perspective divide a point behind the eye can still land on a
    // plausible pixel, so a negative z is what lets a caller tell it apart.
    EXPECT_LT(camera->world_to_screen(t.position() - t.forward() * 2.0f).z, 0) << "behind the camera";
    // At the eye the depth is zero, and a plain perspective divide would divide by it. The result
    // need not mean anything, but it has to be finite.
    EXPECT_TRUE(std::isfinite(camera->world_to_screen(t.position()).x)) << "the eye itself";
}

// Aiming and drawing take separate routes through the camera, and this test ties them together: a
// pixel sent out by screen_to_world must come back to the same pixel through the view and
// projection matrices.
TEST_F(CameraTest, MatricesAgreeWithTheScreenMapping) {
    const engine::Transform& t = camera->transform();
    const glm::mat4 view = camera->view_matrix();
    // The matrix takes its aspect as an argument, so the camera's own has to be passed for it to
    // match the screen mapping.
    const glm::mat4 projection = camera->projection_matrix(camera->aspect());

    // OpenGL's eye looks down -z: our forward must land there, our right on +x.
    expect_near(glm::vec3(view * glm::vec4(t.position() + t.forward(), 1)), {0, 0, -1}, 1e-5f, "forward");
    // The w of 1 makes these points and not directions, so the view matrix must also take off the
    // camera's position to arrive at a unit axis.
    expect_near(glm::vec3(view * glm::vec4(t.position() + t.right(), 1)), {1, 0, 0}, 1e-5f, "right");

    for (const glm::vec3& pixel : {glm::vec3(0, 0, 1), glm::vec3(300, 600, 50), glm::vec3(1024, 0, 7)}) {
        const glm::vec4 clip = projection * view * glm::vec4(camera->screen_to_world(pixel), 1);
        // Dividing by w brings the visible area to -1..1 on both axes.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // The step from -1..1 to pixels is (ndc + 1) / 2 * size: pixel 300 of 1024 sits at ndc
        // -0.414, and 0.586 / 2 * 1024 gives 300 again. In a perspective projection clip.w is the
        // depth in front of the eye, so it is compared with the pixel's z.
        expect_near({(ndc + 1.0f) * 0.5f * glm::vec2(1024, 768), clip.w}, pixel, 1e-2f, "through the matrices");
    }
    // The clip planes bound depth at -1 and +1.
    const glm::vec4 at_near = projection * view * glm::vec4(t.position() + t.forward() * camera->near_plane, 1);
    const glm::vec4 at_far = projection * view * glm::vec4(t.position() + t.forward() * camera->far_plane, 1);
    EXPECT_NEAR(at_near.z / at_near.w, -1.0f, 1e-4f);
    EXPECT_NEAR(at_far.z / at_far.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreenSize) {
    // The camera already exists when the size changes, so this fails if the aspect is worked out
    // once and kept.
    world.runtime.screen_size = {800, 800};
    // Back in camera space the lower left corner has equal x and y on a square screen. At 1024 by
    // 768 its x would be 4/3 of its y.
    const glm::vec3 local = camera->transform().inverse_transform_point(camera->screen_to_world({0, 0, 1}));
    EXPECT_NEAR(local.x, local.y, 1e-5f) << "a square screen sees as far sideways as up";
    EXPECT_NEAR(camera->world_to_screen(camera->screen_to_world({800, 800, 3})).x, 800, 1e-2f);
}

// The cameras differ only in name, tag, depth and liveness, the things that the lookups choose and
// order by.
class CameraListTest : public test_support::WorldTest {
protected:
    // Adds a camera on its own object.
    static Camera& add(engine::Scene& s, const std::string& name, const std::string& tag, float depth) {
        auto& o = s.create(name);
        o.tag = tag;
        auto& c = o.add_component<Camera>();
        c.depth = depth;
        return c;
    }
};

// Creation order decides and depth plays no part: First has depth 5 and Second -5, yet First wins.
TEST_F(CameraListTest, MainCameraIsTheFirstLiveOneTaggedMainCamera) {
    Camera *untagged = nullptr, *disabled = nullptr, *hidden = nullptr, *first = nullptr, *second = nullptr;
    world.build([&](engine::Scene& s) {
        untagged = &add(s, "Untagged", "Untagged", 0);
        // The two cameras that must be skipped are created ahead of First, one disabled itself and
        // the other on an inactive object, so a lookup that ignored either state would return the
        // wrong one.
        disabled = &add(s, "Disabled", "MainCamera", 0);
        disabled->set_enabled(false);
        hidden = &add(s, "Hidden", "MainCamera", 0);
        hidden->object().set_active(false);
        first = &add(s, "First", "MainCamera", 5);
        second = &add(s, "Second", "MainCamera", -5);
    });
    EXPECT_EQ(Camera::main(world.scene()), first);
    first->set_enabled(false);
    EXPECT_EQ(Camera::main(world.scene()), second);
    second->object().set_active(false);
    // Null is the answer once no tagged camera is live, even though an untagged one still is.
    EXPECT_EQ(Camera::main(world.scene()), nullptr);
    // Switching an object back on makes its camera eligible again, so the answer has to follow the
    // present state of the scene.
    hidden->object().set_active(true);
    EXPECT_EQ(Camera::main(world.scene()), hidden);
}

TEST_F(CameraListTest, AllCamerasAreTheLiveOnesInDepthOrder) {
    std::vector<Camera*> made;
    world.build([&](engine::Scene& s) {
        made.push_back(&add(s, "Weapon", "Untagged", 1));      // draws over the world
        made.push_back(&add(s, "World", "MainCamera", -1));
        made.push_back(&add(s, "Overlay A", "Untagged", 1));   // same depth: creation order
        // Its depth is the lowest of all, so it would head the list if disabled cameras were not
        // left out.
        made.push_back(&add(s, "Off", "Untagged", -10));
        // NaN compares false with every number, which breaks the consistent ordering a sort relies
        // on. The expected list puts this camera between -1 and 1, where a depth of 0 would go.
        made.push_back(&add(s, "Odd", "Untagged", std::nanf("")));
        made[3]->set_enabled(false);
    });
    // Indices follow creation: World at -1, then Odd, then Weapon and Overlay A, which tie at 1
    // and keep the order they were made in.
    const std::vector<Camera*> expected = {made[1], made[4], made[0], made[2]};
    EXPECT_EQ(Camera::all(world.scene()), expected);
}

TEST_F(CameraListTest, UnusableLensIsReportedOnceAndNeverMakesNaN) {
    Camera* broken = nullptr;
    world.build([&](engine::Scene& s) {
        broken = &add(s, "Scope Camera", "Untagged", 0);
        broken->near_plane = 0;
        broken->far_plane = -5;
        broken->field_of_view = 0;
    });
    // Three bad values on one camera make a single log line. The check is fatal because the next
    // line indexes the log.
    ASSERT_EQ(world.runtime.log.lines().size(), 1u);
    EXPECT_NE(world.runtime.log.lines()[0].find("Scope Camera"), std::string::npos);

    const glm::vec3 w = broken->screen_to_world({10, 10, 1});
    const glm::vec3 s = broken->world_to_screen({0, 0, 5});
    // An aspect of zero is a further bad input, on top of the broken lens.
    const glm::mat4 p = broken->projection_matrix(0);
    // These four matrix entries are the ones a perspective projection derives by dividing by the
    // aspect, the field of view or the plane distances, so a NaN or infinity would appear there.
    for (float v : {w.x, w.y, w.z, s.x, s.y, s.z, p[0][0], p[1][1], p[2][2], p[3][2]})
        EXPECT_TRUE(std::isfinite(v));
}

TEST(CameraLayers, CullingMaskBitsSelectLayers) {
    Camera camera;
    // Bit n stands for layer n, and the lowest and highest bits are used to test both ends. The
    // ones are unsigned so that bit 31 is not a sign bit.
    camera.culling_mask = (1u << 0) | (1u << 31);
    EXPECT_TRUE(camera.renders_layer(0));
    EXPECT_TRUE(camera.renders_layer(31));
    EXPECT_FALSE(camera.renders_layer(8));
    // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so the layer has to be checked
    // for range before any shift.
    EXPECT_FALSE(camera.renders_layer(32)) << "out of range";
    EXPECT_FALSE(camera.renders_layer(-1));
}

}  // namespace
