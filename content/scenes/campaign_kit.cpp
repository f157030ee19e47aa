#include "content/scenes/campaign_kit.hpp"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "game/level/campaign_setup.hpp"
#include "game/level/level_setup.hpp"
#include "game/wildlife/birds.hpp"
#include "game/wildlife/waypoint_animals.hpp"

namespace content {

namespace {

// Where an alarmed predator's attack points lie, as shares of the way from its beat to the stand.
constexpr std::array<float, 2> lion_approach{0.35f, 0.7f};
constexpr std::array<float, 5> wolf_approach{0.2f, 0.4f, 0.6f, 0.75f, 0.9f};
// Metres a fleeing stag's run points lie apart, straight away from the stand.
constexpr float flight_step = 12;
constexpr float eagle_speed = 6;  // metres per second: a steady glide, in the scope for a while

std::vector<glm::vec3> approach(const LevelSite& site, const Patrol& beat, glm::vec2 stand,
                                std::span<const float> shares) {
    std::vector<glm::vec3> points;
    for (const float f : shares) {
        const glm::vec2 p = glm::mix(beat.centre, stand, f);
        points.push_back(site.on_ground(p.x, p.y));
    }
    return points;
}

std::vector<glm::vec3> flight_from(const LevelSite& site, const Patrol& beat, glm::vec2 stand) {
    const float away = heading(stand, beat.centre);
    std::vector<glm::vec3> points;
    for (int k = 1; k <= 3; ++k) {
        const float step = static_cast<float>(k);
        const glm::vec2 p = towards(beat.centre, away + 15.0f * step, flight_step * step);
        points.push_back(site.on_ground(p.x, p.y));
    }
    return points;
}

std::vector<glm::vec3> alarm_route(const LevelSite& site, const Patrol& beat, glm::vec2 stand) {
    switch (beat.prefab) {
    case AnimalPrefab::lion: return approach(site, beat, stand, lion_approach);
    case AnimalPrefab::wolf: return approach(site, beat, stand, wolf_approach);
    case AnimalPrefab::stag:
    case AnimalPrefab::stag_snow: return flight_from(site, beat, stand);
    default: return {};
    }
}

}  // namespace

engine::SceneObject& add_patrol(const LevelSite& site, const Patrol& beat, glm::vec2 stand) {
    const auto corners = loop_corners(beat.centre, beat.radius, beat.phase);
    AnimalPlace place{.name = std::string(beat.name),
                      .position = site.on_ground(corners[3].x, corners[3].y),
                      .yaw = heading(corners[3], corners[0]),
                      .alarm_points = alarm_route(site, beat, stand),
                      .player = site.player};
    for (std::size_t i = 0; i < corners.size(); ++i) place.waypoints[i] = site.on_ground(corners[i].x, corners[i].y);
    engine::SceneObject& animal = *add_animal(*site.scene, beat.prefab, place).animal;
    animal.set_active(false);
    return animal;
}

engine::SceneObject& add_soaring(const LevelSite& site, const Soaring& flight) {
    const float height = site.on_ground(flight.centre.x, flight.centre.y).y + flight.altitude;
    const auto corners = loop_corners(flight.centre, flight.radius, flight.phase);
    AnimalPlace place{.name = std::string(flight.name),
                      .position = {corners[3].x, height, corners[3].y},
                      .yaw = heading(corners[3], corners[0])};
    for (std::size_t i = 0; i < corners.size(); ++i) place.waypoints[i] = {corners[i].x, height, corners[i].y};
    engine::SceneObject& eagle = *add_chaser(*site.scene, ChaserPrefab::eagle_waypoints, place).animal;
    if (auto* bird = eagle.get_component<game::Eagle_controllerNew>()) bird->moveSpeed = eagle_speed;
    eagle.set_active(false);
    return eagle;
}

engine::SceneObject& add_chasing_bear(const LevelSite& site, std::string_view name, ChaserPrefab prefab, glm::vec2 at) {
    AnimalPlace place{.name = std::string(name), .position = site.on_ground(at.x, at.y), .player = site.player};
    engine::SceneObject& bear = *add_chaser(*site.scene, prefab, place).animal;
    bear.set_active(false);
    return bear;
}

game::CampaignSetup& add_campaign_setup(const LevelSite& site) {
    auto& setup = site.scene->create("CampaignSetup").add_component<game::CampaignSetup>();
    setup.player = *site.player;
    if (engine::SceneObject* light = site.scene->find("mainlight", true)) setup.mainlight = *light;
    bind_night_vision(setup, site);
    return setup;
}

// ---- "Level1": the night forest's glade, hunted from the knoll at its foot

namespace {

constexpr glm::vec2 forest_stand{0, 0};

// The bears' walk up the glade, 70 to 110 metres off: the scene's path points.
constexpr std::array<glm::vec2, 3> glade_path{{{-14, 70}, {16, 88}, {2, 110}}};
// The prowling bear's run in: one of the first three points, the fourth, then the player.
constexpr std::array<glm::vec2, 4> glade_attack{{{-22, 55}, {22, 50}, {0, 45}, {0, 20}}};

constexpr std::array<Patrol, 2> forest_lions{{
    {"lion1", AnimalPrefab::lion, {-16, 78}, 7, 20},
    {"lion2", AnimalPrefab::lion, {20, 98}, 7, 200},
}};

}  // namespace

void add_forest_campaign(const LevelSite& site) {
    engine::Scene& scene = *site.scene;
    std::array<glm::vec3, 3> path{};
    for (std::size_t i = 0; i < path.size(); ++i) path[i] = site.on_ground(glade_path[i].x, glade_path[i].y);
    add_path_points(scene, path);
    std::array<glm::vec3, 4> attack{};
    for (std::size_t i = 0; i < attack.size(); ++i) attack[i] = site.on_ground(glade_attack[i].x, glade_attack[i].y);
    add_attack_points(scene, attack);

    add_chasing_bear(site, "bear1", ChaserPrefab::bear_enemy1, {8, 82});
    add_chasing_bear(site, "bear2", ChaserPrefab::bear_enemy1, {-10, 96});
    add_chasing_bear(site, "bear3", ChaserPrefab::bear_enemy, {14, 104});
    for (const Patrol& lion : forest_lions) add_patrol(site, lion, forest_stand);

    game::CampaignSetup& setup = add_campaign_setup(site);
    if (auto* forest = scene.find_component<game::LevelController>(true)) setup.skyboxnight = forest->skyboxnight;
    setup.bind_named_objects(scene);
}

// ---- "Level3": the lake, with its own ducks and stags

void add_lake_campaign(const LevelSite& site) {
    game::CampaignSetup& setup = add_campaign_setup(site);
    if (auto* lake = site.scene->find_component<game::DuckLevelController>(true)) {
        setup.skyboxday = lake->skyboxday;
        setup.skyboxnight = lake->skyboxnight;
    }
    setup.bind_named_objects(*site.scene);
}

// ---- "Level6": the snowfield's north slope, hunted from the stags' stand

namespace {

constexpr glm::vec2 snow_stand{0, 0};

// Bears roam the slope among the stags' beats, 50 to 80 metres up: the nearer ones charge.
constexpr std::array<Patrol, 3> snow_bears{{
    {"bear1", AnimalPrefab::bear_snow, {-12, 52}, 6, 30},
    {"bear2", AnimalPrefab::bear_snow, {22, 62}, 6, 120},
    {"bear3", AnimalPrefab::bear_snow, {-32, 74}, 7, 250},
}};

// Eagles circling over the slope, within the fog's reach.
constexpr std::array<Soaring, 6> snow_eagles{{
    {"eagle1", {0, 60}, 14, 18, 0},
    {"eagle2", {-25, 70}, 12, 22, 90},
    {"eagle3", {25, 55}, 12, 16, 180},
    {"eagle4", {10, 80}, 16, 25, 45},
    {"eagle5", {-35, 50}, 10, 15, 270},
    {"eagle6", {35, 75}, 14, 20, 135},
}};

}  // namespace

void add_snowfield_campaign(const LevelSite& site) {
    for (const Patrol& bear : snow_bears) add_patrol(site, bear, snow_stand);
    for (const Soaring& eagle : snow_eagles) add_soaring(site, eagle);
    game::CampaignSetup& setup = add_campaign_setup(site);
    setup.bind_named_objects(*site.scene);
}

}  // namespace content
