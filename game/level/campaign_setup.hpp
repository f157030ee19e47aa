// The campaign's set-up component, one in every scene that plays campaign
// levels: "Level1" (the night forest), "Level3" (the lake), "Level6" (the
// snowfield), "Level8" (the plain) and "Level9" (the snowy pass). When its
// scene starts as a campaign level, it reads which flag of the scene's
// campaign group reads 1 and turns the scene into that level: the level's
// animals on and every other animal of the scene off, whatever flags earlier
// hunts left, the level's scenery sets, its light of day or night and its
// shooting position. While the level runs it offers the night-vision control
// in the night levels (and, in the snowfield, in every level, as the snowfield
// does for its quarry levels).
//
// Which objects each level turns on is the table in campaign_setup.cpp; the
// objects are bound by name, and a campaign scene names its animals after
// what they are ("lion1", "bear2"). On the quarry road the component leaves
// its scene to the quarry set-up; the campaign's own animals are built
// switched off, so a quarry level never meets them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "game/level/level_setup.hpp"

namespace engine {
class Material;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

struct CampaignLevel;
struct CampaignScenePlan;

class CampaignSetup : public NightLevelSetup {
public:
    std::shared_ptr<engine::Material> skyboxday, skyboxnight;  // unset: the sky stays as built
    engine::Ref<engine::SceneObject> mainlight;  // on by day, off by night; unset: left alone
    engine::Ref<engine::SceneObject> player;     // the rig moved to the level's stand
    // Every object the scene's campaign levels switch on, its scenery sets and its stands, by name.
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> objects;

    void on_start() override;
    // Binds `objects` to the scene's objects of the names the scene's campaign levels use, active
    // or not; a name the scene lacks stays unbound (and is reported when the set-up runs).
    void bind_named_objects(const engine::Scene& scene);

protected:
    bool offers_night_vision() const override;
    bool prompts() const override;
    std::string_view setup_name() const override { return "CampaignSetup"; }

private:
    // The named object, or null after one log line saying the scene lacks it.
    engine::SceneObject* object_named(std::string_view name) const;
    void switch_animals(const std::vector<std::string>& on);
    void switch_scenery(const std::vector<std::string>& on);

    const CampaignScenePlan* scene_plan_ = nullptr;
    const CampaignLevel* level_ = nullptr;
    bool night_ = false;
};

}  // namespace game
