// The level set-up of the six hunting grounds: which objects each level switches
// on and off, the light of day and night, where the player ends up, and the
// night-vision control of the night levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/world/render_settings.hpp"
#include "game/level/mission_state.hpp"
#include "game/atmosphere/night_vision.hpp"
#include "game/level/gui_controller.hpp"
#include "game/level/level_setup.hpp"
#include "game/player/fps_controller.hpp"
#include "game/state/level_scenes.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using game::DuckLevelController;
using game::Level_2_Controller;
using game::Level_Controller_Snow;
using game::LevelController;
using game::StagInstantiate;
using game::WolfInstantiate;
using ObjectRef = engine::Ref<engine::SceneObject>;

// A field of the component and the object bound to it, which bears the field's name as the
// scene data's objects do.
template <class C>
struct Bound {
    // Text of the field's name, used both to create the object in the scene and to look it up in
    // the cases' lists.
    std::string name;
    // A pointer to member belongs to no instance, so one table serves each set-up component built
    // from it.
    ObjectRef C::*field;
};
// The name is made from the field itself, so the two cannot drift apart; a misspelt field does not
// compile.
#define BIND(C, field) Bound<C>{#field, &C::field}

// What a scene binds to its set-up component besides the styles and effects.
template <class C>
struct Binding {
    std::vector<Bound<C>> objects{};  // the objects the set-up turns on and off
    std::vector<Bound<C>> markers{};  // shooting positions
    // Null where the set-up has no player to move; SetupScene then binds none.
    ObjectRef C::*player = nullptr;
};

using L1 = LevelController;
using L2 = Level_2_Controller;
using L3 = DuckLevelController;
using L4 = WolfInstantiate;
using L5 = StagInstantiate;
using L6 = Level_Controller_Snow;

// Seven wolves, six boars and the rocks. No case lists the rocks as active, so they are expected
// off in each night case here.
const Binding<L1> level1{{BIND(L1, wolfnight1), BIND(L1, wolfnight2), BIND(L1, wolfnight3), BIND(L1, wolfnight4),
                          BIND(L1, wolfnight5), BIND(L1, wolfnight6), BIND(L1, wolfnight7), BIND(L1, boar1),
                          BIND(L1, boar2), BIND(L1, boar3), BIND(L1, boar4), BIND(L1, boar5), BIND(L1, boar6),
                          BIND(L1, rocks)}};
const Binding<L2> level2{{BIND(L2, Rabbit1), BIND(L2, Rabbit2), BIND(L2, Rabbit3), BIND(L2, Rabbit4),
                          BIND(L2, Rabbit5), BIND(L2, Rabbit6), BIND(L2, Rabbit7), BIND(L2, Rabbit8),
                          BIND(L2, Eagle1), BIND(L2, Eagle2), BIND(L2, Eagle3), BIND(L2, Eagle4), BIND(L2, Eagle5),
                          BIND(L2, Eagle6), BIND(L2, Eagle7), BIND(L2, Eagle8), BIND(L2, Eagle9),
                          BIND(L2, Eagle10)}};
// The two trees go with the light in the cases below: DuckTree by day, StagTree by night.
const Binding<L3> level3{{BIND(L3, Duck1), BIND(L3, Duck2), BIND(L3, Duck3), BIND(L3, Duck4), BIND(L3, Duck5),
                          BIND(L3, Duck6), BIND(L3, Duck7), BIND(L3, Duck8), BIND(L3, Duck9), BIND(L3, Duck10),
                          BIND(L3, Duck11), BIND(L3, Duck12), BIND(L3, Stag1), BIND(L3, Stag2), BIND(L3, Stag3),
                          BIND(L3, Stag4), BIND(L3, Stag5), BIND(L3, Stag6), BIND(L3, Stag7), BIND(L3, DuckTree),
                          BIND(L3, StagTree)}};
// The order of the shooting positions counts: SetupScene places them by their turn, so
// eagle1campoint2, the fourth, stands at (80, 8, -28) turned 140 degrees.
const Binding<L4> level4{{BIND(L4, wolf1),   BIND(L4, wolf2),   BIND(L4, wolf3),   BIND(L4, boar1),
                          BIND(L4, boar2),   BIND(L4, boar3),   BIND(L4, boar4),   BIND(L4, boar5),
                          BIND(L4, boar6),   BIND(L4, boar7),   BIND(L4, boar8),   BIND(L4, eagle1),
                          BIND(L4, eagle2),  BIND(L4, eagle3),  BIND(L4, eagle4),  BIND(L4, eagle5),
                          BIND(L4, eagle6),  BIND(L4, eagle7),  BIND(L4, eagle8),  BIND(L4, eagle9),
                          BIND(L4, eagle10), BIND(L4, eagle11), BIND(L4, eagle12)},
                         {BIND(L4, wolfcampoint), BIND(L4, BoarCamPoint1), BIND(L4, eagle1campoint),
                          BIND(L4, eagle1campoint2)},
                         &L4::player};
const Binding<L5> level5{{BIND(L5, Stag1),   BIND(L5, Stag2),   BIND(L5, Stag3),   BIND(L5, Stag4),
                          BIND(L5, Stag5),   BIND(L5, Stag6),   BIND(L5, Stag7),   BIND(L5, Stag8),
                          BIND(L5, Stag9),   BIND(L5, Stag10),  BIND(L5, Rabbit0), BIND(L5, Rabbit1),
                          BIND(L5, Rabbit2), BIND(L5, Rabbit3), BIND(L5, Rabbit4), BIND(L5, Rabbit5),
                          BIND(L5, Rabbit6), BIND(L5, Rabbit7), BIND(L5, Rabbit8), BIND(L5, Rabbit9),
                          BIND(L5, Rabbit10)},
                         {BIND(L5, campoint1), BIND(L5, campoint2), BIND(L5, Rabbitcampoint),
                          BIND(L5, Rabbitcampoint2)},
                         &L5::player};
// The player's field has another name in this class, yet it is bound to the same object, the rig
// called Player.
const Binding<L6> level6{{BIND(L6, Stag1), BIND(L6, Stag2), BIND(L6, Stag3), BIND(L6, Stag4), BIND(L6, Wolf1),
                          BIND(L6, Wolf2), BIND(L6, Wolf3), BIND(L6, Wolf4), BIND(L6, Wolf5), BIND(L6, Wolf6)},
                         {BIND(L6, stagcampoint), BIND(L6, WolfCamPoint)},
                         &L6::playerTransform};

#undef BIND

// "Duck3" .. "Duck10".
std::vector<std::string> range(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    // Both ends are included: range("Duck", 3, 10) gives eight names, and a last below first gives
    // none.
    for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n));
    return names;
}
std::vector<std::string> all(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> names;
    for (const auto& part : parts) names.insert(names.end(), part.begin(), part.end());
    return names;
}

struct Flag {
    // Not explicit, and 1 by default, so that a bare "Wolflevel3" in a list of flags means that
    // flag at 1; {"Wolflevel3", 2} gives a value that must not count as set.
    Flag(const char* flag_key, int flag_value = 1) : key(flag_key), value(flag_value) {}
    std::string key;
    int value;
};

// Equal to neither of the two presets below, so a light left alone can be told from one that was
// set.
constexpr glm::vec4 scene_ambient{0.3f, 0.3f, 0.3f, 1};
constexpr glm::vec4 night_ambient{0.074f, 0.073f, 0.073f, 1};
constexpr glm::vec4 day_ambient{0.64f, 0.665f, 0.687f, 1};

// A scene holding one set-up component, built the way a hunting ground is: the rig with its
// look first, then its shooting positions (each at its own place, turned its own way), the
// bound objects, the view camera with the two disabled night-vision effects, and last the
// set-up component on its own object. Built at construction; start() runs the first frame.
template <class C>
class SetupScene {
public:
    // `starts_active` gives each bound object's state in the scene data; `unbound` names the
    // fields left unset.
    SetupScene(const Binding<C>& binding, const std::vector<Flag>& flags,
               const std::function<bool(const std::string&)>& starts_active, bool fog,
               const std::vector<std::string>& unbound = {}) {
        // The flags go into the store before the scene is built, so they are there whenever the
        // set-up component first reads them.
        for (const Flag& f : flags) world.runtime.store().set(f.key, f.value);
        world.build([&](engine::Scene& scene) {
            engine::RenderSettings& settings = engine::RenderSettings::of(scene.runtime());
            settings.sky = scene_sky;
            settings.ambient_light = scene_ambient;
            settings.fog = fog;
            engine::SceneObject& rig = scene.create("Player");
            rig.add_component<game::FPSController>();
            float step = 1;
            // No two positions may coincide, or a player sent to the wrong one would pass. The
            // first is (20, 2, -7) turned 35 degrees, the second (40, 4, -14) turned 70.
            for (const Bound<C>& m : binding.markers) {
                engine::SceneObject& marker = scene.create(m.name);
                marker.transform().set_position({20 * step, 2 * step, -7 * step});
                marker.transform().set_euler_angles({0, 35 * step, 0});
                step += 1;
            }
            for (const Bound<C>& o : binding.objects) scene.create(o.name).set_active(starts_active(o.name));
            // Made for each hunting ground, even one whose set-up has no field for it, so check()
            // can ask in each of them whether the light was left alone.
            engine::SceneObject& light = scene.create("mainlight");
            light.set_active(starts_active("mainlight"));
            engine::SceneObject& view = scene.create("View");
            // Goes through the addresses of the two members, so that each ends up pointing at its
            // own effect; both start disabled, which makes a press visible.
            for (game::NightVision** effect : {&vision, &vision1}) {
                *effect = &view.add_component<game::NightVision>();
                (*effect)->set_enabled(false);
            }

            setup = &scene.create("Setup").add_component<C>();
            // A name listed in unbound leaves its field empty while the object itself stays in the
            // scene. The search must take in objects that are switched off, hence the true.
            const auto bind = [&](ObjectRef C::*field, const std::string& name) {
                if (std::find(unbound.begin(), unbound.end(), name) == unbound.end())
                    setup->*field = scene.find(name, true);
            };
            for (const auto& group : {binding.objects, binding.markers})
                for (const Bound<C>& o : group) bind(o.field, o.name);
            if (binding.player) bind(binding.player, "Player");
            // A set-up class need not have these fields; the test on the type drops the
            // assignments for one without them, which would not compile otherwise.
            if constexpr (requires { setup->mainlight; }) {
                bind(&C::mainlight, "mainlight");
                setup->skyboxnight = night_sky;
            }
            if constexpr (requires { setup->skyboxday; }) setup->skyboxday = day_sky;
            // The night-vision fields belong to the set-ups derived from NightLevelSetup. Each
            // effect can be held back by its field's name, as the objects can.
            if constexpr (std::is_base_of_v<game::NightLevelSetup, C>) {
                if (std::find(unbound.begin(), unbound.end(), "nightvision") == unbound.end())
                    setup->nightvision = vision;
                if (std::find(unbound.begin(), unbound.end(), "nightvision1") == unbound.end())
                    setup->nightvision1 = vision1;
                // The styles need names because the tests find what was drawn by them.
                setup->nightstyle.name = "nightstyle";
                setup->textstyle.name = "textstyle";
            }
        });
    }

    // The first frame: the components start.
    void start() { world.step(); }

    test_support::World world;
    // Owned by the scene in world, as the effects below are, so it must not be used after that
    // scene is gone.
    C* setup = nullptr;
    game::NightVision *vision = nullptr, *vision1 = nullptr;
    // The skies are compared by pointer, so three separate materials are enough to tell which one
    // is in use; they carry no more than a name.
    const std::shared_ptr<engine::Material> scene_sky = material("scene sky");
    const std::shared_ptr<engine::Material> night_sky = material("skyboxnight");
    const std::shared_ptr<engine::Material> day_sky = material("skyboxday");

    // The name must be in the scene, since the result of the search is dereferenced as it comes.
    // Objects that are switched off are found too.
    engine::SceneObject& object(const std::string& name) { return *world.scene().find(name, true); }
    engine::RenderSettings& settings() { return engine::RenderSettings::of(world.runtime); }
    bool logged(std::string_view text) const { return world.runtime.log.contains(text); }

    // Taps the night-vision button where the latest repaint drew it.
    void press_night_vision() {
        const engine::DrawCommand* button = world.drawn("nightstyle");
        // A failed ASSERT leaves only this function, so the test that called it goes on; the
        // return keeps the null button from being used.
        ASSERT_TRUE(button) << "no night-vision button";
        world.tap(button->rect.center());
    }
    bool prompt_shown() const {
        const engine::DrawCommand* prompt = world.drawn("textstyle");
        return prompt && prompt->text == "equip nightvision goggles";
    }

private:
    static std::shared_ptr<engine::Material> material(const char* name) {
        return std::make_shared<engine::Material>(nullptr, name);
    }
};

bool all_on(const std::string&) { return true; }
bool all_off(const std::string&) { return false; }

enum class Light { unchanged, night, day };

struct Case {
    const char* what;
    std::vector<Flag> flags{};
    std::vector<std::string> active{};  // on after the set-up; every other bound object is off
    Light light = Light::unchanged;
    std::string stands_at{};  // the marker the player is moved to; "" leaves him where he stood
    bool untouched = false;  // nothing changes at all: objects, light, player
};

// The mission runs (the HUD's start panel and outcomes stop the control).
class LevelSetup : public ::testing::Test {
protected:
    void SetUp() override {
        // The mission state and the HUD flags are shared by the whole process and outlive a test,
        // so they are put right before each one and the mission is reset again after it.
        game::mission::reset();
        game::GUI_Controller::gameover = false;  // the level runs
    }
    void TearDown() override { game::mission::reset(); }

    // Builds the case's scene with every object starting the opposite way to the one the case
    // expects (so each must be switched), steps two frames and checks objects, light and pose.
    template <class C>
    void check(const Binding<C>& binding, const Case& c, bool lights_fog = false) {
        SCOPED_TRACE(c.what);
        const auto expected_on = [&](const std::string& name) {
            // The length of the name picks the state: wolfnight1 with ten characters is on, boar1
            // with five is off.
            if (c.untouched) return name.size() % 2 == 0;  // some on, some off: they must stay so
            // The light is expected on by day only. Where the case leaves the light alone, the
            // switch below compares it with its starting state instead.
            if (name == "mainlight") return c.light == Light::day;
            return std::find(c.active.begin(), c.active.end(), name) != c.active.end();
        };
        // One comparison covers both kinds of case: if untouched, it gives the expected state
        // itself; otherwise its opposite, so an object expected on starts off.
        const auto starts_on = [&](const std::string& name) { return c.untouched == expected_on(name); };
        // Day must raise the fog, so it starts off there; the other cases start with fog, so that
        // clearing it can be seen.
        const bool fog_before = c.light != Light::day;
        SetupScene<C> scene(binding, c.flags, starts_on, fog_before);
        scene.start();
        scene.world.step();  // the rig's look has posed it once since

        for (const Bound<C>& o : binding.objects)
            EXPECT_EQ(scene.object(o.name).active_self(), expected_on(o.name)) << o.name;
        // Catches a misspelt name in the case: the loop above goes through the bound objects only
        // and would pass over a name that is none of them.
        for (const std::string& name : c.active) EXPECT_TRUE(scene.world.scene().find(name, true)) << name;

        engine::RenderSettings& settings = scene.settings();
        switch (c.untouched ? Light::unchanged : c.light) {
        case Light::unchanged:
            EXPECT_EQ(settings.sky, scene.scene_sky);
            EXPECT_EQ(settings.ambient_light, scene_ambient);
            EXPECT_EQ(settings.fog, fog_before);
            EXPECT_EQ(scene.object("mainlight").active_self(), starts_on("mainlight"));
            break;
        case Light::night:
            EXPECT_EQ(settings.sky, scene.night_sky);
            EXPECT_EQ(settings.ambient_light, night_ambient);
            EXPECT_FALSE(scene.object("mainlight").active_self());
            // Fog was on at the start, so it must now be off when lights_fog is true, as for the
            // lake, and still on otherwise.
            EXPECT_EQ(settings.fog, !lights_fog) << "the fog goes off only where the scene's presets switch it";
            break;
        case Light::day:
            EXPECT_EQ(settings.sky, scene.day_sky);
            EXPECT_EQ(settings.ambient_light, day_ambient);
            EXPECT_TRUE(scene.object("mainlight").active_self());
            EXPECT_TRUE(settings.fog);
            break;
        }

        const engine::Transform& rig = scene.object("Player").transform();
        if (c.stands_at.empty()) {
            EXPECT_EQ(rig.position(), glm::vec3(0.0f));
            // A quaternion and its negation are the same turn, hence the absolute value; 0.9999
            // lets through about 1.6 degrees.
            EXPECT_GT(std::abs(glm::dot(rig.rotation(), glm::quat(1, 0, 0, 0))), 0.9999f);
        } else {
            const engine::Transform& marker = scene.object(c.stands_at).transform();
            EXPECT_LT(glm::distance(rig.position(), marker.position()), 1e-4f);
            EXPECT_GT(std::abs(glm::dot(rig.rotation(), marker.rotation())), 0.9999f)
                << "the rig does not face the shooting position's way";
        }
    }
};

TEST_F(LevelSetup, TheNightForestRunsTheWolfChainThenTheBoarChain) {
    // Within a chain the first flag at 1 decides, so Wolflevel3 with Wolflevel6 gives two wolves;
    // between the chains the later one decides, so Wolflevel4 with Boarlevel5 gives boars alone. A
    // flag at 2 counts as not set.
    const std::vector<Case> cases = {
        {.what = "wolf 3", .flags = {"Wolflevel3"}, .active = range("wolfnight", 1, 2), .light = Light::night},
        {.what = "wolf 8", .flags = {"Wolflevel8"}, .active = range("wolfnight", 1, 7), .light = Light::night},
        {.what = "the wolf chain stops at its first flag",
         .flags = {"Wolflevel3", "Wolflevel6"},
         .active = range("wolfnight", 1, 2),
         .light = Light::night},
        {.what = "the boar chain comes later and wins: every wolf is off",
         .flags = {"Wolflevel4", "Boarlevel5"},
         .active = range("boar", 1, 4),
         .light = Light::night},
        {.what = "boar 7", .flags = {"Boarlevel7"}, .active = range("boar", 1, 6), .light = Light::night},
        {.what = "no flag at 1", .flags = {{"Wolflevel3", 2}, "Staglevel1"}, .untouched = true},
    };
    for (const Case& c : cases) check(level1, c);
}

TEST_F(LevelSetup, TheNightMeadowPicksItsRabbitsAndEagles) {
    // The groups have gaps, so they are written out: rabbit 5 uses rabbits 1 to 3, 6 and 8. With a
    // rabbit and an eagle flag both at 1, the eagles win and no rabbit stays on.
    const std::vector<Case> cases = {
        {.what = "rabbit 5",
         .flags = {"RabbitLevel5"},
         .active = all({range("Rabbit", 1, 3), {"Rabbit6", "Rabbit8"}}),
         .light = Light::night},
        {.what = "eagle 5",
         .flags = {"Eaglelevel5"},
         .active = {"Eagle1", "Eagle2", "Eagle5", "Eagle7", "Eagle9"},
         .light = Light::night},
        {.what = "eagle 6 after rabbit 3",
         .flags = {"RabbitLevel3", "Eaglelevel6"},
         .active = all({range("Eagle", 2, 3), range("Eagle", 5, 7), {"Eagle9", "Eagle10"}}),
         .light = Light::night},
    };
    for (const Case& c : cases) check(level2, c);
}

TEST_F(LevelSetup, TheLakeIsLitByDayOrByNightPerLevel) {
    // Keys are told apart by case: Ducklevel1 sets up the day lake, while DuckLevel1 changes
    // nothing. With Ducklevel3 and Staglevel5 both set, the result is that of the stags alone,
    // with no duck left on.
    const std::vector<Case> cases = {
        {.what = "duck 1 by day", .flags = {"Ducklevel1"}, .active = all({range("Duck", 1, 3), {"DuckTree"}}),
         .light = Light::day},
        {.what = "duck 5 has ducks 10 to 12 and none of 4 to 9",
         .flags = {"Ducklevel5"},
         .active = all({range("Duck", 1, 3), range("Duck", 10, 12), {"StagTree"}}),
         .light = Light::night},
        {.what = "duck 6 by day",
         .flags = {"Ducklevel6"},
         .active = all({range("Duck", 1, 6), range("Duck", 9, 12), {"DuckTree"}}),
         .light = Light::day},
        {.what = "duck 7 leaves ducks 1, 2, 11 and 12 off",
         .flags = {"Ducklevel7"},
         .active = all({range("Duck", 3, 10), {"StagTree"}}),
         .light = Light::night},
        {.what = "stag 8", .flags = {"Staglevel8"}, .active = all({range("Stag", 1, 7), {"StagTree"}}),
         .light = Light::night},
        {.what = "the stag chain comes after the duck chain",
         .flags = {"Ducklevel3", "Staglevel5"},
         .active = all({range("Stag", 1, 5), {"StagTree"}}),
         .light = Light::night},
        {.what = "the campaign's night duck level keeps the scene as built",
         .flags = {"Ducklevel1Night"},
         .untouched = true},
        {.what = "the campaign's day duck flag is another key", .flags = {"DuckLevel1"}, .untouched = true},
    };
    // True because this set-up switches the fog along with the light: off by night, on by day.
    for (const Case& c : cases) check(level3, c, true);
}

TEST_F(LevelSetup, TheSnowfieldTestsEachFlagOnItsOwnAndMovesThePlayer) {
    // A later flag replaces the whole result of an earlier one. Staglevel1 followed by Wolflevel5
    // leaves no stag on and puts the player at the wolves' position, not at the stags'.
    const std::vector<Case> cases = {
        {.what = "stag 1", .flags = {"Staglevel1"}, .active = {"Stag1", "Stag2"}, .stands_at = "stagcampoint"},
        {.what = "the last flag at 1 wins within a quarry too",
         .flags = {"Staglevel1", "Staglevel6"},
         .active = range("Stag", 1, 4),
         .stands_at = "stagcampoint"},
        {.what = "wolf 5 after stag 1, at the wolves' position",
         .flags = {"Staglevel1", "Wolflevel5"},
         .active = all({range("Wolf", 1, 4), {"Wolf6"}}),
         .stands_at = "WolfCamPoint"},
        {.what = "wolf 7", .flags = {"Wolflevel7"}, .active = range("Wolf", 1, 6), .stands_at = "WolfCamPoint"},
        {.what = "a night forest level", .flags = {"Wolflevel3"}, .untouched = true},
    };
    for (const Case& c : cases) check(level6, c);
}

TEST_F(LevelSetup, TheHillsPlaceEachGroupAtItsOwnShootingPosition) {
    // Position and animals change together: with Boarlevel4 and Eaglelevel2 set, the boars are off
    // and the player stands at the eagles' point. Eagle levels 1 and 2 use the first eagle point,
    // 3 and 4 the second.
    const std::vector<Case> cases = {
        {.what = "wolf 2", .flags = {"Wolflevel2"}, .active = range("wolf", 1, 3), .stands_at = "wolfcampoint"},
        {.what = "boar 8", .flags = {"Boarlevel8"}, .active = range("boar", 1, 8), .stands_at = "BoarCamPoint1"},
        {.what = "eagle 2 after boar 4",
         .flags = {"Boarlevel4", "Eaglelevel2"},
         .active = range("eagle", 1, 4),
         .stands_at = "eagle1campoint"},
        {.what = "eagle 1 has four eagles",
         .flags = {"Eaglelevel1"},
         .active = {"eagle1", "eagle2", "eagle11", "eagle12"},
         .stands_at = "eagle1campoint"},
        {.what = "eagle 3", .flags = {"Eaglelevel3"}, .active = range("eagle", 6, 11), .stands_at = "eagle1campoint2"},
        {.what = "eagle 4",
         .flags = {"Eaglelevel4"},
         .active = all({range("eagle", 1, 3), range("eagle", 8, 12)}),
         .stands_at = "eagle1campoint2"},
    };
    for (const Case& c : cases) check(level4, c);
}

TEST_F(LevelSetup, TheValleyTestsEachFlagOnItsOwn) {
    // Stag levels 4 and 7 use different positions, as rabbit levels 1 and 2 do, so a case must
    // name the exact one. Staglevel1 belongs to another ground's set-up and must move nothing
    // here.
    const std::vector<Case> cases = {
        {.what = "stag 4 leaves stags 7 and 9 off",
         .flags = {"Staglevel4"},
         .active = all({range("Stag", 1, 6), {"Stag8", "Stag10"}}),
         .stands_at = "campoint1"},
        {.what = "stag 7", .flags = {"Staglevel7"}, .active = range("Stag", 1, 8), .stands_at = "campoint2"},
        {.what = "rabbit 1 after stag 7",
         .flags = {"Staglevel7", "RabbitLevel1"},
         .active = {"Rabbit0", "Rabbit1"},
         .stands_at = "Rabbitcampoint"},
        {.what = "rabbit 2",
         .flags = {"RabbitLevel2"},
         .active = all({{"Rabbit0"}, range("Rabbit", 4, 7)}),
         .stands_at = "Rabbitcampoint2"},
        {.what = "rabbit 6 leaves rabbits 0 and 1 off",
         .flags = {"RabbitLevel6"},
         .active = range("Rabbit", 2, 10),
         .stands_at = "Rabbitcampoint2"},
        {.what = "a snowfield stag level", .flags = {"Staglevel1"}, .untouched = true},
    };
    for (const Case& c : cases) check(level5, c);
}

TEST_F(LevelSetup, TheValleyRunsAtNormalSpeedAndLogsTheFirstStagFlag) {
    SetupScene<L5> scene(level5, {"Staglevel1"}, all_on, false);
    // Set once the scene is built and before its first frame, so that it is this frame that must
    // bring the scale back to 1.
    scene.world.runtime.time.time_scale = 0;  // as a paused level left it
    scene.start();
    EXPECT_EQ(scene.world.runtime.time.time_scale, 1.0f);
    EXPECT_TRUE(scene.logged("Staglevel1 = 1"));
}

// Every level the shared table plays in a scene is one its set-up knows: setting its flag alone
// switches at least one animal on and logs no unknown level.
template <class C>
void expect_every_level_known(const Binding<C>& binding, std::string_view scene_name) {
    for (const game::QuarryLevel& l : game::levels_of_scene(scene_name)) {
        const std::string flag(game::level_flag(l.quarry, l.level));
        SCOPED_TRACE(flag);
        // All objects start off and only this one flag is set, so an object found on was switched
        // on for this level.
        SetupScene<C> scene(binding, {flag.c_str()}, all_off, false);
        scene.start();
        int on = 0;
        for (const Bound<C>& o : binding.objects) on += scene.object(o.name).active_self() ? 1 : 0;
        EXPECT_GT(on, 0);
        EXPECT_FALSE(scene.logged("no set-up for"));
    }
}

TEST_F(LevelSetup, EveryLevelOfEveryHuntingGroundIsSetUp) {
    // Each table of bindings must be paired with the scene name of its own ground, since the
    // levels are looked up by that name.
    expect_every_level_known(level1, "Level1");
    expect_every_level_known(level2, "Level2");
    expect_every_level_known(level3, "Level3");
    expect_every_level_known(level4, "Level4");
    expect_every_level_known(level5, "Level5");
    expect_every_level_known(level6, "Level6");
}

TEST_F(LevelSetup, AMissingReferenceIsSkippedWithALineNamingIt) {
    // All start on, so wolfnight5 going off shows that the set-up carried on past the gap, and
    // wolfnight2 staying on shows that it was not touched.
    SetupScene<L1> forest(level1, {"Wolflevel4"}, all_on, false, {"wolfnight2"});
    forest.start();
    EXPECT_TRUE(forest.logged("LevelController: wolfnight2 is not set"));
    for (const char* on : {"wolfnight1", "wolfnight3", "wolfnight4"}) EXPECT_TRUE(forest.object(on).active_self());
    EXPECT_FALSE(forest.object("wolfnight5").active_self());
    EXPECT_TRUE(forest.object("wolfnight2").active_self()) << "an unbound object is left as the scene built it";

    // All start off this time, so Wolf6 being on can only come from the set-up; with no position
    // to go to, the player stays at the origin.
    SetupScene<L6> snow(level6, {"Wolflevel5"}, all_off, false, {"WolfCamPoint"});
    snow.start();
    EXPECT_TRUE(snow.logged("Level_Controller_Snow: WolfCamPoint is not set"));
    EXPECT_TRUE(snow.object("Wolf6").active_self()) << "the animals are set up all the same";
    EXPECT_EQ(snow.object("Player").transform().position(), glm::vec3(0.0f));
}

// --- the night-vision control ---------------------------------------------------------------

// What the control of a scene shows in the latest repaint, on a screen twice the canvas size.
struct Control {
    bool button = false, prompt = false;
    engine::Rect rect;  // the button's, in screen pixels
};
template <class C>
Control control_of(const Binding<C>& binding, const std::vector<Flag>& flags) {
    SetupScene<C> scene(binding, flags, all_on, false);
    // The size must be set before the first frame, since the button's place is taken from that
    // frame's repaint.
    scene.world.runtime.screen_size = {2048, 1536};
    scene.start();
    Control seen;
    if (const engine::DrawCommand* b = scene.world.drawn("nightstyle")) {
        seen.button = b->kind == engine::DrawCommand::Kind::button && b->text.empty();
        seen.rect = b->rect;
    }
    seen.prompt = scene.prompt_shown();
    return seen;
}

// In screen pixels this is x 1748, y 480 and 224 on each side: the canvas values doubled, the left
// edge being 150 canvas units in from the right of a canvas 1024 wide.
constexpr engine::Rect usual_button{2 * (1024 - 150), 2 * 240, 2 * 112, 2 * 112};

TEST_F(LevelSetup, TheNightVisionControlIsOfferedInNightLevelsOnly) {
    struct Offer {
        const char* what;
        // The bindings are of different types, so each row wraps its call in a function of one
        // type. It runs inside the loop, where the trace names the row.
        std::function<Control()> seen;
        bool button, prompt;
    };
    const std::vector<Offer> offers = {
        {"forest, wolf 3", [] { return control_of(level1, {"Wolflevel3"}); }, true, true},
        {"forest, no level", [] { return control_of(level1, {}); }, false, false},
        {"meadow, eagle 8", [] { return control_of(level2, {"Eaglelevel8"}); }, true, true},
        {"lake, duck 1 by day", [] { return control_of(level3, {"Ducklevel1"}); }, false, false},
        {"lake, duck 6 by day", [] { return control_of(level3, {"Ducklevel6"}); }, false, false},
        {"lake, duck 4 by night", [] { return control_of(level3, {"Ducklevel4"}); }, true, true},
        {"lake, stag 2", [] { return control_of(level3, {"Staglevel2"}); }, true, true},
        // The campaign's night duck level is the campaign set-up's; the lake's own does not read its flag.
        {"lake, the campaign's night duck flag", [] { return control_of(level3, {"Ducklevel1Night"}); }, false, false},
        {"snowfield, with no prompt", [] { return control_of(level6, {"Staglevel1"}); }, true, false},
        {"snowfield, whatever the flags", [] { return control_of(level6, {}); }, true, false},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.what);
        const Control seen = o.seen();
        EXPECT_EQ(seen.button, o.button);
        EXPECT_EQ(seen.prompt, o.prompt);
        if (o.button) {
            EXPECT_EQ(seen.rect, usual_button) << "not on the stretched canvas";
        }
    }
}

TEST_F(LevelSetup, TheTallBoarLevelHasATallerButton) {
    const Control seen = control_of(level1, {"Boarlevel6"});
    // Same corner, other size: 116 by 155 canvas units come out as 232 by 310 pixels.
    EXPECT_EQ(seen.rect, (engine::Rect{usual_button.x, usual_button.y, 2 * 116, 2 * 155}));
}

// One press must carry nightmode, both effects and the prompt over together, and a second must
// bring them all back; the button itself is drawn throughout.
TEST_F(LevelSetup, TheButtonTogglesBothEffectsAndThePromptGoesWhileTheyAreOn) {
    SetupScene<L1> forest(level1, {"Wolflevel3"}, all_on, false);
    forest.start();
    ASSERT_TRUE(forest.prompt_shown());
    forest.press_night_vision();
    EXPECT_TRUE(forest.setup->nightmode);
    EXPECT_TRUE(forest.vision->enabled() && forest.vision1->enabled());
    EXPECT_FALSE(forest.prompt_shown());
    EXPECT_TRUE(forest.world.drawn("nightstyle")) << "the button stays to switch it off";

    forest.press_night_vision();
    EXPECT_FALSE(forest.setup->nightmode);
    EXPECT_FALSE(forest.vision->enabled() || forest.vision1->enabled());
    EXPECT_TRUE(forest.prompt_shown());
}

// No prompt is checked here, because this set-up shows none; the effects alone tell the two
// presses apart.
TEST_F(LevelSetup, TheSnowfieldTogglesNightVisionInDaylightToo) {
    SetupScene<L6> snow(level6, {"Staglevel1"}, all_on, false);
    snow.start();
    EXPECT_FALSE(snow.setup->nightmode);
    snow.press_night_vision();
    EXPECT_TRUE(snow.vision->enabled() && snow.vision1->enabled());
    snow.press_night_vision();
    EXPECT_FALSE(snow.vision->enabled() || snow.vision1->enabled());
}

TEST_F(LevelSetup, NoControlWhileTheMissionStandsStill) {
    SetupScene<L1> forest(level1, {"Wolflevel3"}, all_on, false);
    forest.start();
    forest.press_night_vision();
    // Raised after the press, with the effects already on: the halt must hide the control and yet
    // not switch them off.
    game::GUI_Controller::gameover = true;  // the outcome panel shows
    forest.world.step();
    EXPECT_FALSE(forest.world.drawn("nightstyle"));
    EXPECT_FALSE(forest.world.drawn("textstyle"));
    EXPECT_TRUE(forest.vision->enabled()) << "the effects stay as they were";
}

TEST_F(LevelSetup, AMissingEffectIsSkippedWhenTheButtonIsPressed) {
    // Only the field is left empty; the effect itself is in the scene, so the test can still see
    // that it stayed off.
    SetupScene<L3> lake(level3, {"Staglevel5"}, all_on, false, {"nightvision1"});
    lake.start();
    lake.press_night_vision();
    EXPECT_TRUE(lake.logged("DuckLevelController: nightvision1 is not set"));
    EXPECT_TRUE(lake.vision->enabled());
    EXPECT_FALSE(lake.vision1->enabled());
    EXPECT_TRUE(lake.setup->nightmode);
}

}  // namespace
