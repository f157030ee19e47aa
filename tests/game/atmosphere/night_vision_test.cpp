// The night-vision image effect: the material it draws with, the grain clock,
// and an effect that is switched on after its scene started.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/world/image_effect.hpp"
#include "game/atmosphere/night_vision.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

class NightVisionTest : public test_support::WorldTest {
protected:
    // The view camera's object with the goggles' two passes, as the level scenes build it.
    void build(bool enabled) {
        world.build([&](engine::Scene& scene) {
            view = &scene.create("View");
            goggles = &view->add_component<game::NightVision>();
            goggles->luminence = {0.3f, 1.9f, 0.3f, 1};
            goggles->noiseFactor = 0.005f;
            grain = &view->add_component<game::NightVision>();
            grain->noiseFactor = 0.02f;
            goggles->set_enabled(enabled);
            grain->set_enabled(enabled);
        });
    }
    // One rendered frame of the view camera through its effects.
    engine::RenderImage render() {
        engine::RenderImage image;
        image.source.name = "frame";
        engine::apply_image_effects(*view, image);
        return image;
    }
    float grain_time() const {
        const engine::Time& t = world.runtime.time;
        return std::sin(t.unscaled_time * t.delta_time);
    }

    engine::SceneObject* view = nullptr;
    game::NightVision *goggles = nullptr, *grain = nullptr;
};

TEST_F(NightVisionTest, EachPassDrawsThroughTheNightVisionProgramWithItsOwnValues) {
    build(true);
    world.step(3);
    const engine::RenderImage image = render();
    ASSERT_EQ(image.applied.size(), 2u);
    const engine::Material& first = image.applied[0];
    ASSERT_TRUE(first.shader);
    EXPECT_EQ(first.shader->name(), "Image Effects/Night Vision");
    EXPECT_FLOAT_EQ(first.floats.get("lum"), 1.9f) << "the gain is the green of luminence";
    EXPECT_FLOAT_EQ(first.floats.get("noiseFactor"), 0.005f);
    EXPECT_FLOAT_EQ(first.floats.get("time"), grain_time());
    EXPECT_FLOAT_EQ(image.applied[1].floats.get("noiseFactor"), 0.02f);
    EXPECT_EQ(image.destination.name, "frame") << "the picture is handed on";
}

TEST_F(NightVisionTest, TheGrainMovesFromFrameToFrame) {
    build(true);
    world.step();
    const float earlier = render().applied[0].floats.get("time");
    world.step();
    const float later = render().applied[0].floats.get("time");
    EXPECT_FLOAT_EQ(later, grain_time());
    EXPECT_NE(earlier, later);
}

TEST_F(NightVisionTest, SwitchedOffItLeavesThePictureAlone) {
    build(false);
    world.step(2);
    const engine::RenderImage image = render();
    EXPECT_TRUE(image.applied.empty());
    EXPECT_EQ(image.destination.name, "frame");
    EXPECT_FALSE(goggles->started());
}

TEST_F(NightVisionTest, SwitchedOnBeforeItsStartItStillDraws) {
    build(false);
    world.step(2);
    // Switched on by a press and drawn in the same frame, before any start could run.
    goggles->set_enabled(true);
    ASSERT_FALSE(goggles->started());
    const engine::RenderImage image = render();
    ASSERT_EQ(image.applied.size(), 1u);
    EXPECT_FLOAT_EQ(image.applied[0].floats.get("lum"), 1.9f);

    world.step();  // now it starts: the material it made stays the one it draws with
    const auto made = goggles->mat;
    world.step();
    EXPECT_EQ(goggles->mat, made);
}

}  // namespace
