/*
 * Turns saved level flags into a playable quarry scene. Each of six components has one static
 * table that ties a quarry level to a lighting preset, an optional shooting position and runs of
 * objects. On start the flags are read in the order of the shared level table, and the one plan
 * that remains moves the player, lights the scene and switches the listed objects. The same tables
 * carry the names by which fields are bound to scene objects; a field still unset when its plan
 * needs it is logged and skipped. Night-vision flags are read at start too, and the GUI passes
 * then work from the stored answers.
 */
#include "game/level/level_setup.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/level/gui_controller.hpp"
#include "game/level/level_staging.hpp"
#include "game/state/level_scenes.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/road.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

using ObjectRef = engine::Ref<engine::SceneObject>;
using SkyMaterial = std::shared_ptr<engine::Material>;

// A field of component C with the name the scene data binds it by.
template <class C, class T>
struct Field {
    // A view, not a copy: the tables below pass string literals, which live as long as the
    // program.
    std::string_view name;
    // Null means the set-up has no such field. That differs from a field whose reference is empty:
    // target() copes with the second but not with the first.
    T C::*member = nullptr;
};
template <class C>
using ObjectField = Field<C, ObjectRef>;

// The objects from `first` to `last` of a component's switched list, in table order ("Duck1 to Duck3").
template <class C>
struct Run {
    // Left implicit so that a table can write a single object as {&L2::Rabbit6}; it becomes a run
    // whose two ends are the same.
    Run(ObjectRef C::*only) : first(only), last(only) {}
    // Both ends are included. `from` must not stand after `to` in the component's object list, or
    // the run switches nothing on.
    Run(ObjectRef C::*from, ObjectRef C::*to) : first(from), last(to) {}
    ObjectRef C::*first;
    ObjectRef C::*last;
};

// What one level makes of the scene.
template <class C>
struct LevelPlan {
    // The key: plan_of matches quarry and number, and the same pair names the flag in the store.
    // The number is the level's, not a count of animals: boar 5 of "Level1" switches on four
    // boars.
    QuarryLevel level;
    Preset preset;
    ObjectField<C> station;       // the shooting position the player is moved to; none: he stays
    std::vector<Run<C>> objects;  // switched on; every other object of the list goes off
};

// How a scene reads its flags: each quarry's run of flags stops at its first flag that reads 1,
// or every flag is tested on its own. Either way the last level found is the one that remains.
enum class Reading { chains, each_flag };

// One component's whole set-up. The levels and the order their flags are tested in are the
// shared table's for `scene`; this says what each of them does.
template <class C>
struct Setup {
    std::string_view component;  // for log lines
    std::string_view scene;      // whose levels it reads
    Reading reading = Reading::chains;
    // The order is part of the meaning, since runs are index ranges over this list. An object
    // inserted between the two ends of a run joins that run, and one left out of the list is never
    // switched.
    std::vector<ObjectField<C>> objects;  // every object it turns on or off
    // The order here does not decide which level is chosen; that follows the shared table. If two
    // plans had the same key, the first would be used.
    std::vector<LevelPlan<C>> levels;
    // Must be set when a plan names a station, because place_player reads through it without a
    // test.
    ObjectField<C> player{};     // the rig moved to the shooting positions
    // This and the sky of the preset must be set when a plan's preset is night or day; a set-up
    // whose presets are all `unchanged` can leave them out.
    ObjectField<C> mainlight{};  // on by day, off by night
    Field<C, SkyMaterial> night_sky{}, day_sky{};
    bool switches_fog = false;   // night turns the fog off, day on; elsewhere the fog is left alone
};

constexpr std::string_view night_vision_prompt = "equip nightvision goggles";

// The field's target, or null after one log line saying the scene left it unset.
template <class C, class T>
auto* target(const C& c, std::string_view component, const Field<C, T>& field) {
    // Reads through the member pointer untested, so callers pass only fields whose member is set.
    // Only the reference or pointer stored in the component may be empty here.
    auto* found = (c.*field.member).get();
    if (!found)
        c.runtime().log.write(std::string(component) + ": " + std::string(field.name) + " is not set; skipped");
    return found;
}

template <class C>
bool flag_set(const C& c, const QuarryLevel& level) {
    // Only exactly 1 counts as set; 0 or 2 leaves the level out.
    return c.runtime().store().get(level_flag(level.quarry, level.level)) == 1;
}

template <class C>
const LevelPlan<C>* plan_of(const Setup<C>& setup, const QuarryLevel& level) {
    // A linear search, short enough for tables of at most eleven plans. The pointer returned leads
    // into the static table, so it stays valid after the call.
    for (const LevelPlan<C>& plan : setup.levels)
        if (plan.level.quarry == level.quarry && plan.level.level == level.level) return &plan;
    return nullptr;
}

// The level that remains after every flag the scene reads has been tested, or null when none reads 1.
template <class C>
const LevelPlan<C>* chosen_level(const C& c, const Setup<C>& setup) {
    const LevelPlan<C>* chosen = nullptr;
    std::optional<Quarry> found_in;  // the chain that has already found its level
    // A later find replaces an earlier one. If the shared table lists wolf 3 before wolf 4 and
    // both flags read 1, `chains` skips wolf 4 and keeps wolf 3, while `each_flag` goes on and
    // ends with wolf 4.
    for (const QuarryLevel& level : levels_of_scene(setup.scene)) {
        // An empty optional equals no quarry, so the first level is always tested. Only the latest
        // quarry found is remembered, so this relies on the levels of one quarry standing together
        // in the shared table.
        if (setup.reading == Reading::chains && found_in == level.quarry) continue;
        if (!flag_set(c, level)) continue;
        // Noted before the plan is looked up: a flagged level without a plan still ends its
        // quarry's chain, and a plan chosen earlier stays in place.
        found_in = level.quarry;
        if (const LevelPlan<C>* plan = plan_of(setup, level))
            chosen = plan;
        else
            c.runtime().log.write(std::string(setup.component) + ": no set-up for " +
                                  std::string(level_flag(level.quarry, level.level)));
    }
    return chosen;
}

template <class C>
void place_player(const C& c, const Setup<C>& setup, const ObjectField<C>& station) {
    // Both fields are looked up before either is tested, so one start logs both when both are
    // unset. The player moves only when both exist.
    engine::SceneObject* marker = target(c, setup.component, station);
    engine::SceneObject* player = target(c, setup.component, setup.player);
    if (marker && player) stand_at(*player, *marker);
}

template <class C>
void apply_lighting(const C& c, const Setup<C>& setup, Preset preset) {
    // Must come before the lookups below: set-ups with unchanged light define neither skies nor a
    // main light, and target() would read through a null member pointer.
    if (preset == Preset::unchanged) return;
    const Field<C, SkyMaterial>& sky = preset == Preset::night ? setup.night_sky : setup.day_sky;
    // A missing sky is logged and passed on as null. light_scene is still called, so the rest of
    // the preset does not hang on the material.
    const SkyMaterial material = target(c, setup.component, sky) ? c.*sky.member : nullptr;
    light_scene(c.runtime(), preset, material, target(c, setup.component, setup.mainlight), setup.switches_fog);
}

template <class C>
std::size_t index_of(const Setup<C>& setup, ObjectRef C::*member) {
    // Gives the list's size for a member that is not listed. In switch_objects an unlisted first
    // end then switches nothing on, while an unlisted last end lets the run reach the end of the
    // list.
    for (std::size_t i = 0; i < setup.objects.size(); ++i)
        if (setup.objects[i].member == member) return i;
    return setup.objects.size();
}

template <class C>
void switch_objects(const C& c, const Setup<C>& setup, const LevelPlan<C>& plan) {
    // Everything starts as off and the runs only add to it, so runs may overlap or come in any
    // order. Rabbit 5 of "Level2" marks indices 0 to 2, 5 and 7: five of the 18 objects go on and
    // 13 go off.
    std::vector<bool> on(setup.objects.size(), false);
    for (const Run<C>& run : plan.objects)
        for (std::size_t i = index_of(setup, run.first), last = index_of(setup, run.last); i <= last && i < on.size();
             ++i)
            on[i] = true;
    // Applied only after all runs are marked, so each object gets its final state in one call
    // instead of going off and on again. An unset object is logged and the rest are still
    // switched.
    for (std::size_t i = 0; i < setup.objects.size(); ++i)
        if (engine::SceneObject* object = target(c, setup.component, setup.objects[i])) object->set_active(on[i]);
}

// The one runner of all six set-ups: the level that remains places the player, lights the scene
// and switches the objects. With no flag at 1 the scene stays as its scene data built it.
template <class C>
void run_setup(const C& c, const Setup<C>& setup) {
    const LevelPlan<C>* plan = chosen_level(c, setup);
    if (!plan) return;
    // Plans without a station hold a null member pointer, which must not reach target(); the
    // player then stays where the scene put him.
    if (plan->station.member) place_player(c, setup, plan->station);
    apply_lighting(c, setup, plan->preset);
    switch_objects(c, setup, *plan);
}

// Starts a quarry set-up. A scene played as a campaign level is the campaign set-up's: the quarry
// set-up then leaves it alone and offers no night-vision control, whatever flags earlier hunts left.
template <class C>
void start_quarry_setup(C& c, const Setup<C>& setup) {
    if (plays_campaign(setup.scene)) return;
    run_setup(c, setup);
    // Compiled only for components built on NightLevelSetup, since the others need not have this
    // method. It runs even when no plan was chosen, so the button's state always comes from the
    // flags read at this start.
    if constexpr (std::is_base_of_v<NightLevelSetup, C>) c.read_night_vision_flags();
}

// Every object field of the set-up, bound to the scene's object of the same name.
template <class C>
void bind_by_name(C& c, const Setup<C>& setup, const engine::Scene& scene) {
    auto bind = [&](const ObjectField<C>& field) {
        if (!field.member) return;
        // A name the scene lacks leaves the field as it was, so a reference set by other means is
        // not wiped.
        if (engine::SceneObject* object = scene.find(field.name, true)) c.*field.member = *object;
    };
    // The skies are not bound here: they are materials, not objects to be found in the scene by
    // name.
    for (const ObjectField<C>& field : setup.objects) bind(field);
    // Several levels may share a station, which is then looked up once for each of them with the
    // same result. Plans without one drop out at the null test in `bind`.
    for (const LevelPlan<C>& plan : setup.levels) bind(plan.station);
    bind(setup.player);
    bind(setup.mainlight);
}

// Whether one of the scene's night levels is the one chosen.
template <class C>
bool night_level_flagged(const C& c, const Setup<C>& setup) {
    // Goes by the flags of the night plans themselves, without asking chosen_level. Levels without
    // a plan and plans with day or unchanged light are passed over.
    for (const QuarryLevel& level : levels_of_scene(setup.scene)) {
        const LevelPlan<C>* plan = plan_of(setup, level);
        if (plan && plan->preset == Preset::night && flag_set(c, level)) return true;
    }
    return false;
}

using enum Quarry;
using enum Preset;

// --- "Level1" ---------------------------------------------------------------------------

using L1 = LevelController;

// All eight plans are night levels without a station, so no player field and no day sky are
// needed. "rocks" is listed but belongs to no run, so whichever level is chosen switches it off.
const Setup<L1>& level1_setup() {
    // Built on the first call and kept for the whole program, which is why plan pointers into it
    // can be handed around freely.
    static const Setup<L1> setup{
        .component = "LevelController",
        .scene = scenes::Level1,
        .reading = Reading::chains,
        .objects = {{"wolfnight1", &L1::wolfnight1}, {"wolfnight2", &L1::wolfnight2}, {"wolfnight3", &L1::wolfnight3},
                    {"wolfnight4", &L1::wolfnight4}, {"wolfnight5", &L1::wolfnight5}, {"wolfnight6", &L1::wolfnight6},
                    {"wolfnight7", &L1::wolfnight7}, {"boar1", &L1::boar1},           {"boar2", &L1::boar2},
                    {"boar3", &L1::boar3},           {"boar4", &L1::boar4},           {"boar5", &L1::boar5},
                    {"boar6", &L1::boar6},           {"rocks", &L1::rocks}},
        .levels =
            {
                {{wolf, 3}, night, {}, {{&L1::wolfnight1, &L1::wolfnight2}}},
                {{wolf, 4}, night, {}, {{&L1::wolfnight1, &L1::wolfnight4}}},
                {{wolf, 6}, night, {}, {{&L1::wolfnight1, &L1::wolfnight6}}},
                {{wolf, 8}, night, {}, {{&L1::wolfnight1, &L1::wolfnight7}}},
                {{boar, 3}, night, {}, {{&L1::boar1, &L1::boar3}}},
                {{boar, 5}, night, {}, {{&L1::boar1, &L1::boar4}}},
                {{boar, 6}, night, {}, {{&L1::boar1, &L1::boar5}}},
                {{boar, 7}, night, {}, {{&L1::boar1, &L1::boar6}}},
            },
        .mainlight = {"mainlight", &L1::mainlight},
        .night_sky = {"skyboxnight", &L1::skyboxnight},
    };
    return setup;
}

// --- "Level2" ---------------------------------------------------------------------------

using L2 = Level_2_Controller;

// Again night only and without stations. Runs may leave gaps: eagle 6 takes Eagle2 to Eagle3,
// Eagle5 to Eagle7 and Eagle9 to Eagle10, seven birds, with the other three eagles and all rabbits
// off.
const Setup<L2>& level2_setup() {
    static const Setup<L2> setup{
        .component = "Level_2_Controller",
        .scene = scenes::Level2,
        .reading = Reading::chains,
        .objects = {{"Rabbit1", &L2::Rabbit1}, {"Rabbit2", &L2::Rabbit2}, {"Rabbit3", &L2::Rabbit3},
                    {"Rabbit4", &L2::Rabbit4}, {"Rabbit5", &L2::Rabbit5}, {"Rabbit6", &L2::Rabbit6},
                    {"Rabbit7", &L2::Rabbit7}, {"Rabbit8", &L2::Rabbit8}, {"Eagle1", &L2::Eagle1},
                    {"Eagle2", &L2::Eagle2},   {"Eagle3", &L2::Eagle3},   {"Eagle4", &L2::Eagle4},
                    {"Eagle5", &L2::Eagle5},   {"Eagle6", &L2::Eagle6},   {"Eagle7", &L2::Eagle7},
                    {"Eagle8", &L2::Eagle8},   {"Eagle9", &L2::Eagle9},   {"Eagle10", &L2::Eagle10}},
        .levels =
            {
                {{rabbit, 3}, night, {}, {{&L2::Rabbit1, &L2::Rabbit3}}},
                {{rabbit, 5}, night, {}, {{&L2::Rabbit1, &L2::Rabbit3}, {&L2::Rabbit6}, {&L2::Rabbit8}}},
                {{rabbit, 8}, night, {}, {{&L2::Rabbit1, &L2::Rabbit8}}},
                {{eagle, 5}, night, {}, {{&L2::Eagle1, &L2::Eagle2}, {&L2::Eagle5}, {&L2::Eagle7}, {&L2::Eagle9}}},
                {{eagle, 6},
                 night,
                 {},
                 {{&L2::Eagle2, &L2::Eagle3}, {&L2::Eagle5, &L2::Eagle7}, {&L2::Eagle9, &L2::Eagle10}}},
                {{eagle, 8}, night, {}, {{&L2::Eagle1, &L2::Eagle10}}},
            },
        .mainlight = {"mainlight", &L2::mainlight},
        .night_sky = {"skyboxnight", &L2::skyboxnight},
    };
    return setup;
}

// --- "Level3" ---------------------------------------------------------------------------

using L3 = DuckLevelController;

// The one table that mixes day and night, hence both skies and the fog switch. The tree set
// follows the light and not the quarry: day plans take DuckTree and night plans StagTree, even for
// ducks. A new plan must name one of them, or both go off.
const Setup<L3>& level3_setup() {
    static const Setup<L3> setup{
        .component = "DuckLevelController",
        .scene = scenes::Level3,
        .reading = Reading::chains,
        .objects = {{"Duck1", &L3::Duck1},   {"Duck2", &L3::Duck2},      {"Duck3", &L3::Duck3},
                    {"Duck4", &L3::Duck4},   {"Duck5", &L3::Duck5},      {"Duck6", &L3::Duck6},
                    {"Duck7", &L3::Duck7},   {"Duck8", &L3::Duck8},      {"Duck9", &L3::Duck9},
                    {"Duck10", &L3::Duck10}, {"Duck11", &L3::Duck11},    {"Duck12", &L3::Duck12},
                    {"Stag1", &L3::Stag1},   {"Stag2", &L3::Stag2},      {"Stag3", &L3::Stag3},
                    {"Stag4", &L3::Stag4},   {"Stag5", &L3::Stag5},      {"Stag6", &L3::Stag6},
                    {"Stag7", &L3::Stag7},   {"DuckTree", &L3::DuckTree}, {"StagTree", &L3::StagTree}},
        .levels =
            {
                {{duck, 1}, day, {}, {{&L3::Duck1, &L3::Duck3}, {&L3::DuckTree}}},
                {{duck, 2}, day, {}, {{&L3::Duck1, &L3::Duck4}, {&L3::DuckTree}}},
                {{duck, 3}, day, {}, {{&L3::Duck1, &L3::Duck6}, {&L3::DuckTree}}},
                {{duck, 4}, night, {}, {{&L3::Duck1, &L3::Duck4}, {&L3::StagTree}}},
                {{duck, 5}, night, {}, {{&L3::Duck1, &L3::Duck3}, {&L3::Duck10, &L3::Duck12}, {&L3::StagTree}}},
                {{duck, 6}, day, {}, {{&L3::Duck1, &L3::Duck6}, {&L3::Duck9, &L3::Duck12}, {&L3::DuckTree}}},
                {{duck, 7}, night, {}, {{&L3::Duck3, &L3::Duck10}, {&L3::StagTree}}},
                {{duck, 8}, night, {}, {{&L3::Duck1, &L3::Duck12}, {&L3::StagTree}}},
                {{stag, 2}, night, {}, {{&L3::Stag1, &L3::Stag4}, {&L3::StagTree}}},
                {{stag, 5}, night, {}, {{&L3::Stag1, &L3::Stag5}, {&L3::StagTree}}},
                {{stag, 8}, night, {}, {{&L3::Stag1, &L3::Stag7}, {&L3::StagTree}}},
            },
        .mainlight = {"mainlight", &L3::mainlight},
        .night_sky = {"skyboxnight", &L3::skyboxnight},
        .day_sky = {"skyboxday", &L3::skyboxday},
        .switches_fog = true,
    };
    return setup;
}

// --- "Level6" ---------------------------------------------------------------------------

using L6 = Level_Controller_Snow;

const Setup<L6>& level6_setup() {
    // Stations are named once because several levels share them. They are copied into the plans
    // while the table is built, so they have to be defined before it.
    static const ObjectField<L6> stagcampoint{"stagcampoint", &L6::stagcampoint};
    static const ObjectField<L6> WolfCamPoint{"WolfCamPoint", &L6::WolfCamPoint};
    // Light and sky are left to the scene data here, so the plans differ only in station and
    // animals. Wolf 5 leaves a gap: Wolf1 to Wolf4 and Wolf6 go on, Wolf5 stays off.
    static const Setup<L6> setup{
        .component = "Level_Controller_Snow",
        .scene = scenes::Level6,
        .reading = Reading::each_flag,
        .objects = {{"Stag1", &L6::Stag1},
                    {"Stag2", &L6::Stag2},
                    {"Stag3", &L6::Stag3},
                    {"Stag4", &L6::Stag4},
                    {"Wolf1", &L6::Wolf1},
                    {"Wolf2", &L6::Wolf2},
                    {"Wolf3", &L6::Wolf3},
                    {"Wolf4", &L6::Wolf4},
                    {"Wolf5", &L6::Wolf5},
                    {"Wolf6", &L6::Wolf6}},
        .levels =
            {
                {{stag, 1}, unchanged, stagcampoint, {{&L6::Stag1, &L6::Stag2}}},
                {{stag, 6}, unchanged, stagcampoint, {{&L6::Stag1, &L6::Stag4}}},
                {{wolf, 5}, unchanged, WolfCamPoint, {{&L6::Wolf1, &L6::Wolf4}, {&L6::Wolf6}}},
                {{wolf, 7}, unchanged, WolfCamPoint, {{&L6::Wolf1, &L6::Wolf6}}},
            },
        .player = {"playerTransform", &L6::playerTransform},
    };
    return setup;
}

// --- "Level4" ---------------------------------------------------------------------------

using L4 = WolfInstantiate;

const Setup<L4>& level4_setup() {
    static const ObjectField<L4> wolfcampoint{"wolfcampoint", &L4::wolfcampoint};
    static const ObjectField<L4> BoarCamPoint1{"BoarCamPoint1", &L4::BoarCamPoint1};
    static const ObjectField<L4> eagle1campoint{"eagle1campoint", &L4::eagle1campoint};
    static const ObjectField<L4> eagle1campoint2{"eagle1campoint2", &L4::eagle1campoint2};
    // The eagles use two stations: levels 1 and 2 the first, levels 3, 4 and 7 the second. Eagle 4
    // joins eagle1 to eagle3 with eagle8 to eagle12, eight birds in all.
    static const Setup<L4> setup{
        .component = "WolfInstantiate",
        .scene = scenes::Level4,
        .reading = Reading::chains,
        .objects = {{"wolf1", &L4::wolf1},     {"wolf2", &L4::wolf2},     {"wolf3", &L4::wolf3},
                    {"boar1", &L4::boar1},     {"boar2", &L4::boar2},     {"boar3", &L4::boar3},
                    {"boar4", &L4::boar4},     {"boar5", &L4::boar5},     {"boar6", &L4::boar6},
                    {"boar7", &L4::boar7},     {"boar8", &L4::boar8},     {"eagle1", &L4::eagle1},
                    {"eagle2", &L4::eagle2},   {"eagle3", &L4::eagle3},   {"eagle4", &L4::eagle4},
                    {"eagle5", &L4::eagle5},   {"eagle6", &L4::eagle6},   {"eagle7", &L4::eagle7},
                    {"eagle8", &L4::eagle8},   {"eagle9", &L4::eagle9},   {"eagle10", &L4::eagle10},
                    {"eagle11", &L4::eagle11}, {"eagle12", &L4::eagle12}},
        .levels =
            {
                {{wolf, 1}, unchanged, wolfcampoint, {{&L4::wolf1, &L4::wolf2}}},
                {{wolf, 2}, unchanged, wolfcampoint, {{&L4::wolf1, &L4::wolf3}}},
                {{boar, 1}, unchanged, BoarCamPoint1, {{&L4::boar1, &L4::boar2}}},
                {{boar, 2}, unchanged, BoarCamPoint1, {{&L4::boar1, &L4::boar3}}},
                {{boar, 4}, unchanged, BoarCamPoint1, {{&L4::boar1, &L4::boar5}}},
                {{boar, 8}, unchanged, BoarCamPoint1, {{&L4::boar1, &L4::boar8}}},
                {{eagle, 1}, unchanged, eagle1campoint, {{&L4::eagle1, &L4::eagle2}, {&L4::eagle11, &L4::eagle12}}},
                {{eagle, 2}, unchanged, eagle1campoint, {{&L4::eagle1, &L4::eagle4}}},
                {{eagle, 3}, unchanged, eagle1campoint2, {{&L4::eagle6, &L4::eagle11}}},
                {{eagle, 4}, unchanged, eagle1campoint2, {{&L4::eagle1, &L4::eagle3}, {&L4::eagle8, &L4::eagle12}}},
                {{eagle, 7}, unchanged, eagle1campoint2, {{&L4::eagle1, &L4::eagle12}}},
            },
        .player = {"player", &L4::player},
    };
    return setup;
}

// --- "Level5" ---------------------------------------------------------------------------

using L5 = StagInstantiate;

const Setup<L5>& level5_setup() {
    static const ObjectField<L5> campoint1{"campoint1", &L5::campoint1};
    static const ObjectField<L5> campoint2{"campoint2", &L5::campoint2};
    static const ObjectField<L5> Rabbitcampoint{"Rabbitcampoint", &L5::Rabbitcampoint};
    static const ObjectField<L5> Rabbitcampoint2{"Rabbitcampoint2", &L5::Rabbitcampoint2};
    // Rabbits count from 0 and follow the ten stags, so Rabbit0 has index 10. Rabbit 2 switches on
    // Rabbit0 and Rabbit4 to Rabbit7, which is indices 10 and 14 to 17.
    static const Setup<L5> setup{
        .component = "StagInstantiate",
        .scene = scenes::Level5,
        .reading = Reading::each_flag,
        .objects = {{"Stag1", &L5::Stag1},     {"Stag2", &L5::Stag2},     {"Stag3", &L5::Stag3},
                    {"Stag4", &L5::Stag4},     {"Stag5", &L5::Stag5},     {"Stag6", &L5::Stag6},
                    {"Stag7", &L5::Stag7},     {"Stag8", &L5::Stag8},     {"Stag9", &L5::Stag9},
                    {"Stag10", &L5::Stag10},   {"Rabbit0", &L5::Rabbit0}, {"Rabbit1", &L5::Rabbit1},
                    {"Rabbit2", &L5::Rabbit2}, {"Rabbit3", &L5::Rabbit3}, {"Rabbit4", &L5::Rabbit4},
                    {"Rabbit5", &L5::Rabbit5}, {"Rabbit6", &L5::Rabbit6}, {"Rabbit7", &L5::Rabbit7},
                    {"Rabbit8", &L5::Rabbit8}, {"Rabbit9", &L5::Rabbit9}, {"Rabbit10", &L5::Rabbit10}},
        .levels =
            {
                {{stag, 3}, unchanged, campoint1, {{&L5::Stag1, &L5::Stag2}}},
                {{stag, 4}, unchanged, campoint1, {{&L5::Stag1, &L5::Stag6}, {&L5::Stag8}, {&L5::Stag10}}},
                {{stag, 7}, unchanged, campoint2, {{&L5::Stag1, &L5::Stag8}}},
                {{rabbit, 1}, unchanged, Rabbitcampoint, {{&L5::Rabbit0, &L5::Rabbit1}}},
                {{rabbit, 2}, unchanged, Rabbitcampoint2, {{&L5::Rabbit0}, {&L5::Rabbit4, &L5::Rabbit7}}},
                {{rabbit, 4}, unchanged, Rabbitcampoint, {{&L5::Rabbit0, &L5::Rabbit4}}},
                {{rabbit, 6}, unchanged, Rabbitcampoint2, {{&L5::Rabbit2, &L5::Rabbit10}}},
                {{rabbit, 7}, unchanged, Rabbitcampoint2, {{&L5::Rabbit0, &L5::Rabbit10}}},
            },
        .player = {"player", &L5::player},
    };
    return setup;
}

}  // namespace

// --- the night-vision control ---------------------------------------------------------------

void NightLevelSetup::read_night_vision_flags() {
    // Kept in members so that on_gui does not have to go through the level flags in each pass. A
    // flag changed later shows only after this has run again.
    offered_ = offers_night_vision();
    tall_button_ = wants_tall_button();
}

void NightLevelSetup::on_gui(engine::Gui& gui) {
    // GUI_Controller holds `gameover` true under its pause and outcome panels, so the control
    // neither shows nor takes presses there.
    if (GUI_Controller::gameover || !offered_) return;
    // Has to be a named local: the canvas applies for as long as the object lives, and the
    // rectangles below are in canvas units.
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    const float W = originalWidth;
    if (prompts() && !nightmode) gui.label({W - 160, 300, 150, 100}, night_vision_prompt, textstyle);
    // Both shapes share the same top left corner, 150 units in from the right edge; only the size
    // differs.
    const engine::Rect button =
        tall_button_ ? engine::Rect{W - 150, 240, 116, 155} : engine::Rect{W - 150, 240, 112, 112};
    // Comes after the prompt has been drawn, so a press removes the prompt from the next pass on,
    // not from this one.
    if (gui.button(button, nightstyle)) toggle_night_vision();
}

void NightLevelSetup::toggle_night_vision() {
    using Effect = Field<NightLevelSetup, engine::Ref<NightVision>>;
    // The names serve only the log line for an unset effect. A scene with just one of the two
    // still works, with one such line at each press.
    static constexpr Effect effects[] = {{"nightvision", &NightLevelSetup::nightvision},
                                         {"nightvision1", &NightLevelSetup::nightvision1}};
    // Flipped once and then given to both effects, instead of flipping each by itself, so the two
    // cannot drift apart. It flips even when neither effect is set, and the prompt follows it.
    nightmode = !nightmode;
    for (const Effect& effect : effects)
        if (NightVision* vision = target(*this, setup_name(), effect)) vision->set_enabled(nightmode);
}

// --- the six set-ups --------------------------------------------------------------------------

void LevelController::bind_named_objects(const engine::Scene& scene) { bind_by_name(*this, level1_setup(), scene); }
void LevelController::on_start() { start_quarry_setup(*this, level1_setup()); }
bool LevelController::offers_night_vision() const { return night_level_flagged(*this, level1_setup()); }
bool LevelController::wants_tall_button() const {
    // Looks at this one flag alone, whichever level the set-up has chosen.
    return runtime().store().get(level_flag(Quarry::boar, 6)) == 1;
}
// Lets the shared night-vision code name the component in its log lines without knowing the type
// of its table.
std::string_view LevelController::setup_name() const { return level1_setup().component; }

void Level_2_Controller::bind_named_objects(const engine::Scene& scene) { bind_by_name(*this, level2_setup(), scene); }
void Level_2_Controller::on_start() { start_quarry_setup(*this, level2_setup()); }
bool Level_2_Controller::offers_night_vision() const { return night_level_flagged(*this, level2_setup()); }
std::string_view Level_2_Controller::setup_name() const { return level2_setup().component; }

void DuckLevelController::bind_named_objects(const engine::Scene& scene) { bind_by_name(*this, level3_setup(), scene); }
void DuckLevelController::on_start() { start_quarry_setup(*this, level3_setup()); }
bool DuckLevelController::offers_night_vision() const { return night_level_flagged(*this, level3_setup()); }
std::string_view DuckLevelController::setup_name() const { return level3_setup().component; }

void Level_Controller_Snow::bind_named_objects(const engine::Scene& scene) { bind_by_name(*this, level6_setup(), scene); }
void Level_Controller_Snow::on_start() {
    // Cleared before the set-up runs, so it also holds in a campaign run, where start_quarry_setup
    // returns at once.
    nightmode = false;
    start_quarry_setup(*this, level6_setup());
}
std::string_view Level_Controller_Snow::setup_name() const { return level6_setup().component; }

void WolfInstantiate::bind_named_objects(const engine::Scene& scene) { bind_by_name(*this, level4_setup(), scene); }
void WolfInstantiate::on_start() { start_quarry_setup(*this, level4_setup()); }

void StagInstantiate::bind_named_objects(const engine::Scene& scene) { bind_by_name(*this, level5_setup(), scene); }
void StagInstantiate::on_start() {
    engine::Runtime& rt = runtime();
    // Stands ahead of the campaign test inside start_quarry_setup, so time runs at normal speed in
    // a campaign run as well.
    rt.time.time_scale = 1;
    const std::string_view first_stag_level = level_flag(Quarry::stag, 1);
    // For the log only: the value written here is not passed on, and chosen_level reads the flag
    // again for itself.
    rt.log.write(std::string(level5_setup().component) + ": " + std::string(first_stag_level) + " = " +
                 std::to_string(rt.store().get(first_stag_level)));
    start_quarry_setup(*this, level5_setup());
}

}  // namespace game
