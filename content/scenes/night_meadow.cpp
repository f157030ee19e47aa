#include "content/scenes/hunting_grounds.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "content/art/gui_skin.hpp"
#include "content/prefabs/animals.hpp"
#include "content/prefabs/chasers_and_birds.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/light.hpp"
#include "game/level/level_setup.hpp"
#include "game/wildlife/birds.hpp"

// "Level2": an open meadow at night, hedged round with bushes and lined with trees. The
// player stands on a low rise at its southern end and looks north over the grass, where the
// rabbits feed, and up at the eagles circling above it. Coordinates are metres, world x and
// z, with the player at the origin looking along +z.
namespace content {

namespace {

using art::Scenery;

constexpr glm::vec2 stand{0, 0};  // the one shooting position: the rig stands here

art::GroundRecipe meadow_ground() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::grassland;
    // A seed that puts the stand a metre above the meadow, with the ground rising gently
    // toward the hedges and no swell in between that could hide a rabbit.
    recipe.seed = 400;
    recipe.relief = 9;
    recipe.hill_size = 220;
    recipe.flats = {{stand, 8}};
    return recipe;
}

// The night sky with thinner fog than the preset's, so the tree line at the far end, 185 m
// off, still shows through it; the set-up leaves the fog of this scene alone.
const art::SkyLook& meadow_night() {
    static const art::SkyLook look = [] {
        art::SkyLook l = art::night_sky();
        l.fog_density = 0.005f;
        return l;
    }();
    return look;
}


// A rabbit's patch: a square of `side` metres turned `turn` degrees that it hops round, or
// where it sits and grazes when `side` is 0.
struct Patch {
    std::string_view name;
    glm::vec2 centre;
    float side;
    float turn;  // degrees; also the way it faces at first
};

// On the grass 25 to 65 m off, where the rise gives a clear view down onto them: a rabbit is
// small in the first rifle's scope.
constexpr std::array<Patch, 8> rabbits{{
    {"Rabbit1", {-10, 26}, 7, 20},
    {"Rabbit2", {11, 32}, 7, -35},
    {"Rabbit3", {-3, 42}, 0, 150},
    {"Rabbit4", {-24, 38}, 8, 60},
    {"Rabbit5", {24, 48}, 8, -10},
    {"Rabbit6", {-16, 56}, 0, 220},
    {"Rabbit7", {6, 62}, 8, 5},
    {"Rabbit8", {28, 24}, 6, 80},
}};

// An eagle's circuit: four waypoints round a centre, `radius` metres out and `height` metres
// above the ground there, each a little higher or lower than the last, as a soaring bird goes.
struct Circuit {
    std::string_view name;
    glm::vec2 centre;
    float height;
    float radius;
    float turn;  // degrees: where on the circle the first waypoint lies
};

// Over the meadow, inside its hedges, 35 to 160 m off and no more than about 50 degrees to
// either side of the view, each circuit clear of its neighbours.
constexpr std::array<Circuit, 10> eagles{{
    {"Eagle1", {-40, 85}, 20, 15, 0},
    {"Eagle2", {25, 75}, 24, 16, 40},
    {"Eagle3", {-4, 108}, 30, 16, 80},
    {"Eagle4", {50, 112}, 26, 14, 120},
    {"Eagle5", {-50, 120}, 22, 14, 160},
    {"Eagle6", {0, 45}, 15, 10, 200},
    {"Eagle7", {50, 42}, 18, 11, 240},
    {"Eagle8", {-30, 140}, 34, 18, 280},
    {"Eagle9", {28, 138}, 30, 18, 320},
    {"Eagle10", {-48, 50}, 16, 9, 20},
}};

// Metres per second: a soaring eagle, faster than the birds' default.
constexpr float eagle_speed = 6;
// Metres each waypoint of a circuit rises or falls against the last.
constexpr float eagle_swell = 3;

engine::SceneObject& place_rabbit(const LevelSite& site, const Patch& patch) {
    AnimalPlace place{.name = std::string(patch.name),
                      .position = site.on_ground(patch.centre.x, patch.centre.y),
                      .yaw = patch.turn,
                      .player = site.player};
    // The corners lie half a diagonal from the centre.
    const float turn = glm::radians(patch.turn), reach = patch.side / std::numbers::sqrt2_v<float>;
    for (std::size_t i = 0; i < place.waypoints.size(); ++i) {
        const float a = turn + glm::radians(45.0f + 90.0f * static_cast<float>(i));
        const glm::vec2 at = patch.centre + reach * glm::vec2(std::sin(a), std::cos(a));
        place.waypoints[i] = site.on_ground(at.x, at.y);
    }
    const AnimalPrefab prefab = patch.side > 0 ? AnimalPrefab::rabbit_new : AnimalPrefab::rabbit_idle;
    return *add_animal(*site.scene, prefab, place).animal;
}

engine::SceneObject& place_eagle(const LevelSite& site, const Circuit& circuit) {
    AnimalPlace place{.name = std::string(circuit.name)};
    const float ground = site.on_ground(circuit.centre.x, circuit.centre.y).y;
    for (std::size_t i = 0; i < place.waypoints.size(); ++i) {
        const float a = glm::radians(circuit.turn + 90.0f * static_cast<float>(i));
        const glm::vec2 at = circuit.centre + circuit.radius * glm::vec2(std::sin(a), std::cos(a));
        const float swell = i % 2 == 0 ? eagle_swell : -eagle_swell;
        place.waypoints[i] = {at.x, ground + circuit.height + swell, at.y};
    }
    // It starts on its first waypoint, facing along the circuit to the second.
    place.position = place.waypoints[0];
    const glm::vec3 ahead = place.waypoints[1] - place.waypoints[0];
    place.yaw = glm::degrees(std::atan2(ahead.x, ahead.z));
    engine::SceneObject& eagle = *add_chaser(*site.scene, ChaserPrefab::eagle_waypoints, place).animal;
    if (auto* bird = eagle.get_component<game::Eagle_controllerNew>()) bird->moveSpeed = eagle_speed;
    return eagle;
}

// A row of scenery from `from` to `to`: evenly spaced, each piece pushed up to `jitter`
// metres to either side of the line and along it, turned and sized at random.
struct Row {
    Scenery kind;
    glm::vec2 from, to;
    int count;
    float jitter;
    unsigned seed;
    float min_scale = 0.9f, max_scale = 1.4f;
};

void plant_row(const LevelSite& site, const Row& row) {
    engine::Random random(row.seed);
    const glm::vec2 along = row.to - row.from;
    const glm::vec2 across = glm::normalize(glm::vec2(along.y, -along.x));
    const float step = 1.0f / static_cast<float>(row.count);
    for (int i = 0; i < row.count; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) * step;
        const glm::vec2 at = row.from + along * t + across * random.range(-row.jitter, row.jitter) +
                             glm::normalize(along) * random.range(-row.jitter, row.jitter);
        art::place_scenery(*site.scene, row.kind, random.range(0, art::scenery_variants),
                           site.on_ground(at.x, at.y), random.range(0.0f, 360.0f),
                           random.range(row.min_scale, row.max_scale));
    }
}

// Hedges of bushes close the meadow on three sides, with trees grown up in them; tree lines
// stand behind the hedges and at the player's back.
constexpr std::array<Row, 15> rows{{
    // The far hedge, with a gap where a track runs through, and two tree lines behind it.
    {Scenery::bush, {-66, 166}, {-10, 172}, 20, 1.5f, 201, 1.0f, 1.7f},
    {Scenery::bush, {12, 172}, {70, 162}, 20, 1.5f, 202, 1.0f, 1.7f},
    {Scenery::broadleaf, {-120, 186}, {120, 180}, 20, 9, 203, 1.1f, 1.9f},
    {Scenery::conifer, {-150, 206}, {150, 200}, 14, 10, 204, 1.4f, 2.1f},
    // The left hedge with a few oaks in it, a tree line behind and conifers further out.
    {Scenery::bush, {-62, 6}, {-68, 164}, 32, 1.5f, 205, 1.0f, 1.6f},
    {Scenery::broadleaf, {-64, 24}, {-68, 150}, 4, 4, 206, 1.2f, 1.7f},
    {Scenery::broadleaf, {-80, -10}, {-86, 176}, 12, 6, 207, 1.2f, 1.8f},
    {Scenery::conifer, {-104, -20}, {-114, 186}, 14, 8, 208, 1.3f, 2.0f},
    // The right hedge, a few conifers in it, and the tree lines behind it.
    {Scenery::bush, {68, 0}, {74, 160}, 32, 1.5f, 209, 1.0f, 1.6f},
    {Scenery::conifer, {70, 16}, {75, 140}, 4, 3, 210, 1.1f, 1.6f},
    {Scenery::conifer, {86, -14}, {92, 176}, 13, 6, 211, 1.3f, 1.9f},
    {Scenery::broadleaf, {110, -20}, {120, 180}, 10, 8, 212, 1.2f, 1.8f},
    // At the player's back.
    {Scenery::bush, {-50, -14}, {50, -17}, 18, 2, 213, 0.9f, 1.5f},
    {Scenery::broadleaf, {-64, -26}, {62, -30}, 10, 5, 214, 1.2f, 1.7f},
    // A short hedge running into the meadow on the left, under the eagles' circuits.
    {Scenery::bush, {-62, 96}, {-40, 124}, 10, 1.2f, 215, 0.9f, 1.4f},
}};

// Old broadleaf trees standing alone in the grass, off the lines of sight.
struct LoneTree {
    glm::vec2 at;
    int variant;
    float yaw, scale;
};
constexpr std::array<LoneTree, 2> lone_trees{{{{60, 70}, 1, 30, 1.6f}, {{-50, 18}, 3, 200, 1.4f}}};

// Stones in the grass, away from the stand and the rabbits' patches.
constexpr Scatter stones{.kind = Scenery::rock, .count = 24, .centre = {0, 80}, .inner = 0, .outer = 150,
                         .seed = 219, .min_scale = 0.5f, .max_scale = 1.3f, .keep_clear = 20};

void plant_meadow(const LevelSite& site) {
    for (const Row& row : rows) plant_row(site, row);
    for (const LoneTree& tree : lone_trees)
        art::place_scenery(*site.scene, Scenery::broadleaf, tree.variant, site.on_ground(tree.at.x, tree.at.y),
                           tree.yaw, tree.scale);
    scatter_scenery(site, stones,
                    {stand, rabbits[0].centre, rabbits[1].centre, rabbits[2].centre, rabbits[3].centre,
                     rabbits[4].centre, rabbits[5].centre, rabbits[6].centre, rabbits[7].centre});
}

}  // namespace

void build_night_meadow(engine::Scene& scene) {
    const LevelSite site = build_level_site(scene, {.ground = meadow_ground(),
                                                    .side = 520,
                                                    .samples = 129,
                                                    .player_spot = stand,
                                                    .detail_radius = 70,
                                                    .sky = &meadow_night()});
    site.sun->name = "mainlight";
    add_moonlight(scene, glm::vec3(0.4f, -0.5f, 0.75f), 0.9f);
    plant_meadow(site);

    auto& setup = scene.create("Level_2_Controller").add_component<game::Level_2_Controller>();
    setup.skyboxnight = art::make_sky_material(art::night_sky());
    for (const auto& rabbit : rabbits) place_rabbit(site, rabbit);
    for (const Circuit& eagle : eagles) place_eagle(site, eagle);
    setup.bind_named_objects(scene);
    bind_night_vision(setup, site);
}

}  // namespace content
