#include <array>

#include "content/scenes/campaign_kit.hpp"
#include "content/scenes/hunting_grounds.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/scene.hpp"
#include "game/level/campaign_setup.hpp"

// "Level9": a high pass after snowfall, its flat white floor running north between slopes of
// snow-laden conifers and boulders. Three stands stand together at the floor's southern end:
// stags graze up the floor to the north, bears roam the eastern slope and lions the western
// one, and both come down at the hunter once he shoots. The clear cold air after the snow keeps
// them in sight some 100 metres out. Coordinates are metres, world x and z, with the stags'
// stand at the origin looking along +z.
namespace content {

namespace {

using art::Scenery;

constexpr std::array<Stand, 3> stands{{
    {"stagcampoint", {0, 0}, 0},    // up the pass floor
    {"bearcampoint", {8, 28}, 90},  // the eastern slope
    {"lioncampoint", {-8, 28}, -90},  // the western slope
}};
constexpr glm::vec2 stag_stand = stands[0].at, bear_stand = stands[1].at, lion_stand = stands[2].at;

// The pass floor, levelled in three lengths, then the stands.
constexpr std::array<art::FlatSpot, 3> pass_floor{{{{0, 20}, 30}, {{0, 70}, 30}, {{0, 120}, 28}}};

art::GroundRecipe pass_ground() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::snow;
    // This seed keeps every animal of every level in sight of its stand: no rise between them.
    recipe.seed = 7;
    recipe.relief = 16;
    recipe.hill_size = 190;
    recipe.flats.assign(pass_floor.begin(), pass_floor.end());
    for (const Stand& s : stands) recipe.flats.push_back({s.at, 5});
    return recipe;
}

// A clear day after snowfall: the snow sky's light with a bluer zenith and thinner haze.
const art::SkyLook& pass_sky() {
    static const art::SkyLook look = [] {
        art::SkyLook l = art::snow_sky();
        l.top = {0.45f, 0.58f, 0.78f};
        l.sun_intensity = 0.9f;
        l.fog_density = 0.0065f;
        return l;
    }();
    return look;
}

// ---- the animals

// Stags up the floor, 55 to 100 metres out. The snow stag runs only from a shot fired within
// 25 metres of it, so these graze on.
constexpr std::array<Patrol, 6> stags{{
    {"stag1", AnimalPrefab::stag_snow, {-10, 55}, 6, 20},
    {"stag2", AnimalPrefab::stag_snow, {12, 62}, 6, 160},
    {"stag3", AnimalPrefab::stag_snow, {-22, 72}, 7, 250},
    {"stag4", AnimalPrefab::stag_snow, {18, 82}, 7, 80},
    {"stag5", AnimalPrefab::stag_snow, {0, 90}, 8, 300},
    {"stag6", AnimalPrefab::stag_snow, {-12, 100}, 7, 200},
}};

// Bears on the eastern slope, 45 to 80 metres out: those within 50 of the hunter when he shoots
// charge him; the others wander on until their beats bring them nearer.
constexpr std::array<Patrol, 5> bears{{
    {"bear1", AnimalPrefab::bear_snow, {52, 24}, 5, 0},
    {"bear2", AnimalPrefab::bear_snow, {66, 46}, 6, 100},
    {"bear3", AnimalPrefab::bear_snow, {74, 8}, 6, 200},
    {"bear4", AnimalPrefab::bear_snow, {86, 32}, 7, 300},
    {"bear5", AnimalPrefab::bear_snow, {58, 64}, 6, 45},
}};

// Lions on the western slope, 55 to 85 metres out: at the first shot they all come.
constexpr std::array<Patrol, 5> lions{{
    {"lion1", AnimalPrefab::lion, {-62, 30}, 5, 0},
    {"lion2", AnimalPrefab::lion, {-74, 52}, 6, 120},
    {"lion3", AnimalPrefab::lion, {-72, 6}, 6, 240},
    {"lion4", AnimalPrefab::lion, {-88, 30}, 7, 60},
    {"lion5", AnimalPrefab::lion, {-66, 70}, 6, 180},
}};

// ---- the scenery

// Snowy conifers climb both slopes behind the animals and close the pass beyond the stags;
// a few stand at the hunters' backs.
constexpr std::array<Grove, 14> woods{{
    {Scenery::snowy_conifer, {-40, 150}, 20, 10}, {Scenery::snowy_conifer, {40, 150}, 20, 10},
    {Scenery::snowy_conifer, {0, 175}, 22, 12},   {Scenery::snowy_conifer, {115, 30}, 22, 12},
    {Scenery::snowy_conifer, {110, 85}, 20, 10},  {Scenery::snowy_conifer, {105, -25}, 18, 8},
    {Scenery::snowy_conifer, {-120, 30}, 22, 12}, {Scenery::snowy_conifer, {-112, 88}, 20, 10},
    {Scenery::snowy_conifer, {-105, -25}, 18, 8}, {Scenery::snowy_conifer, {0, -45}, 18, 12},
    {Scenery::snowy_conifer, {-45, -35}, 14, 6},  {Scenery::snowy_conifer, {45, -35}, 14, 6},
    {Scenery::rock, {96, 55}, 10, 7},             {Scenery::rock, {-98, 60}, 10, 7},
}};

void add_scenery(const LevelSite& site) {
    engine::SceneObject& woods_group = add_group(*site.scene, "Woods");
    const std::initializer_list<glm::vec2> clear{stag_stand, bear_stand, lion_stand};
    plant_groves(site, woods, 700, clear, woods_group);
    // The mountains' forest further out, pale in the haze.
    const glm::vec2 middle{0, 50};
    scatter_scenery(site, {.kind = Scenery::snowy_conifer, .count = 110, .centre = middle, .inner = 150,
                           .outer = 290, .seed = 41, .min_scale = 1.0f, .max_scale = 1.7f});
    // Boulders on the floor and the slopes, kept off the stands.
    scatter_scenery(site, {.kind = Scenery::rock, .count = 40, .centre = middle, .inner = 20, .outer = 160,
                           .seed = 42, .min_scale = 0.7f, .max_scale = 2.0f, .keep_clear = 18},
                    clear);
}

}  // namespace

void build_snowy_pass(engine::Scene& scene) {
    const LevelSite site = build_level_site(scene, {.ground = pass_ground(), .side = 640, .samples = 129,
                                                    .player_spot = {0, 30}, .detail_radius = 110,
                                                    .sky = &pass_sky()});
    add_stands(site, stands);
    add_scenery(site);
    for (const Patrol& stag : stags) add_patrol(site, stag, stag_stand);
    for (const Patrol& bear : bears) add_patrol(site, bear, bear_stand);
    for (const Patrol& lion : lions) add_patrol(site, lion, lion_stand);
    add_campaign_setup(site).bind_named_objects(scene);
}

}  // namespace content
