// The dark woods of the hunting grounds: the level's set-up stands the player at
// its shooting position, and only the stand inside a wood closes the sky, the
// sun and the fog in around him.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/scene_table.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "game/atmosphere/atmo_xfade.hpp"
#include "game/state/progress_keys.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using game::Quarry;

TEST(DarkWood, OnlyTheStandInTheWoodDarkens) {
    const struct {
        const char* scene;
        Quarry quarry;
        int level;
        bool in_wood;
    } cases[] = {
        {"Level5", Quarry::stag, 3, true},     // the western stand
        {"Level5", Quarry::stag, 7, false},    // the valley's southern end
        {"Level5", Quarry::rabbit, 1, false},  // the meadow
        {"Level4", Quarry::boar, 1, true},     // the plateau's western edge
        {"Level4", Quarry::wolf, 1, false},    // the bowl's rim
    };
    for (const auto& c : cases) {
        const std::string level = std::string(c.scene) + " " + std::string(game::level_flag(c.quarry, c.level));
        test_support::World world;
        content::register_scenes(world.runtime.registry);
        world.runtime.store().set(game::level_flag(c.quarry, c.level), 1);
        ASSERT_TRUE(world.runtime.load_scene_now(c.scene));
        auto* fade = world.scene().find_component<game::AtmoXfade>();
        ASSERT_NE(fade, nullptr) << level;
        const float bright_fog = engine::RenderSettings::of(world.runtime).fog_density;
        // The light and the haze ease in slowest: some ten seconds bring them all but the last hair.
        world.run_for(12);
        const engine::Light& sun = *fade->dirLight;
        EXPECT_EQ(fade->fadeState == game::AtmoXfade::FadeState::FadeDark, c.in_wood) << level;
        EXPECT_NEAR(sun.intensity, c.in_wood ? fade->minLightIntensity : fade->maxLightIntensity, 1e-3) << level;
        EXPECT_NEAR(engine::RenderSettings::of(world.runtime).fog_density, c.in_wood ? fade->maxFog : bright_fog, 1e-5)
            << level;
    }
}

}  // namespace
