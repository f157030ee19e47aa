#include "game/level/campaign_setup.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/level/level_staging.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/state/road.hpp"
#include "game/state/scene_names.hpp"

namespace game {

// What one campaign level makes of its scene.
struct CampaignLevelPlan {
    std::string_view flag;          // the level's flag in its scene's group
    Preset preset;                  // the light; `unchanged` keeps the scene's own
    std::string_view stand;         // the shooting position the player is moved to; empty: he stays
    std::vector<std::string> on;    // animals and scenery sets switched on
};

// One campaign scene: the scenery sets its levels switch, and its levels.
struct CampaignScenePlan {
    std::string_view scene;
    std::vector<std::string> scenery{};  // each goes on in the levels that name it, off in the others
    std::vector<CampaignLevelPlan> levels;
    bool switches_fog = false;      // night turns the fog off, day on
    bool goggles_everywhere = false;  // the night-vision control in every level, without the prompt
};

namespace {

using enum Preset;

// "lion1" .. "lion3", and more runs after it.
std::vector<std::string> animals(std::initializer_list<std::tuple<std::string_view, int, int>> runs) {
    std::vector<std::string> names;
    for (const auto& [prefix, first, last] : runs)
        for (int n = first; n <= last; ++n) names.push_back(std::string(prefix) + std::to_string(n));
    return names;
}
std::vector<std::string> with(std::vector<std::string> names, std::string_view extra) {
    names.emplace_back(extra);
    return names;
}

const std::vector<CampaignScenePlan>& campaign_plans() {
    static const std::vector<CampaignScenePlan> plans{
        {.scene = scenes::Level1,
         .scenery = {"rocks"},
         .levels =
             {
                 {"WolflevelNight", night, {}, animals({{"wolfnight", 1, 3}})},
                 {"BearLevel1", night, {}, animals({{"bear", 1, 1}})},
                 // A second bear prowls with the one to hunt: it counts for nothing, and once it
                 // has caught the player the hunt stands still.
                 {"Bear_NightLevel1", night, {}, animals({{"bear", 2, 3}})},
                 {"Lion_NightLevel1", night, {}, animals({{"lion", 1, 2}})},
             }},
        {.scene = scenes::Level8,
         .levels =
             {
                 {"Staglevel1", unchanged, "stagcampoint", animals({{"stag", 1, 2}})},
                 {"Staglevel2", unchanged, "stagcampoint", animals({{"stag", 1, 3}})},
                 {"Staglevel3", unchanged, "stagcampoint2", animals({{"stag", 6, 8}})},
                 {"Staglevel4", unchanged, "stagcampoint", animals({{"stag", 1, 5}})},
                 {"Lionlevel1", unchanged, "lioncampoint", animals({{"lion", 1, 1}})},
                 {"Lionlevel2", unchanged, "lioncampoint", animals({{"lion", 1, 3}})},
                 {"RabbitLevel1", unchanged, "rabbitcampoint", animals({{"rabbit", 1, 2}})},
             }},
        {.scene = scenes::Level3,
         .scenery = {"DuckTree", "StagTree"},
         .levels =
             {
                 {"DuckLevel1", day, {}, with(animals({{"Duck", 1, 2}}), "DuckTree")},
                 {"Staglevel1Night", night, {}, with(animals({{"Stag", 1, 4}}), "StagTree")},
                 {"Ducklevel1Night", night, {}, with(animals({{"Duck", 1, 6}}), "StagTree")},
             },
         .switches_fog = true},
        {.scene = scenes::Level6,
         .levels =
             {
                 {"Wolflevel1", unchanged, "WolfCamPoint", animals({{"Wolf", 1, 2}})},
                 {"Wolflevel2", unchanged, "WolfCamPoint", animals({{"Wolf", 1, 4}})},
                 {"Bearlevel2", unchanged, "stagcampoint", animals({{"bear", 1, 3}})},
                 {"Eaglelevel2", unchanged, "stagcampoint", animals({{"eagle", 1, 2}})},
                 {"Eaglelevel4", unchanged, "stagcampoint", animals({{"eagle", 1, 6}})},
             },
         .goggles_everywhere = true},
        {.scene = scenes::Level9,
         .levels =
             {
                 {"Stag_Snow_Level1", unchanged, "stagcampoint", animals({{"stag", 1, 3}})},
                 {"Stag_Snow_Level2", unchanged, "stagcampoint", animals({{"stag", 1, 6}})},
                 {"Bear_Snow_Level1", unchanged, "bearcampoint", animals({{"bear", 1, 3}})},
                 {"Bear_Snow_Level2", unchanged, "bearcampoint", animals({{"bear", 1, 5}})},
                 {"Lion_Snow_Level1", unchanged, "lioncampoint", animals({{"lion", 1, 3}})},
                 {"Lion_Snow_Level2", unchanged, "lioncampoint", animals({{"lion", 1, 5}})},
             }},
    };
    return plans;
}

const CampaignScenePlan* plan_of_scene(std::string_view scene) {
    for (const CampaignScenePlan& plan : campaign_plans())
        if (plan.scene == scene) return &plan;
    return nullptr;
}

const CampaignLevelPlan* plan_of_level(const CampaignScenePlan& scene, std::string_view flag) {
    for (const CampaignLevelPlan& level : scene.levels)
        if (level.flag == flag) return &level;
    return nullptr;
}

bool named_in(const engine::SceneObject& object, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), object.name) != names.end();
}

// Whether the animal is one of `on` or belongs to one of them (a herd's group).
bool among(const engine::SceneObject& animal, const std::vector<std::string>& on) {
    for (const engine::Transform* t = &animal.transform(); t; t = t->parent())
        if (named_in(t->object(), on)) return true;
    return false;
}

}  // namespace

void CampaignSetup::bind_named_objects(const engine::Scene& scene) {
    scene_plan_ = plan_of_scene(scene.name());
    if (!scene_plan_) return;
    auto bind = [&](std::string_view name) {
        if (name.empty()) return;
        if (engine::SceneObject* object = scene.find(name, true)) objects[std::string(name)] = *object;
    };
    for (const std::string& name : scene_plan_->scenery) bind(name);
    for (const CampaignLevelPlan& level : scene_plan_->levels) {
        bind(level.stand);
        for (const std::string& name : level.on) bind(name);
    }
}

void CampaignSetup::on_start() {
    nightmode = false;
    if (!scene_plan_) scene_plan_ = plan_of_scene(scene().name());
    level_ = campaign_level_in_play(runtime().store(), scene().name());
    const CampaignLevelPlan* plan = level_ && scene_plan_ ? plan_of_level(*scene_plan_, level_->flag) : nullptr;
    if (!plan) {
        if (level_)
            runtime().log.write("CampaignSetup: no set-up for " + std::string(level_->flag) + " in " +
                                scene().name());
        level_ = nullptr;
        return;
    }
    if (!plan->stand.empty()) {
        engine::SceneObject* marker = object_named(plan->stand);
        if (!player) runtime().log.write("CampaignSetup: player is not set; the rig stays where it is");
        if (marker && player) stand_at(*player, *marker);
    }
    night_ = plan->preset == Preset::night;
    light_scene(runtime(), plan->preset, night_ ? skyboxnight : skyboxday, mainlight.get(), scene_plan_->switches_fog);
    switch_animals(plan->on);
    switch_scenery(plan->on);
    read_night_vision_flags();
}

void CampaignSetup::switch_animals(const std::vector<std::string>& on) {
    // Every hunted animal of the scene, on or off, quarry levels' animals included: whatever the
    // scene data or earlier flags would have shown, only this level's own are about.
    for (Hit_Body* body : scene().find_components<Hit_Body>(true)) {
        engine::SceneObject& animal = body->object();
        if (!among(animal, on)) animal.set_active(false);
    }
    for (const std::string& name : on)
        if (engine::SceneObject* object = object_named(name)) object->set_active(true);
}

void CampaignSetup::switch_scenery(const std::vector<std::string>& on) {
    for (const std::string& name : scene_plan_->scenery)
        if (engine::SceneObject* set = object_named(name)) set->set_active(named_in(*set, on));
}

engine::SceneObject* CampaignSetup::object_named(std::string_view name) const {
    const auto found = objects.find(name);
    if (found != objects.end() && found->second) return found->second.get();
    runtime().log.write("CampaignSetup: " + std::string(name) + " is not in " + scene().name() + "; skipped");
    return nullptr;
}

bool CampaignSetup::offers_night_vision() const {
    return level_ && (night_ || (scene_plan_ && scene_plan_->goggles_everywhere));
}

bool CampaignSetup::prompts() const { return !(scene_plan_ && scene_plan_->goggles_everywhere); }

}  // namespace game
