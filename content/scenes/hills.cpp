#include "content/scenes/hunting_grounds.hpp"

#include <array>
#include <string>
#include <string_view>

#include "content/prefabs/animals.hpp"
#include "content/prefabs/chasers_and_birds.hpp"
#include "content/scenes/dark_wood.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/scene.hpp"
#include "game/level/level_setup.hpp"

// "Level4": a summit plateau in strong hills. North of it the ground falls into a
// grassy bowl where the wolves roam; west of it lies a hollow where the boars root;
// east, over the lower rolling ground, the eagles circle. Each group has its own
// stand on the high ground, and the groves keep off the lines the rifle looks along.
namespace content {

namespace {

using art::Scenery;
using engine::SceneObject;
using game::WolfInstantiate;

constexpr float site_side = 800;  // metres: the ground ends far out in the haze
constexpr int site_samples = 161;  // a height every 5 m
// The middle of the hunting grounds: every stand and every walker is within the
// full-detail radius of it, so they stand on the ground the mesh shows.
constexpr glm::vec2 grounds_middle{-5, 45};
constexpr float detail_radius = 195;
constexpr glm::vec2 summit{40, 15};

constexpr std::array<Stand, 4> stands{{
    {"wolfcampoint", {15, 112}, 5},      // the bowl's south rim, looking down into it
    {"BoarCamPoint1", {-55, -25}, -110}, // the plateau's western edge, over the hollow
    {"eagle1campoint", summit, 75},      // the summit, looking east over the low ground
    {"eagle1campoint2", {115, -70}, 20}, // a knoll south-east, looking north-east
}};

art::GroundRecipe hill_ground() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::grassland;
    recipe.seed = 3;
    recipe.relief = 85;
    recipe.hill_size = 220;
    for (const Stand& s : stands) recipe.flats.push_back({s.at, 5});
    return recipe;
}

// The daylight of the hills: the sun lower and from the south-west, so the slopes
// shade and the relief reads.
const art::SkyLook& hill_sky() {
    static const art::SkyLook look = [] {
        art::SkyLook l = art::day_sky();
        l.sun_direction = glm::normalize(glm::vec3(0.55f, -0.5f, 0.65f));
        l.fog_density = 0.0028f;
        return l;
    }();
    return look;
}

// ---- the animals

// A walker's patrol: a square loop of four waypoints `radius` metres about `centre`,
// the first at `phase` degrees (0 along +z).
struct Walk {
    AnimalPrefab prefab;
    std::string_view name;
    glm::vec2 centre;
    float radius;
    float phase;
};

constexpr std::array<Walk, 3> wolves{{
    {AnimalPrefab::wolf, "wolf1", {-10, 165}, 7, 30},
    {AnimalPrefab::wolf_new, "wolf2", {40, 160}, 7, 200},
    {AnimalPrefab::wolf, "wolf3", {60, 195}, 8, 120},
}};

// The boars root in a hollow west of the plateau, below their stand; the standing ones
// keep to one spot.
constexpr std::array<Walk, 8> boars{{
    {AnimalPrefab::boar_walk, "boar1", {-110, -30}, 6, 0},
    {AnimalPrefab::boar_idle, "boar2", {-105, -55}, 0, 0},
    {AnimalPrefab::boar_walk, "boar3", {-135, -15}, 6, 90},
    {AnimalPrefab::boar_walk, "boar4", {-125, -70}, 6, 180},
    {AnimalPrefab::boar_idle, "boar5", {-150, -45}, 0, 0},
    {AnimalPrefab::boar_walk, "boar6", {-100, -85}, 5, 270},
    {AnimalPrefab::boar_walk, "boar7", {-130, -100}, 5, 45},
    {AnimalPrefab::boar_idle, "boar8", {-115, 0}, 0, 0},
}};

// An eagle circles `radius` metres about `centre`, `altitude` metres above the summit's
// stand, through four waypoints; `phase` degrees puts the first of them.
struct Flight {
    std::string_view name;
    glm::vec2 centre;
    float radius;
    float altitude;
    float phase;
};

// Over the low ground east of the summit and north of the knoll, in sight of both.
constexpr std::array<Flight, 12> eagles{{
    {"eagle1", {120, 10}, 16, 22, 0},
    {"eagle2", {140, -15}, 18, 28, 90},
    {"eagle3", {100, 35}, 14, 18, 180},
    {"eagle4", {130, 45}, 18, 32, 45},
    {"eagle5", {165, 10}, 16, 26, 135},
    {"eagle6", {150, 50}, 16, 20, 270},
    {"eagle7", {105, -20}, 14, 35, 315},
    {"eagle8", {170, -25}, 16, 30, 60},
    {"eagle9", {80, 45}, 14, 25, 225},
    {"eagle10", {115, 60}, 16, 38, 10},
    {"eagle11", {155, -45}, 14, 22, 160},
    {"eagle12", {115, 15}, 22, 42, 300},
}};

// A walker on its loop. A wolf that charges comes up the slope straight at the stand
// it is hunted from, its five attack points spread along the way.
SceneObject& add_walker(const LevelSite& site, const Walk& w, glm::vec2 stand) {
    const auto corners = loop_corners(w.centre, w.radius, w.phase);
    AnimalPlace place{.name = std::string(w.name),
                      .position = site.on_ground(corners[3].x, corners[3].y),
                      .yaw = heading(corners[3], corners[0]),
                      .player = site.player};
    for (std::size_t i = 0; i < corners.size(); ++i) place.waypoints[i] = site.on_ground(corners[i].x, corners[i].y);
    for (const float f : {0.2f, 0.4f, 0.6f, 0.75f, 0.9f}) {
        const glm::vec2 p = glm::mix(w.centre, stand, f);
        place.alarm_points.push_back(site.on_ground(p.x, p.y));
    }
    return *add_animal(*site.scene, w.prefab, place).animal;
}

SceneObject& add_eagle(const LevelSite& site, const Flight& f) {
    const float height = site.on_ground(summit.x, summit.y).y + f.altitude;
    const auto corners = loop_corners(f.centre, f.radius, f.phase);
    AnimalPlace place{.name = std::string(f.name),
                      .position = {corners[3].x, height, corners[3].y},
                      .yaw = heading(corners[3], corners[0])};
    for (std::size_t i = 0; i < corners.size(); ++i) place.waypoints[i] = {corners[i].x, height, corners[i].y};
    return *add_chaser(*site.scene, ChaserPrefab::eagle_waypoints, place).animal;
}

// ---- the scenery

constexpr std::array<Grove, 20> groves{{
    // The bowl: a broadleaf wood in its hidden western pocket, conifers on its far rim.
    {Scenery::broadleaf, {-55, 150}, 24, 12},
    {Scenery::conifer, {-40, 235}, 30, 16},
    {Scenery::conifer, {45, 250}, 35, 20},
    {Scenery::broadleaf, {125, 175}, 22, 9},
    {Scenery::bush, {40, 225}, 30, 12},
    {Scenery::rock, {20, 165}, 40, 10},
    // The hollow: woods on its far rims, bushes along its floor.
    {Scenery::conifer, {-205, -40}, 30, 18},
    {Scenery::broadleaf, {-135, -150}, 26, 10},
    {Scenery::conifer, {-160, 55}, 26, 12},
    {Scenery::bush, {-170, -80}, 25, 10},
    {Scenery::rock, {-75, -35}, 15, 6},
    // The summit and the knoll: a few trees and stones about the stands.
    {Scenery::broadleaf, {0, 25}, 19, 5},
    {Scenery::conifer, {60, -45}, 19, 7},
    {Scenery::rock, {35, 20}, 30, 8},
    {Scenery::bush, {-80, 60}, 40, 12},
    {Scenery::broadleaf, {150, -120}, 26, 8},
    // The low ground east, under the eagles: scattered trees and a wood beyond.
    {Scenery::broadleaf, {170, 30}, 61, 10},
    {Scenery::conifer, {270, 40}, 39, 22},
    {Scenery::bush, {150, 40}, 70, 16},
    {Scenery::rock, {130, -20}, 60, 10},
}};

// Far woods all round, the hills beyond the hunting grounds.
constexpr std::array<Scatter, 2> far_woods{{
    {.kind = Scenery::conifer, .count = 60, .centre = {0, 0}, .inner = 270, .outer = 390, .seed = 41,
     .min_scale = 1.1f, .max_scale = 1.8f},
    {.kind = Scenery::broadleaf, .count = 20, .centre = {0, 0}, .inner = 250, .outer = 380, .seed = 43,
     .min_scale = 1.1f, .max_scale = 1.6f},
}};

void add_scenery(const LevelSite& site) {
    plant_groves(site, groves, 7, {stands[0].at, stands[1].at, stands[2].at, stands[3].at}, add_group(*site.scene, "Groves"));
    SceneObject& far = add_group(*site.scene, "FarWoods");
    for (const Scatter& s : far_woods) scatter_scenery(site, s, {}, &far);
}

}  // namespace

void build_hills(engine::Scene& scene) {
    const LevelSite site = build_level_site(scene, {.ground = hill_ground(),
                                                    .side = site_side,
                                                    .samples = site_samples,
                                                    .player_spot = grounds_middle,
                                                    .detail_radius = detail_radius,
                                                    .sky = &hill_sky()});
    site.player->name = "player";
    auto& setup = scene.create("WolfInstantiate").add_component<WolfInstantiate>();

    add_stands(site, stands);

    for (const Walk& w : wolves) add_walker(site, w, stands[0].at);
    for (const Walk& b : boars) add_walker(site, b, stands[1].at);
    for (const Flight& f : eagles) add_eagle(site, f);
    add_scenery(site);
    add_dark_wood(site, stands[1], 71);  // the boars' stand on the plateau's western edge

    setup.bind_named_objects(scene);
}

}  // namespace content
