#include <array>
#include <string_view>

#include "content/scenes/campaign_kit.hpp"
#include "content/scenes/hunting_grounds.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/scene.hpp"
#include "game/level/campaign_setup.hpp"

// "Level8": an open plain of sun-dried grass under a hot, hazy sky, with flat-topped thorn trees
// standing alone or in twos and threes and rock outcrops rising from the grass. The player hunts
// from four stands a short walk apart in the middle: stags graze to the north and, a second herd,
// to the west; lions lie up by the outcrops to the east; rabbits feed in the grass to the south.
// Coordinates are metres, world x and z, with the first stand at the origin looking along +z.
namespace content {

namespace {

using art::Scenery;

constexpr std::array<Stand, 4> stands{{
    {"stagcampoint", {0, 0}, 0},        // the northern herd
    {"stagcampoint2", {-30, 15}, -90},  // the western herd
    {"lioncampoint", {30, 10}, 90},     // the lions' outcrops
    {"rabbitcampoint", {5, -25}, 180},  // the rabbits' grass
}};
constexpr glm::vec2 middle{0, 0};

art::GroundRecipe plain_ground() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::savanna;
    recipe.seed = 41;
    recipe.relief = 9;
    recipe.hill_size = 240;
    for (const Stand& s : stands) recipe.flats.push_back({s.at, 5});
    return recipe;
}

// A dry-season day: a high sun, a pale warm horizon and a little dust haze.
const art::SkyLook& plain_sky() {
    static const art::SkyLook look = [] {
        art::SkyLook l = art::day_sky();
        l.top = {0.33f, 0.53f, 0.82f};
        l.horizon = {0.86f, 0.8f, 0.66f};
        l.fog_color = {0.84f, 0.78f, 0.64f};
        l.sun_color = {1.0f, 0.94f, 0.82f};
        l.sun_direction = glm::normalize(glm::vec3(0.3f, -0.8f, 0.45f));
        l.fog_density = 0.0028f;
        return l;
    }();
    return look;
}

// ---- the animals

constexpr glm::vec2 stag_stand = stands[0].at, west_stand = stands[1].at, lion_stand = stands[2].at,
                    rabbit_stand = stands[3].at;

// The northern herd 55 to 95 metres out, which runs from a shot, and the western one 60 to 90
// out, which walks on whatever happens; the first stags of each graze nearest.
constexpr std::array<Patrol, 5> north_herd{{
    {"stag1", AnimalPrefab::stag, {-12, 58}, 6, 30},
    {"stag2", AnimalPrefab::stag, {14, 64}, 6, 200},
    {"stag3", AnimalPrefab::stag, {-26, 76}, 7, 110},
    {"stag4", AnimalPrefab::stag, {22, 84}, 7, 290},
    {"stag5", AnimalPrefab::stag, {2, 92}, 8, 60},
}};
constexpr std::array<Patrol, 3> west_herd{{
    {"stag6", AnimalPrefab::stag_walking, {-92, 8}, 7, 0},
    {"stag7", AnimalPrefab::stag_walking, {-104, 32}, 7, 140},
    {"stag8", AnimalPrefab::stag_walking, {-118, 0}, 8, 250},
}};

// Lions by the eastern outcrops, 75 to 95 metres from their stand: at the first shot they come.
constexpr std::array<Patrol, 3> lions{{
    {"lion1", AnimalPrefab::lion, {105, 14}, 6, 0},
    {"lion2", AnimalPrefab::lion, {118, 36}, 7, 120},
    {"lion3", AnimalPrefab::lion, {115, -16}, 6, 240},
}};

// Rabbits in the grass 30 to 45 metres south of their stand: one hops about, one sits.
constexpr std::array<Patrol, 2> rabbits{{
    {"rabbit1", AnimalPrefab::rabbit_new, {10, -58}, 4, 45},
    {"rabbit2", AnimalPrefab::rabbit_idle, {-8, -68}, 0, 160},
}};

// ---- the scenery

// Thorn trees standing alone or in small clumps over the whole plain, none in the lines of fire.
constexpr std::array<Grove, 16> thorn_trees{{
    {Scenery::acacia, {-45, 110}, 10, 2}, {Scenery::acacia, {40, 120}, 8, 2},  {Scenery::acacia, {70, 75}, 6, 1},
    {Scenery::acacia, {-70, 70}, 8, 2},   {Scenery::acacia, {-150, 45}, 12, 3}, {Scenery::acacia, {-140, -40}, 10, 2},
    {Scenery::acacia, {-70, -45}, 6, 1},  {Scenery::acacia, {140, 70}, 12, 3},  {Scenery::acacia, {160, -40}, 10, 2},
    {Scenery::acacia, {75, -60}, 8, 2},   {Scenery::acacia, {40, -110}, 12, 3}, {Scenery::acacia, {-40, -115}, 10, 2},
    {Scenery::bush, {-55, -70}, 14, 5},   {Scenery::bush, {60, -85}, 16, 6},   {Scenery::bush, {-120, 70}, 18, 6},
    {Scenery::bush, {90, 110}, 16, 5},
}};

// Rock outcrops: the lions' behind their beats, one far off in each quarter.
constexpr std::array<Grove, 6> outcrops{{
    {Scenery::rock, {128, 14}, 9, 9}, {Scenery::rock, {124, -36}, 6, 6}, {Scenery::rock, {-60, 150}, 10, 8},
    {Scenery::rock, {-170, -10}, 9, 7}, {Scenery::rock, {30, -150}, 8, 6}, {Scenery::rock, {170, 120}, 10, 8},
}};

void add_scenery(const LevelSite& site) {
    engine::SceneObject& trees = add_group(*site.scene, "ThornTrees");
    const std::initializer_list<glm::vec2> clear{stag_stand, west_stand, lion_stand, rabbit_stand};
    plant_groves(site, thorn_trees, 500, clear, trees);
    plant_groves(site, outcrops, 600, clear, trees);
    // The plain goes on: thorn trees thinning into the haze all round.
    scatter_scenery(site, {.kind = Scenery::acacia, .count = 70, .centre = middle, .inner = 190, .outer = 330,
                           .seed = 31, .min_scale = 0.8f, .max_scale = 1.3f});
    scatter_scenery(site, {.kind = Scenery::bush, .count = 40, .centre = middle, .inner = 130, .outer = 300,
                           .seed = 32, .min_scale = 0.8f, .max_scale = 1.5f});
    scatter_scenery(site, {.kind = Scenery::rock, .count = 25, .centre = middle, .inner = 20, .outer = 250,
                           .seed = 33, .min_scale = 0.5f, .max_scale = 1.2f, .keep_clear = 14},
                    clear);
}

}  // namespace

void build_plain(engine::Scene& scene) {
    const LevelSite site = build_level_site(scene, {.ground = plain_ground(), .side = 720, .samples = 145,
                                                    .player_spot = middle, .detail_radius = 140,
                                                    .sky = &plain_sky()});
    add_stands(site, stands);
    add_scenery(site);
    for (const Patrol& stag : north_herd) add_patrol(site, stag, stag_stand);
    for (const Patrol& stag : west_herd) add_patrol(site, stag, west_stand);
    for (const Patrol& lion : lions) add_patrol(site, lion, lion_stand);
    for (const Patrol& rabbit : rabbits) add_patrol(site, rabbit, rabbit_stand);
    add_campaign_setup(site).bind_named_objects(scene);
}

}  // namespace content
