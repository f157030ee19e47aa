// The scene's environment (ambient light, fog, sky) and its lights.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::RenderSettings;
using test_support::WorldTest;

class RenderSettingsTest : public WorldTest {};

// A plain function, so the same level can be built twice, before and after the menu.
void build_foggy_level(engine::Scene& s) {
    // The settings belong to the runtime and not to the scene, so they outlast a scene and have to
    // be reset for the next one.
    RenderSettings& settings = RenderSettings::of(s.runtime());
    settings.fog = true;
    settings.fog_density = 0.03f;
    settings.fog_color = {0.6f, 0.7f, 0.8f, 1};
    settings.ambient_light = {0.4f, 0.4f, 0.5f, 1};
    settings.sky = std::make_shared<engine::Material>(engine::Shader::find("Skybox/Gradient"), "sky");
}

TEST_F(RenderSettingsTest, EachSceneStartsFromTheDefaults) {
    world.build(build_foggy_level, "Foggy Level");
    // The reference is taken once and used across all three builds, so a reset must change this
    // object in place and not replace it.
    RenderSettings& settings = RenderSettings::of(world.runtime);
    EXPECT_TRUE(settings.fog);
    EXPECT_FLOAT_EQ(settings.fog_density, 0.03f);
    ASSERT_NE(settings.sky, nullptr);

    world.build([](engine::Scene&) {}, "Menu");
    // A fresh object supplies the expected values, so the test follows if a default is changed.
    const RenderSettings defaults;
    EXPECT_FALSE(settings.fog) << "the level's fog must not follow the player to the menu";
    EXPECT_EQ(settings.fog_color, defaults.fog_color);
    EXPECT_EQ(settings.ambient_light, defaults.ambient_light);
    EXPECT_EQ(settings.sky, nullptr);

    world.build(build_foggy_level, "Foggy Level");
    EXPECT_TRUE(settings.fog) << "the same settings object, set again by the builder";
}

TEST_F(RenderSettingsTest, ExponentialSquaredFogHidesDistantSurfaces) {
    RenderSettings settings;
    settings.fog_density = 0.01f;
    // The density is already set, so the flag alone must keep the view clear.
    EXPECT_FLOAT_EQ(settings.fog_visibility(500), 1.0f) << "fog off";
    settings.fog = true;
    EXPECT_FLOAT_EQ(settings.fog_visibility(0), 1.0f);
    // Visibility is exp(-(density * distance)^2). At 100 that is exp(-1), about 0.37, and at 200
    // it is exp(-4), about 0.02.
    EXPECT_NEAR(settings.fog_visibility(100), std::exp(-1.0f), 1e-6f);
    EXPECT_LT(settings.fog_visibility(200), settings.fog_visibility(100));
    // A NaN density would pass straight through the exponential, so it has to be caught before.
    settings.fog_density = std::nanf("");
    EXPECT_TRUE(std::isfinite(settings.fog_visibility(100)));
}

TEST_F(RenderSettingsTest, LightsAreTheLiveOnesAndShineAlongTheirForward) {
    std::vector<engine::Light*> lights;
    world.build([&](engine::Scene& s) {
        for (const char* name : {"Sun", "Moon", "Lamp"}) lights.push_back(&s.create(name).add_component<engine::Light>());
        lights[0]->transform().set_euler_angles({90, 0, 0});  // pitched straight down
        // One light is disabled and another sits on an inactive object. Either state must keep a
        // light out of the list, which leaves the sun alone.
        lights[1]->set_enabled(false);
        lights[2]->object().set_active(false);
    });
    EXPECT_EQ(engine::Light::all(world.scene()), std::vector<engine::Light*>{lights[0]});
    const glm::vec3 down = lights[0]->direction();
    // A positive pitch turns forward downwards, so 90 degrees points it along -y. The check allows
    // for rounding in the rotation.
    EXPECT_NEAR(down.y, -1.0f, 1e-5f);
}

}  // namespace
