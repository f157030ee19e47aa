/*
 * Lays out a meadow and fills it from two tables, one of walking and standing animals and one of
 * path chasers and birds. The tables give only x and z, so the terrain has to exist before a row
 * can become world positions. The player rig comes next, because every animal is handed a pointer
 * to the rig's object. Each row then turns into a start, a loop of four waypoints and, for the
 * first table, five alarm points.
 */
#include "content/scenes/wildlife.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "content/art/ground.hpp"
#include "content/art/sky.hpp"
#include "content/prefabs/animals.hpp"
#include "content/prefabs/chasers_and_birds.hpp"
#include "content/prefabs/bullet.hpp"
#include "content/prefabs/level_base.hpp"
#include "content/prefabs/player_rig.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "engine/world/terrain.hpp"
#include "game/player/fps_controller.hpp"

namespace content {

namespace {

using art::FlatSpot;
using art::GroundRecipe;

// The field reaches from -160 to 160 on both axes. The farthest point placed now is the last alarm
// point of "Stag_Controller", at z = 140, so check the edge when moving rows outwards.
constexpr float field_side = 320;     // metres, centred on the player
// 129 samples leave 128 gaps, one height every 2.5 m.
constexpr int field_samples = 129;
constexpr glm::vec2 player_spot{0, 0};
constexpr float rig_height = 1;       // the rig's origin above the ground

GroundRecipe meadow() {
    GroundRecipe recipe;
    recipe.relief = 4;
    recipe.hill_size = 140;
    // Levels the ground where the rig stands.
    recipe.flats = {FlatSpot{player_spot, 10}};
    return recipe;
}

// One animal: where its square patrol starts (x, z, metres; the player looks along +z), the
// side of the square, and which way the square turns.
struct Spot {
    AnimalPrefab prefab;
    std::string_view name;
    float x, z;
    float side;  // metres; the square runs +x then +z when positive, -x then +z when negative
};

// Close enough to watch, spread so that no two routes cross.
constexpr std::array<Spot, 13> spots{{
    {AnimalPrefab::stag, "Stag_Controller", -45, 40, 14},
    {AnimalPrefab::stag_snow, "Stag_Controller_Snow", -20, 30, 12},
    {AnimalPrefab::stag_walking, "StagController_Walking", 5, 45, 14},
    {AnimalPrefab::stag_headshoot, "StagHeadShoot_Controller", 30, 35, 12},
    {AnimalPrefab::lion, "LionController", -60, 80, 16},
    {AnimalPrefab::wolf, "Wolf_Controller", -25, 75, 14},
    {AnimalPrefab::wolf_new, "Wolf_Controller_New", 10, 85, 14},
    {AnimalPrefab::bear_snow, "Bear_Controller_Snow", 45, 70, 16},
    {AnimalPrefab::boar_walk, "BoarController_Walk", 60, 40, -12},
    {AnimalPrefab::rabbit_new, "Rabbit_ControllerNew", -5, 20, 8},
    {AnimalPrefab::wolf_idle, "Wolf_Idle", -12, 55, 0},
    {AnimalPrefab::rabbit_idle, "Rabbit_Idle", 18, 22, 0},
    {AnimalPrefab::boar_idle, "BoarController_Idle", 25, 58, 0},
}};

// The path chasers and the birds: a start, and the height they fly at (0 for those on foot).
struct ChaserSpot {
    ChaserPrefab prefab;
    std::string_view name;
    float x, z;
    float height;  // metres above the ground
};

constexpr std::array<ChaserSpot, 7> chaser_spots{{
    {ChaserPrefab::bear_enemy, "BearEnemy", -40, 110, 0},
    {ChaserPrefab::bear_enemy1, "BearEnemy1", 40, 110, 0},
    {ChaserPrefab::rabbit_path, "Rabbit_Controller", 0, 100, 0},
    {ChaserPrefab::duck_waypoints, "Duck_ControllerNew", -30, 60, 10},
    {ChaserPrefab::eagle_waypoints, "Eagle_controllerNew", 30, 60, 12},
    {ChaserPrefab::duck_path, "Duck_Controller", -15, 90, 9},
    {ChaserPrefab::eagle_path, "Eagle_Controller", 15, 90, 11},
}};

// Callers pass scene coordinates, not offsets from the terrain's corner.
glm::vec3 on_ground(const engine::Terrain& terrain, float x, float z) { return {x, terrain.height(x, z), z}; }

// The path and attack points are given once to the scene, not per chaser; each chaser also gets a
// loop of its own.
void add_chasers(engine::Scene& scene, const engine::Terrain& terrain, engine::SceneObject& player) {
    add_path_points(scene, {on_ground(terrain, -20, 95), on_ground(terrain, 20, 105), on_ground(terrain, 0, 120)});
    add_attack_points(scene, {on_ground(terrain, -20, 60), on_ground(terrain, -10, 35), on_ground(terrain, 0, 15),
                              on_ground(terrain, 0, 5)});
    for (const ChaserSpot& c : chaser_spots) {
        // Added to the start and to each corner, so a bird's height is measured from the ground
        // under that point: "Duck_ControllerNew" has every waypoint 10 m above its own spot,
        // whatever the relief.
        const glm::vec3 up(0, c.height, 0);
        AnimalPlace place{.name = std::string(c.name), .position = on_ground(terrain, c.x, c.z) + up, .player = &player};
        place.waypoints = {place.position, on_ground(terrain, c.x + 12, c.z) + up,
                           on_ground(terrain, c.x + 12, c.z + 12) + up, on_ground(terrain, c.x, c.z + 12) + up};
        add_chaser(scene, c.prefab, place);
    }
}

void add_animals(engine::Scene& scene, const engine::Terrain& terrain, engine::SceneObject& player) {
    for (const Spot& s : spots) {
        AnimalPlace place{.name = std::string(s.name), .position = on_ground(terrain, s.x, s.z), .player = &player};
        // The sign of side turns the square only in x; z always grows. "BoarController_Walk" at
        // (60, 40) with -12 gets (60, 40), (48, 40), (48, 52), (60, 52). With side 0 all four
        // waypoints fall on the start.
        const float across = s.side, ahead = std::abs(s.side);
        place.waypoints = {place.position, on_ground(terrain, s.x + across, s.z),
                           on_ground(terrain, s.x + across, s.z + ahead), on_ground(terrain, s.x, s.z + ahead)};
        // Predators come at the player by two to five points; stags flee away from it.
        for (int i = 1; i <= 5; ++i) {
            const float step = static_cast<float>(i);
            const bool flees = s.prefab == AnimalPrefab::stag || s.prefab == AnimalPrefab::stag_snow;
            // Only the two prefabs tested above run off: "Stag_Controller" from (-45, 40) gets
            // (-55, 60) first and (-95, 140) last. Every other row, stag_walking and
            // stag_headshoot included, has its start scaled towards the origin: "LionController"
            // from (-60, 80) gets (-51, 68) first and (-15, 20) last. This leads to the player
            // only while player_spot is (0, 0).
            place.alarm_points.push_back(flees ? on_ground(terrain, s.x - 10 * step, s.z + 20 * step)
                                               : on_ground(terrain, s.x * (1 - 0.15f * step), s.z * (1 - 0.15f * step)));
        }
        add_animal(scene, s.prefab, place);
    }
}

}  // namespace

void build_wildlife(engine::Scene& scene) {
    engine::SceneObject& sun = scene.create("Directional Light");
    auto& light = sun.add_component<engine::Light>();
    // The light is created first because apply_sky takes a pointer to it.
    art::apply_sky(art::day_sky(), engine::RenderSettings::of(scene.runtime()), &light);

    // The position is the field's corner, so half a side is taken off to centre it on the origin.
    engine::SceneObject& ground = art::build_ground(scene, meadow(), {-field_side / 2, 0, -field_side / 2},
                                                    {field_side, field_side}, field_samples, player_spot);
    // Dereferenced unchecked: build_ground must return an object that has a Terrain.
    const engine::Terrain& terrain = *ground.get_component<engine::Terrain>();

    // player_spot is a 2D point, so its y is the scene's z.
    const glm::vec3 stand = on_ground(terrain, player_spot.x, player_spot.y) + glm::vec3(0, rig_height, 0);
    game::FPSController& look = add_player_rig(scene, stand, {bullet_template(), spent_case_template()});
    add_level_base(scene);
    add_animals(scene, terrain, look.object());
    add_chasers(scene, terrain, look.object());
}

}  // namespace content
