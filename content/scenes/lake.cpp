#include "content/scenes/hunting_grounds.hpp"

#include <array>
#include <cmath>
#include <string>

#include "content/art/art_object.hpp"
#include "content/art/gui_skin.hpp"
#include "content/prefabs/animals.hpp"
#include "content/prefabs/atmosphere.hpp"
#include "content/prefabs/chasers_and_birds.hpp"
#include "content/scenes/campaign_kit.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/light.hpp"
#include "game/level/level_setup.hpp"

// "Level3": a round lake in rolling lakeside hills. The player stands on the
// south bank looking north over the water; ducks fly loops over the lake by
// day or night, and stags walk the far bank by night. Broadleaf groves ring
// the lake by day (DuckTree), conifer stands by night (StagTree), with a
// forest belt, bushes, rocks and reeds around both.
namespace content {

namespace {

using art::Scenery;
using Controller = game::DuckLevelController;

constexpr art::Basin lake{.centre = {0, 0}, .radius = 40, .depth = 3, .drop = 0.6f};
// The shooting position: on the south bank, 13 metres back from the water and about 2.4 above
// it, facing +z.
constexpr glm::vec2 stand{0, -53};

art::GroundRecipe lake_ground() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::lakeside;
    // This seed sets the lake in a hollow: the banks rise 2 to 6 metres all round.
    recipe.seed = 1;
    recipe.relief = 20;
    recipe.hill_size = 190;
    recipe.flats = {art::FlatSpot{stand, 6}};
    recipe.lakes = {lake};
    return recipe;
}

// A point `distance` metres from the lake's middle at `angle` degrees (0: east, +x; 90: north, +z).
glm::vec2 round_lake(float angle, float distance) {
    const float a = glm::radians(angle);
    return lake.centre + distance * glm::vec2(std::cos(a), std::sin(a));
}

// ---- ducks

// One duck's loop over the water: its middle (x, z, metres from the lake's), half its width and
// depth, and its height above the water; the corners rise and dip a little so the flight is not flat.
struct DuckLoop {
    float x, z;
    float half_width, half_depth;
    float height;
};

// Duck1..Duck12. The first levels use the first ducks, so those fly nearest the bank; all stay
// within about 45 degrees either side of the view and 35 to 90 metres out.
constexpr std::array<DuckLoop, 12> duck_loops{{
    {-10, -14, 8, 5, 8},   // Duck1
    {12, -9, 7, 6, 10},    // Duck2
    {0, 6, 10, 6, 12},     // Duck3
    {-22, 3, 7, 7, 9},     // Duck4
    {22, 10, 8, 6, 11},    // Duck5
    {-6, 20, 8, 6, 14},    // Duck6
    {16, 27, 10, 5, 13},   // Duck7
    {-22, 27, 8, 6, 11},   // Duck8
    {25, -10, 6, 6, 8},    // Duck9
    {-26, -10, 6, 6, 9},   // Duck10
    {5, -18, 7, 4, 7.5f},  // Duck11
    {0, 34, 11, 5, 15},    // Duck12
}};

void add_ducks(const LevelSite& site, float water) {
    constexpr std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    constexpr std::array<float, 4> rise{0, 1.5f, -1, 0.5f};  // metres at each corner
    for (std::size_t i = 0; i < duck_loops.size(); ++i) {
        const DuckLoop& d = duck_loops[i];
        AnimalPlace place{.name = "Duck" + std::to_string(i + 1), .player = site.player};
        for (std::size_t c = 0; c < corners.size(); ++c)
            place.waypoints[c] = {lake.centre.x + d.x + corners[c].x * d.half_width, water + d.height + rise[c],
                                  lake.centre.y + d.z + corners[c].y * d.half_depth};
        place.position = place.waypoints[0];
        place.yaw = 90;  // along the first side of the loop, +x
        engine::SceneObject* duck = add_chaser(*site.scene, ChaserPrefab::duck_waypoints, place).animal;
        // The first four make the lake's own flock when no level is chosen.
        duck->set_active(i < 4);
    }
}

// ---- stags

// One stag's beat on the bank: it walks out `sweep` degrees round the lake from `angle` at
// `inner` metres from the middle and back at `outer`. Fleeing ones run round the bank away
// from the player and a little up it.
struct StagBeat {
    AnimalPrefab prefab;
    float angle, sweep;
    float inner, outer;
};

// Stag1..Stag7, spread over the far bank between 15 and 165 degrees: 80 to 110 metres out.
constexpr std::array<StagBeat, 7> stag_beats{{
    {AnimalPrefab::stag, 75, 12, 49, 54},           // Stag1
    {AnimalPrefab::stag, 108, -12, 49, 54},         // Stag2
    {AnimalPrefab::stag, 40, 12, 50, 55},           // Stag3
    {AnimalPrefab::stag, 140, -12, 50, 55},         // Stag4
    {AnimalPrefab::stag_walking, 15, 14, 49, 53},   // Stag5
    {AnimalPrefab::stag_walking, 165, -14, 49, 53}, // Stag6
    {AnimalPrefab::stag, 92, 8, 55, 59},            // Stag7
}};

// Metres from the lake's middle that nothing tall may stand within, so the bank where the
// stags walk and flee stays in view from the shooting position.
constexpr float open_bank = 68;

void add_stags(const LevelSite& site) {
    for (std::size_t i = 0; i < stag_beats.size(); ++i) {
        const StagBeat& s = stag_beats[i];
        const auto at = [&site](float angle, float distance) {
            const glm::vec2 p = round_lake(angle, distance);
            return site.on_ground(p.x, p.y);
        };
        AnimalPlace place{.name = "Stag" + std::to_string(i + 1), .player = site.player};
        place.waypoints = {at(s.angle, s.inner), at(s.angle + s.sweep, s.inner), at(s.angle + s.sweep, s.outer),
                           at(s.angle, s.outer)};
        place.position = place.waypoints[0];
        // Facing along the first leg: heading is measured from +z towards +x.
        const glm::vec3 leg = place.waypoints[1] - place.waypoints[0];
        place.yaw = glm::degrees(std::atan2(leg.x, leg.z));
        // Away from the player is towards the far side of the lake, 90 degrees.
        const float away = s.angle < 90 ? 1.0f : -1.0f;
        for (int k = 1; k <= 3; ++k) {
            const float step = static_cast<float>(k);
            place.alarm_points.push_back(at(s.angle + s.sweep + away * 8 * step, s.outer + 2.5f * step));
        }
        engine::SceneObject* stag = add_animal(*site.scene, s.prefab, place).animal;
        // Three stags graze the bank when no level is chosen.
        stag->set_active(i < 3);
    }
}

// ---- scenery

// A stand of trees round the lake: `angle` degrees and `distance` metres from its middle,
// `count` trees within `spread` metres.
struct ShoreGrove {
    float angle, distance, spread;
    int count;
};

// The day's broadleaf groves and the night's conifer stands take turns round the lake, all
// beyond the open bank; the two nearest the player frame the view at either hand.
constexpr std::array<ShoreGrove, 10> broadleaf_groves{{
    {5, 80, 10, 4}, {28, 84, 12, 5}, {55, 86, 14, 6}, {80, 90, 12, 5}, {105, 86, 14, 6},
    {128, 84, 12, 5}, {152, 82, 12, 5}, {176, 80, 10, 4}, {205, 78, 8, 3}, {335, 78, 8, 3}}};
constexpr std::array<ShoreGrove, 10> conifer_stands{{
    {15, 84, 10, 6}, {40, 88, 12, 7}, {66, 90, 12, 7}, {92, 94, 14, 8}, {118, 90, 12, 7},
    {142, 86, 12, 6}, {166, 84, 10, 6}, {192, 80, 8, 5}, {218, 80, 8, 4}, {322, 80, 8, 4}}};

// Beds of reeds at the water's edge, degrees round the lake: three at either hand of the near
// shore, leaving the water in front of the player open, and five along the far shore.
constexpr std::array<float, 11> reed_beds{215, 232, 249, 291, 308, 325, 15, 50, 88, 125, 165};

void plant_shore_groves(const LevelSite& site, Scenery kind, const std::array<ShoreGrove, 10>& groves,
                        unsigned seed, engine::SceneObject& set) {
    for (const ShoreGrove& g : groves) {
        scatter_scenery(site,
                        {.kind = kind, .count = g.count, .centre = round_lake(g.angle, g.distance), .inner = 0,
                         .outer = g.spread, .seed = seed++, .min_scale = 0.85f, .max_scale = 1.35f},
                        {}, &set);
    }
}

void add_scenery(const LevelSite& site, float water) {
    engine::Scene& scene = *site.scene;
    engine::SceneObject& water_surface = scene.create("Water");
    water_surface.transform().set_position({lake.centre.x, water, lake.centre.y});
    art::show_mesh(water_surface, art::water_mesh(lake.radius * 1.05f));
    add_water_sound(water_surface);

    engine::SceneObject& duck_trees = add_group(scene, "DuckTree");
    plant_shore_groves(site, Scenery::broadleaf, broadleaf_groves, 100, duck_trees);
    engine::SceneObject& stag_trees = add_group(scene, "StagTree");
    plant_shore_groves(site, Scenery::conifer, conifer_stands, 200, stag_trees);
    stag_trees.set_active(false);  // the scene opens by day

    // The forest all round, then bushes and rocks on the rising bank and beds of reeds at the
    // water's edge, none in front of the player's feet where they would hide the near water.
    const glm::vec2 near_shore = round_lake(270, lake.radius);
    scatter_scenery(site, {.kind = Scenery::conifer, .count = 95, .centre = lake.centre, .inner = 100,
                           .outer = 200, .seed = 7, .min_scale = 0.9f, .max_scale = 1.5f});
    scatter_scenery(site, {.kind = Scenery::broadleaf, .count = 12, .centre = lake.centre, .inner = 95,
                           .outer = 140, .seed = 8});
    scatter_scenery(site, {.kind = Scenery::bush, .count = 45, .centre = lake.centre, .inner = open_bank,
                           .outer = 105, .seed = 9, .min_scale = 0.9f, .max_scale = 1.6f},
                    {stand});
    scatter_scenery(site, {.kind = Scenery::rock, .count = 22, .centre = lake.centre, .inner = 41, .outer = 47,
                           .seed = 10, .min_scale = 0.7f, .max_scale = 1.4f, .keep_clear = 12},
                    {stand, near_shore});
    unsigned seed = 20;
    for (const float angle : reed_beds)
        scatter_scenery(site, {.kind = Scenery::reeds, .count = 5, .centre = round_lake(angle, lake.radius),
                               .inner = 0, .outer = 3, .seed = seed++, .min_scale = 0.8f, .max_scale = 1.3f});
}


}  // namespace

void build_lake(engine::Scene& scene) {
    const art::GroundRecipe ground = lake_ground();
    const LevelSite site = build_level_site(scene, {.ground = ground, .side = 520, .samples = 129,
                                                    .player_spot = stand, .detail_radius = 75});
    const float water = art::water_level(ground, lake);
    site.sun->name = "mainlight";
    add_moonlight(scene, art::night_sky().sun_direction, 0.7f);

    auto& setup = scene.create("DuckLevelController").add_component<Controller>();
    setup.skyboxday = art::make_sky_material(art::day_sky());
    setup.skyboxnight = art::make_sky_material(art::night_sky());
    bind_night_vision(setup, site);

    add_scenery(site, water);
    add_ducks(site, water);
    add_stags(site);
    setup.bind_named_objects(scene);
    add_lake_campaign(site);
}

}  // namespace content
