// What the campaign adds to a hunting ground: its set-up component, bound to
// the site, and the animals of its levels, each built switched off so that
// only the set-up of a campaign level brings it out. Used by the campaign's
// own scenes ("Level8", "Level9") and by the campaign's part of the scenes it
// shares with the quarry levels ("Level1", "Level3", "Level6").
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "content/prefabs/animals.hpp"
#include "content/prefabs/chasers_and_birds.hpp"
#include "content/scenes/level_kit.hpp"

namespace game {
class CampaignSetup;
}

namespace content {

// A walker's beat: a square loop of four waypoints `radius` metres about `centre`, the first on
// bearing `phase` degrees. Lions and wolves that take the alarm come at `stand` along points
// spread over the way; stags run off away from it.
struct Patrol {
    std::string_view name;
    AnimalPrefab prefab;
    glm::vec2 centre;
    float radius;
    float phase;
};
engine::SceneObject& add_patrol(const LevelSite& site, const Patrol& beat, glm::vec2 stand);

// A bird's loop: four waypoints `radius` metres about `centre` at `altitude` metres over the
// ground there.
struct Soaring {
    std::string_view name;
    glm::vec2 centre;
    float radius;
    float altitude;
    float phase;
};
engine::SceneObject& add_soaring(const LevelSite& site, const Soaring& flight);

// A path-chasing bear starting at `at`; it walks the scene's tagged path points.
engine::SceneObject& add_chasing_bear(const LevelSite& site, std::string_view name, ChaserPrefab prefab, glm::vec2 at);

// The scene's "CampaignSetup": the rig, the main light (an object "mainlight" when the scene has
// one) and the night-vision effects bound. Call `bind_named_objects` once the scene is built.
game::CampaignSetup& add_campaign_setup(const LevelSite& site);

// The campaign's part of the three shared scenes, called last by their builders.
void add_forest_campaign(const LevelSite& site);     // "Level1": bears and lions in the glade
void add_lake_campaign(const LevelSite& site);       // "Level3": the lake's own ducks and stags
void add_snowfield_campaign(const LevelSite& site);  // "Level6": bears and eagles on the north slope

}  // namespace content
