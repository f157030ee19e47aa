#include "content/scenes/hunting_grounds.hpp"

#include <array>
#include <string>
#include <string_view>

#include "content/prefabs/animals.hpp"
#include "content/scenes/dark_wood.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/scene.hpp"
#include "game/level/level_setup.hpp"

// "Level5": a broad grass valley with no stream, running north to south between
// wooded slopes. The stags graze its middle, watched from the western slope or
// from the valley's southern end; the rabbits keep to a meadow further north,
// watched from its two sides. The floor is levelled where the animals walk, and
// the woods keep to the slopes behind and beside the stands.
namespace content {

namespace {

using art::Scenery;
using engine::SceneObject;
using game::StagInstantiate;

constexpr float site_side = 800;  // metres: the ground ends far out in the haze
constexpr int site_samples = 161;  // a height every 5 m
// The middle of the hunting grounds: every stand and every walker is within the
// full-detail radius of it, so they stand on the ground the mesh shows.
constexpr glm::vec2 valley_middle{60, 55};
constexpr float detail_radius = 130;

constexpr std::array<Stand, 4> stands{{
    {"campoint1", {-10, 50}, 95},         // the western slope, across the stags' floor
    {"campoint2", {60, -30}, 5},          // the valley's southern end, along the floor
    {"Rabbitcampoint", {55, 125}, 130},   // the north-western bank of the rabbits' meadow
    {"Rabbitcampoint2", {125, 85}, -75},  // the eastern bank of the meadow
}};

// The valley floor, levelled: the stags' grazing (middle), the rabbits' meadow (north) and
// the hollow of the western branch (south-west).
constexpr std::array<art::FlatSpot, 3> floor{{{{55, 40}, 35}, {{85, 95}, 25}, {{-45, -30}, 25}}};

art::GroundRecipe valley_ground() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::grassland;
    recipe.seed = 7;
    recipe.relief = 70;
    recipe.hill_size = 260;
    recipe.flats.assign(floor.begin(), floor.end());
    for (const Stand& s : stands) recipe.flats.push_back({s.at, 5});
    return recipe;
}

// The daylight of the valley: a high summer sun from the south-east, a little haze.
const art::SkyLook& valley_sky() {
    static const art::SkyLook look = [] {
        art::SkyLook l = art::day_sky();
        l.sun_direction = glm::normalize(glm::vec3(-0.45f, -0.75f, 0.5f));
        l.fog_density = 0.0032f;
        return l;
    }();
    return look;
}

// ---- the animals

// A walker's patrol: a square loop of four waypoints `radius` metres about `centre`, the
// first at `phase` degrees (0 along +z). A stag that takes fright runs `flee` degrees away
// through its three run points.
struct Walk {
    AnimalPrefab prefab;
    std::string_view name;
    glm::vec2 centre;
    float radius;
    float phase;
    float flee = 0;
};

// Grazing the middle of the floor, in the open between the two stag stands. Stag9 belongs
// to no level's herd: it wanders the north end when the scene runs unplaced.
constexpr std::array<Walk, 10> stags{{
    {AnimalPrefab::stag, "Stag1", {35, 60}, 6, 0, 60},
    {AnimalPrefab::stag_walking, "Stag2", {30, 35}, 6, 90},
    {AnimalPrefab::stag_walking, "Stag3", {60, 20}, 7, 180},
    {AnimalPrefab::stag, "Stag4", {75, 50}, 6, 270, 30},
    {AnimalPrefab::stag_headshoot, "Stag5", {50, 75}, 6, 45},
    {AnimalPrefab::stag, "Stag6", {85, 25}, 6, 135, 90},
    {AnimalPrefab::stag_walking, "Stag7", {40, 5}, 6, 225},
    {AnimalPrefab::stag, "Stag8", {15, 15}, 5, 315, 120},
    {AnimalPrefab::stag_walking, "Stag9", {85, 140}, 7, 0},
    {AnimalPrefab::stag_walking, "Stag10", {20, 95}, 6, 180},
}};

// The rabbits' meadow: Rabbit0 to Rabbit4 between the two rabbit stands, the rest about
// the eastern one.
constexpr std::array<Walk, 11> rabbits{{
    {AnimalPrefab::rabbit_new, "Rabbit0", {85, 100}, 4, 0},
    {AnimalPrefab::rabbit_idle, "Rabbit1", {78, 92}, 0, 0},
    {AnimalPrefab::rabbit_new, "Rabbit2", {95, 110}, 3, 90},
    {AnimalPrefab::rabbit_new, "Rabbit3", {88, 85}, 3, 180},
    {AnimalPrefab::rabbit_idle, "Rabbit4", {98, 98}, 0, 0},
    {AnimalPrefab::rabbit_new, "Rabbit5", {105, 62}, 3, 270},
    {AnimalPrefab::rabbit_idle, "Rabbit6", {102, 115}, 0, 0},
    {AnimalPrefab::rabbit_new, "Rabbit7", {118, 118}, 3, 45},
    {AnimalPrefab::rabbit_new, "Rabbit8", {95, 68}, 3, 135},
    {AnimalPrefab::rabbit_idle, "Rabbit9", {110, 125}, 0, 0},
    {AnimalPrefab::rabbit_new, "Rabbit10", {112, 55}, 3, 225},
}};

// Metres between two run points of a fleeing stag: it stops some 36 m from its grazing.
constexpr float flight_leg = 12;

// A walker on its loop; a stag that takes fright runs off through its three run points.
SceneObject& add_walker(const LevelSite& site, const Walk& w) {
    const auto corners = loop_corners(w.centre, w.radius, w.phase);
    AnimalPlace place{.name = std::string(w.name),
                      .position = site.on_ground(corners[3].x, corners[3].y),
                      .yaw = heading(corners[3], corners[0]),
                      .player = site.player};
    for (std::size_t i = 0; i < corners.size(); ++i) place.waypoints[i] = site.on_ground(corners[i].x, corners[i].y);
    for (int leg = 1; leg <= 3; ++leg) {
        const glm::vec2 p = towards(w.centre, w.flee, flight_leg * static_cast<float>(leg));
        place.alarm_points.push_back(site.on_ground(p.x, p.y));
    }
    return *add_animal(*site.scene, w.prefab, place).animal;
}

// ---- the scenery

constexpr std::array<Grove, 22> groves{{
    // The western slope: a dark wood behind the stags' stand, and up the slope north of it
    // the woods the other stands look across to.
    {Scenery::conifer, {-95, 70}, 32, 16},
    {Scenery::conifer, {-85, -25}, 28, 12},
    {Scenery::conifer, {-55, 145}, 26, 16},
    {Scenery::broadleaf, {-45, 100}, 18, 8},
    {Scenery::bush, {-40, 30}, 25, 10},
    // The eastern slope about and behind the meadow's eastern stand.
    {Scenery::broadleaf, {185, 45}, 26, 10},
    {Scenery::conifer, {165, 120}, 22, 14},
    {Scenery::broadleaf, {150, 60}, 16, 6},
    {Scenery::conifer, {230, 90}, 32, 14},
    {Scenery::conifer, {180, -15}, 24, 13},
    {Scenery::bush, {160, 95}, 20, 8},
    // The head of the valley north of the meadow.
    {Scenery::conifer, {80, 215}, 32, 15},
    {Scenery::conifer, {-5, 185}, 28, 12},
    {Scenery::broadleaf, {150, 185}, 24, 7},
    // The southern end, behind the second stag stand.
    {Scenery::broadleaf, {10, -85}, 24, 8},
    {Scenery::conifer, {115, -85}, 28, 12},
    {Scenery::bush, {75, -55}, 20, 8},
    // Stones and bushes at the floor's edges.
    {Scenery::rock, {-5, 70}, 20, 6},
    {Scenery::rock, {85, -5}, 20, 6},
    {Scenery::rock, {40, 150}, 20, 5},
    {Scenery::bush, {-45, -30}, 25, 10},
    {Scenery::bush, {140, 30}, 15, 5},
}};

// Far woods all round, on the hills beyond the valley.
constexpr std::array<Scatter, 2> far_woods{{
    {.kind = Scenery::conifer, .count = 60, .centre = {50, 50}, .inner = 260, .outer = 390, .seed = 51,
     .min_scale = 1.1f, .max_scale = 1.8f},
    {.kind = Scenery::broadleaf, .count = 20, .centre = {50, 50}, .inner = 240, .outer = 380, .seed = 53,
     .min_scale = 1.1f, .max_scale = 1.6f},
}};

void add_scenery(const LevelSite& site) {
    plant_groves(site, groves, 11, {stands[0].at, stands[1].at, stands[2].at, stands[3].at}, add_group(*site.scene, "Groves"));
    SceneObject& far = add_group(*site.scene, "FarWoods");
    for (const Scatter& s : far_woods) scatter_scenery(site, s, {}, &far);
}

}  // namespace

void build_valley(engine::Scene& scene) {
    const LevelSite site = build_level_site(scene, {.ground = valley_ground(),
                                                    .side = site_side,
                                                    .samples = site_samples,
                                                    .player_spot = valley_middle,
                                                    .detail_radius = detail_radius,
                                                    .sky = &valley_sky()});
    site.player->name = "player";
    auto& setup = scene.create("StagInstantiate").add_component<StagInstantiate>();

    add_stands(site, stands);

    for (const Walk& w : stags) add_walker(site, w);
    for (const Walk& w : rabbits) add_walker(site, w);
    add_scenery(site);
    add_dark_wood(site, stands[0], 61);  // the stags' stand on the western slope

    setup.bind_named_objects(scene);
}

}  // namespace content
