// The dark wood's fade: the interpolation rules, who sets it off, both fades
// reaching their ends, a fade taken over by the other, and a pause.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.hpp"
#include "engine/physics/physics_material.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "game/atmosphere/atmo_xfade.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using game::AtmoXfade;
using FadeState = AtmoXfade::FadeState;

// Colours a fade has brought to its target: the light's intensity may land on its end a step
// before the colours, which are then a hair's breadth short.
::testing::AssertionResult reached(const glm::vec4& value, const glm::vec4& target) {
    // Every component has to be close, alpha included; one that is off by more than 1e-4 fails the
    // whole colour.
    if (glm::all(glm::lessThanEqual(glm::abs(value - target), glm::vec4(1e-4f)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << value.r << ", " << value.g << ", " << value.b << ", " << value.a
                                         << ") is not (" << target.r << ", " << target.g << ", " << target.b << ", "
                                         << target.a << ")";
}

TEST(AtmoXfadeRules, SmoothStepIsSlowAtBothEndsAndClampsT) {
    // The curve is t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625, so 2 to 6 gives
    // 2.625, where a straight line would give 3. Beyond 0 and 1 the ends hold.
    const struct {
        float t, expected;
    } cases[] = {{-1, 2}, {0, 2}, {0.5f, 4}, {1, 6}, {3, 6}, {0.25f, 2 + 4 * 0.15625f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(AtmoXfade::SmoothStep(2, 6, c.t), c.expected) << "t " << c.t;
}

TEST(AtmoXfadeRules, LerpMovesEveryComponentAlphaTooWithTClamped) {
    // Alpha runs against red, so a version that copied or skipped it would show: a quarter of the
    // way it is 0.75 while red is 0.25.
    const glm::vec4 from{0, 0.2f, 1, 1}, to{1, 0.6f, 0, 0};
    EXPECT_EQ(AtmoXfade::Lerp(from, to, -0.5f), from);
    EXPECT_EQ(AtmoXfade::Lerp(from, to, 0.25f), glm::vec4(0.25f, 0.3f, 0.75f, 0.75f));
    EXPECT_EQ(AtmoXfade::Lerp(from, to, 2), to);
}

// A wood's trigger volume with the fade, the sky and the sun it darkens, and a visitor moved
// by hand: in the wood or out of it.
class AtmoXfadeTest : public test_support::WorldTest {
protected:
    void SetUp() override { build(); }

    // Without sky and sun both objects are still made but not handed to the fade, which leaves its
    // two fields unset.
    void build(bool with_sky_and_sun = true) {
        world.build([this, with_sky_and_sun](engine::Scene& s) {
            engine::SceneObject& sun_object = s.create("Sun");
            sun = &sun_object.add_component<engine::Light>();
            sun->intensity = 1.0f;
            sky = std::make_shared<engine::Material>();

            engine::SceneObject& wood = s.create("DarkWood");
            auto& box = wood.add_component<engine::BoxCollider>();
            // Reaches 10 to each side of the origin, so the visitor's place at x = 40 is well
            // clear of it.
            box.set_size({20, 20, 20});
            box.set_trigger(true);
            fade = &wood.add_component<AtmoXfade>();
            if (with_sky_and_sun) {
                fade->skyMat = sky;
                fade->dirLight = *sun;
            }
            fade->skyBright = {1, 1, 1, 1};
            fade->skyDark = {0.2f, 0.3f, 0.2f, 1};
            fade->lightBright = {1, 0.9f, 0.8f, 1};
            fade->minLightIntensity = 0.3f;
            fade->maxLightIntensity = 1.0f;
            fade->fadeTime = 2;

            // The visitor starts outside, so no fade is under way when a test begins.
            visitor = &s.create("Visitor");
            visitor->transform().set_position(outside);
            visitor_collider = &visitor->add_component<engine::SphereCollider>();
            visitor_collider->set_material(player_surface);
        }, with_sky_and_sun ? "Wood" : "WoodWithoutSkyOrSun");
        // One frame lets the fade's start-up run, so tests can look at its results at once.
        world.step();
    }

    // Moves the visitor in one jump, then runs the one frame in which the trigger has to notice
    // it. Tests read fadeState straight after this.
    void walk(const glm::vec3& where) {
        visitor->transform().set_position(where);
        world.step();
    }
    engine::RenderSettings& settings() { return engine::RenderSettings::of(world.runtime); }

    static constexpr glm::vec3 inside{0, 0, 0}, outside{40, 0, 0};
    // The fade goes by this surface's name, not by the object's, which is "Visitor".
    const std::shared_ptr<engine::PhysicsMaterial> player_surface =
        std::make_shared<engine::PhysicsMaterial>(engine::PhysicsMaterial{.name = "Player"});
    engine::Light* sun = nullptr;
    std::shared_ptr<engine::Material> sky;
    AtmoXfade* fade = nullptr;
    engine::SceneObject* visitor = nullptr;
    engine::SphereCollider* visitor_collider = nullptr;
};

TEST_F(AtmoXfadeTest, StartSetsTheBrightColoursAndTheFog) {
    EXPECT_EQ(sky->colors.get("_Tint"), glm::vec4(1));
    EXPECT_EQ(sun->color, glm::vec4(1, 0.9f, 0.8f, 1));
    EXPECT_TRUE(settings().fog);
    EXPECT_EQ(settings().fog_color, AtmoXfade::mid_grey);
    EXPECT_FLOAT_EQ(fade->curIntensity, 1.0f);
    EXPECT_FLOAT_EQ(sun->intensity, 1.0f) << "the intensity is the scene's";
}

TEST_F(AtmoXfadeTest, InTheWoodEverythingReachesItsDarkValuesAndOutsideItsBrightOnes) {
    // Gives the scene a fog density of its own to start from. The dark fade must still end at
    // maxFog, and the way back at minFog.
    settings().fog_density = 0.004f;
    walk(inside);
    EXPECT_EQ(fade->fadeState, FadeState::FadeDark);
    // A tenth of a second beyond the fade's length leaves room for its last steps. The empty task
    // list then shows that the fade stopped by itself rather than still creeping towards its end.
    world.run_for(fade->fadeTime + 0.1f);
    EXPECT_FALSE(fade->has_tasks()) << "the fade ends once its values are reached";
    EXPECT_TRUE(reached(sky->colors.get("_Tint"), fade->skyDark));
    EXPECT_TRUE(reached(sun->color, fade->lightDark));
    EXPECT_FLOAT_EQ(sun->intensity, fade->minLightIntensity);
    EXPECT_TRUE(reached(settings().fog_color, fade->fogDark));
    EXPECT_FLOAT_EQ(settings().fog_density, fade->maxFog);

    walk(outside);
    EXPECT_EQ(fade->fadeState, FadeState::FadeBright);
    world.run_for(fade->fadeTime + 0.1f);
    EXPECT_FALSE(fade->has_tasks());
    EXPECT_TRUE(reached(sky->colors.get("_Tint"), fade->skyBright));
    EXPECT_TRUE(reached(sun->color, fade->lightBright));
    EXPECT_FLOAT_EQ(sun->intensity, fade->maxLightIntensity);
    EXPECT_TRUE(reached(settings().fog_color, fade->fogBright));
    EXPECT_FLOAT_EQ(settings().fog_density, fade->minFog);
}

TEST_F(AtmoXfadeTest, OnlyTheSurfaceNamedPlayerSetsItOff) {
    const struct {
        const char* what;
        std::shared_ptr<engine::PhysicsMaterial> surface;
        bool fades;
    } cases[] = {
        {"no surface", nullptr, false},
        {"a rock's surface", std::make_shared<engine::PhysicsMaterial>(engine::PhysicsMaterial{.name = "Rock"}), false},
        {"the player's", player_surface, true},
    };
    for (const auto& c : cases) {
        // The surface has to be in place before the visitor enters, as entering is what sets the
        // fade off.
        visitor_collider->set_material(c.surface);
        walk(inside);
        world.step(10);
        // Comparing two truths tests both directions: the player must start the fade, and the
        // others must not.
        EXPECT_EQ(fade->fadeState == FadeState::FadeDark, c.fades) << c.what;
        EXPECT_EQ(sun->intensity < 1.0f, c.fades) << c.what;
        walk(outside);
        // Gives the bright fade time to finish, so that a following case would again start from
        // full light.
        world.run_for(fade->fadeTime + 0.1f);
    }
}

TEST_F(AtmoXfadeTest, LeavingSoonAfterEnteringStopsTheDarkFadeAtItsNextTest) {
    walk(inside);
    // Twenty frames, about a third of a second, stop well short of the two-second fade, so the
    // visitor leaves while it is still running.
    world.step(20);
    walk(outside);
    // Were the dark fade still running, its larger t would pull the light down again.
    float before = sun->intensity;
    for (int frame = 0; frame < 30; ++frame) {
        world.step();
        EXPECT_GT(sun->intensity, before) << "frame " << frame;
        before = sun->intensity;
    }
}

TEST_F(AtmoXfadeTest, APauseHoldsTButTheFadeGoesOn) {
    walk(inside);
    // Half a second of fading first brings t above zero; held at zero it would move nothing.
    world.step(30);
    world.runtime.time.time_scale = 0;
    float before = sun->intensity;
    // Each frame covers part of what is left from the present value, so the light keeps falling
    // with t held. At a share of 0.1, for example, 0.8 would go to 0.75 and then 0.705 on its way
    // to 0.3, nearing it without arriving.
    for (int frame = 0; frame < 30; ++frame) {
        world.step();
        EXPECT_LT(sun->intensity, before) << "frame " << frame;
        before = sun->intensity;
    }
    EXPECT_GT(sun->intensity, fade->minLightIntensity) << "with t held the fade cannot finish";
    EXPECT_TRUE(fade->has_tasks());
}

TEST_F(AtmoXfadeTest, WithoutSkyOrSunItSaysSoAndStillFadesTheFogToItsEnd) {
    // SetUp has already built the complete wood; this replaces the fixture's pointers with those
    // of a second scene under another name.
    build(false);
    EXPECT_TRUE(world.runtime.log.contains("AtmoXfade on \"DarkWood\": skyMat is not set"));
    EXPECT_TRUE(world.runtime.log.contains("AtmoXfade on \"DarkWood\": dirLight is not set"));
    walk(inside);
    world.run_for(fade->fadeTime + 0.1f);
    EXPECT_FALSE(fade->has_tasks());
    EXPECT_TRUE(reached(settings().fog_color, fade->fogDark));
    // With no light to read, curIntensity is what carries the fade to its end, so it has to reach
    // the minimum for the task to finish.
    EXPECT_FLOAT_EQ(fade->curIntensity, fade->minLightIntensity);
}

}  // namespace
