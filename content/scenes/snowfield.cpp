#include "content/scenes/hunting_grounds.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/art/gui_skin.hpp"
#include "content/prefabs/animals.hpp"
#include "content/scenes/campaign_kit.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/scene.hpp"
#include "game/level/level_setup.hpp"

// "Level6": a snowfield under an overcast sky, in a wide hollow ringed by
// snow-laden conifers. From one stand the player watches stags on the slope
// to the north; from the other, a few steps east, wolves patrol the flat to
// the east and, once a shot is fired, most of them come for him. The snow's
// thick fog keeps the animals within about 90 metres.
namespace content {

namespace {

using art::Scenery;
using Controller = game::Level_Controller_Snow;

// The two shooting positions: the stags' facing north (+z), the wolves' facing east (+x).
constexpr glm::vec2 stag_stand{0, 0};
constexpr glm::vec2 wolf_stand{35, -15};
constexpr float stag_yaw = 0, wolf_yaw = 90;

art::GroundRecipe snow_ground() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::snow;
    // This seed lifts the stags' slope some 4 metres over 100 and keeps every line of sight
    // from both stands clear of the ground.
    recipe.seed = 28;
    recipe.relief = 20;
    recipe.hill_size = 200;
    recipe.flats = {art::FlatSpot{stag_stand, 6}, art::FlatSpot{wolf_stand, 6}};
    return recipe;
}

// ---- stags

// Where a stag's square beat starts (x, z) and its side, metres; negative sides run west.
struct StagBeat {
    float x, z;
    float side;
};

// Stag1..Stag4, 45 to 90 metres up the slope in front of the stags' stand; no further, or
// the fog would hide them.
constexpr std::array<StagBeat, 4> stag_beats{{
    {-18, 45, 14},  // Stag1
    {20, 52, 14},   // Stag2
    {-38, 62, -14}, // Stag3
    {6, 72, 14},    // Stag4
}};

void add_stags(const LevelSite& site) {
    for (std::size_t i = 0; i < stag_beats.size(); ++i) {
        const StagBeat& s = stag_beats[i];
        AnimalPlace place{.name = "Stag" + std::to_string(i + 1), .player = site.player};
        place.waypoints = {site.on_ground(s.x, s.z), site.on_ground(s.x + s.side, s.z),
                           site.on_ground(s.x + s.side, s.z + std::abs(s.side)),
                           site.on_ground(s.x, s.z + std::abs(s.side))};
        place.position = place.waypoints[0];
        place.yaw = s.side > 0 ? 90.0f : -90.0f;
        // The snow stag flees only from a shot fired within 25 metres of it; should one be, it
        // runs on up the slope, still in view.
        for (int k = 1; k <= 3; ++k) {
            const float step = static_cast<float>(k);
            place.alarm_points.push_back(site.on_ground(s.x - 6 * step, s.z + 10 * step));
        }
        engine::SceneObject* stag = add_animal(*site.scene, AnimalPrefab::stag_snow, place).animal;
        stag->set_active(i < 2);  // a pair grazes when no level is chosen
    }
}

// ---- wolves

// A wolf: its behaviour, where its square patrol starts (x, z) and its side, metres
// (negative: the square runs towards -z), and which side its charge bows out to.
struct WolfBeat {
    AnimalPrefab prefab;
    float x, z;
    float side;
    float bow;  // metres the charge swings aside at its middle; + is to the wolf's left
};

// Wolf1..Wolf6, 35 to 85 metres east of the wolves' stand: grey on white, they fade in the
// fog beyond that. The first four come for the player at the first shot; Wolf5 patrols on
// whatever happens and Wolf6 stands watching in front of a few boulders, so the pack never
// arrives all at once.
constexpr glm::vec2 watcher{70, 2};
constexpr std::array<WolfBeat, 6> wolf_beats{{
    {AnimalPrefab::wolf, 78, -35, 12, 8},            // Wolf1
    {AnimalPrefab::wolf, 88, -8, -12, -6},           // Wolf2
    {AnimalPrefab::wolf, 80, 18, 12, -8},            // Wolf3
    {AnimalPrefab::wolf, 100, -25, 12, 10},          // Wolf4
    {AnimalPrefab::wolf_new, 107, 4, -12, 0},        // Wolf5
    {AnimalPrefab::wolf_idle, watcher.x, watcher.y, 0, 0},  // Wolf6
}};

// The charge: five attack points from the patrol's start towards the wolves' stand, bowed
// aside, the last some 10 metres short of it; from there the wolf runs straight in.
std::vector<glm::vec3> charge(const LevelSite& site, const WolfBeat& w) {
    const glm::vec2 from{w.x, w.z};
    const glm::vec2 along = wolf_stand - from;
    const glm::vec2 left = glm::normalize(glm::vec2(-along.y, along.x));
    const float length = glm::length(along);
    std::vector<glm::vec3> points;
    for (int k = 1; k <= 5; ++k) {
        const float f = static_cast<float>(k) / 5 * (1 - 10 / length);
        const glm::vec2 p = from + along * f + left * (w.bow * std::sin(std::numbers::pi_v<float> * f));
        points.push_back(site.on_ground(p.x, p.y));
    }
    return points;
}

void add_wolves(const LevelSite& site) {
    for (std::size_t i = 0; i < wolf_beats.size(); ++i) {
        const WolfBeat& w = wolf_beats[i];
        AnimalPlace place{.name = "Wolf" + std::to_string(i + 1), .position = site.on_ground(w.x, w.z),
                          .player = site.player};
        place.waypoints = {place.position, site.on_ground(w.x + std::abs(w.side), w.z),
                           site.on_ground(w.x + std::abs(w.side), w.z + w.side), site.on_ground(w.x, w.z + w.side)};
        place.yaw = w.prefab == AnimalPrefab::wolf_idle ? -90.0f : 90.0f;  // the watcher faces the stand
        place.alarm_points = charge(site, w);
        engine::SceneObject* wolf = add_animal(*site.scene, w.prefab, place).animal;
        wolf->set_active(i < 2);  // two roam when no level is chosen
    }
}

// ---- scenery

// A stand of snowy conifers: its middle (x, z), `count` trees within `spread` metres.
struct Stand {
    float x, z, spread;
    int count;
};

// All outside the two fields of view and the wolves' charges: behind the stags up the slope,
// beyond the wolves in the east, on the west flank, between the two views and behind the stands.
constexpr std::array<Stand, 14> conifer_stands{{
    {-50, 130, 18, 9}, {0, 140, 20, 10}, {45, 125, 16, 8},   // north, behind the stags
    {-85, 40, 14, 7},  {-95, 95, 16, 8}, {-70, -10, 12, 6},  // west
    {70, 78, 14, 7},                                         // between the two views
    {175, -20, 18, 9}, {170, 40, 16, 8}, {160, -70, 14, 7},  // east, behind the wolves
    {90, -88, 14, 6},  {-20, -60, 14, 6}, {40, -72, 12, 5},  // south, behind the stands
    {-120, 160, 20, 8},
}};

void add_scenery(const LevelSite& site) {
    unsigned seed = 300;
    for (const Stand& s : conifer_stands)
        scatter_scenery(site, {.kind = Scenery::snowy_conifer, .count = s.count, .centre = {s.x, s.z}, .inner = 0,
                               .outer = s.spread, .seed = seed++, .min_scale = 0.8f, .max_scale = 1.4f});
    // Lone trees past both fields of view (which reach some 95 metres from this middle), then
    // the far forest all round, pale in the fog.
    const glm::vec2 middle{30, 20};
    scatter_scenery(site, {.kind = Scenery::snowy_conifer, .count = 45, .centre = middle, .inner = 120,
                           .outer = 185, .seed = 8, .min_scale = 0.8f, .max_scale = 1.4f});
    scatter_scenery(site, {.kind = Scenery::snowy_conifer, .count = 90, .centre = middle, .inner = 185,
                           .outer = 260, .seed = 9, .min_scale = 1.0f, .max_scale = 1.6f});
    // Boulders breaking the snow, kept off both stands and the watching wolf.
    scatter_scenery(site, {.kind = Scenery::rock, .count = 45, .centre = middle, .inner = 15, .outer = 170,
                           .seed = 18, .min_scale = 0.8f, .max_scale = 2.2f, .keep_clear = 25},
                    {stag_stand, wolf_stand, watcher});
    // The watcher's boulders behind it, and a few stones at either stand's left hand, just out
    // of view until the player turns.
    scatter_scenery(site, {.kind = Scenery::rock, .count = 4, .centre = watcher + glm::vec2(8, 2), .inner = 0,
                           .outer = 4, .seed = 11, .min_scale = 1.0f, .max_scale = 1.8f});
    scatter_scenery(site, {.kind = Scenery::rock, .count = 4, .centre = stag_stand + glm::vec2(-10, 2), .inner = 0,
                           .outer = 3, .seed = 12, .min_scale = 0.6f, .max_scale = 1.2f});
    scatter_scenery(site, {.kind = Scenery::rock, .count = 4, .centre = wolf_stand + glm::vec2(3, 10), .inner = 0,
                           .outer = 3, .seed = 13, .min_scale = 0.7f, .max_scale = 1.3f});
}

}  // namespace

void build_snowfield(engine::Scene& scene) {
    // The rig starts at the wolves' stand, where the scene's own pair of wolves roams; each level
    // moves it to its stand. The ground is detailed over both.
    const LevelSite site = build_level_site(scene, {.ground = snow_ground(), .side = 560, .samples = 129,
                                                    .player_spot = wolf_stand, .detail_radius = 90,
                                                    .sky = &art::snow_sky()});
    site.player->name = "playerTransform";
    site.player->transform().set_euler_angles({0, wolf_yaw, 0});

    auto& setup = scene.create("Level_Controller_Snow").add_component<Controller>();
    add_shooting_position(site, "stagcampoint", stag_stand.x, stag_stand.y, stag_yaw);
    add_shooting_position(site, "WolfCamPoint", wolf_stand.x, wolf_stand.y, wolf_yaw);
    bind_night_vision(setup, site);

    add_scenery(site);
    add_stags(site);
    add_wolves(site);
    setup.bind_named_objects(scene);
    add_snowfield_campaign(site);
}

}  // namespace content
