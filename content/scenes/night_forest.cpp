#include "content/scenes/hunting_grounds.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/art/gui_skin.hpp"
#include "content/prefabs/animals.hpp"
#include "content/scenes/campaign_kit.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/light.hpp"
#include "game/level/level_setup.hpp"
#include "game/wildlife/waypoint_animals.hpp"

// "Level1": a long glade in a dark conifer forest at night. The player stands on a knoll at
// its southern end with the forest at the back and looks north up the glade, where wolves
// patrol and boars root; the forest walls it in on rising ground. Coordinates are metres,
// world x and z, with the player at the origin looking along +z.
namespace content {

namespace {

using art::Scenery;

constexpr glm::vec2 stand{0, 0};           // the one shooting position: the rig stands here
constexpr glm::vec2 glade_middle{0, 85};   // the glade floor is flat within glade_flat of it
constexpr float glade_flat = 50;
// The glade is open ground within glade_half_width of this line up its middle.
constexpr std::array<glm::vec2, 5> glade_spine{{{0, 32}, {-6, 60}, {0, 88}, {6, 116}, {2, 140}}};
constexpr float glade_half_width = 44;

art::GroundRecipe forest_ground() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::forest_floor;
    // A seed that puts the stand a few metres above the glade floor and the forest on slopes round it.
    recipe.seed = 280;
    recipe.relief = 18;
    recipe.hill_size = 160;
    // The glade first, then the stand, so the stand keeps its own height where they overlap.
    recipe.flats = {{glade_middle, glade_flat}, {stand, 9}};
    return recipe;
}

// The night sky with thinner fog than the preset's, so the far end of the glade, 180 m off,
// still shows through it; the set-up leaves the fog of this scene alone.
const art::SkyLook& forest_night() {
    static const art::SkyLook look = [] {
        art::SkyLook l = art::night_sky();
        l.fog_density = 0.0055f;
        return l;
    }();
    return look;
}


// An animal's beat: a square of `side` metres turned `turn` degrees, walked corner to corner.
struct Beat {
    std::string_view name;
    AnimalPrefab prefab;
    glm::vec2 centre;
    float side;
    float turn;  // degrees; also the way it faces at first
};

// Wolves up the glade, 55 to 120 m off, spread across it so that a charge comes from every side.
constexpr std::array<Beat, 7> wolves{{
    {"wolfnight1", AnimalPrefab::wolf, {-18, 62}, 14, 10},
    {"wolfnight2", AnimalPrefab::wolf, {16, 74}, 14, -20},
    {"wolfnight3", AnimalPrefab::wolf, {-26, 92}, 14, 35},
    {"wolfnight4", AnimalPrefab::wolf, {26, 52}, 12, 60},
    {"wolfnight5", AnimalPrefab::wolf, {4, 104}, 16, 0},
    {"wolfnight6", AnimalPrefab::wolf, {-14, 118}, 14, -30},
    {"wolfnight7", AnimalPrefab::wolf, {24, 110}, 12, 25},
}};

// Boars nearer, 35 to 85 m off: most root about on short beats, two stand grazing.
constexpr std::array<Beat, 6> boars{{
    {"boar1", AnimalPrefab::boar_walk, {-12, 38}, 9, 15},
    {"boar2", AnimalPrefab::boar_walk, {12, 46}, 9, -30},
    {"boar3", AnimalPrefab::boar_idle, {-26, 52}, 0, 120},
    {"boar4", AnimalPrefab::boar_walk, {24, 30}, 8, 45},
    {"boar5", AnimalPrefab::boar_walk, {2, 66}, 10, 0},
    {"boar6", AnimalPrefab::boar_idle, {-8, 84}, 0, 200},
}};

// The wolves trot their beats and run the charge faster than the walkers' default.
constexpr float wolf_trot = 2.5f, wolf_charge = 6.0f;  // metres per second
// The charge ends this far in front of the player, where the bite begins.
constexpr float charge_end = 6;

std::array<glm::vec3, 4> beat_corners(const LevelSite& site, const Beat& beat) {
    std::array<glm::vec3, 4> corners{};
    const float turn = glm::radians(beat.turn);
    for (int i = 0; i < 4; ++i) {
        const float a = turn + glm::radians(45.0f + 90.0f * static_cast<float>(i));
        // The corners lie half a diagonal from the centre.
        const float reach = beat.side / std::numbers::sqrt2_v<float>;
        const glm::vec2 at = beat.centre + reach * glm::vec2(std::sin(a), std::cos(a));
        corners[static_cast<std::size_t>(i)] = site.on_ground(at.x, at.y);
    }
    return corners;
}

// Five points from the wolf's beat to the player, weaving less the closer they come.
std::vector<glm::vec3> charge_points(const LevelSite& site, const Beat& beat) {
    const glm::vec2 towards = glm::normalize(beat.centre - stand);
    const glm::vec2 across{towards.y, -towards.x};
    const glm::vec2 end = stand + charge_end * towards;
    std::vector<glm::vec3> points;
    for (int i = 1; i <= 5; ++i) {
        const float t = static_cast<float>(i) / 5.0f;
        const float weave = (i % 2 == 1 ? 7.0f : -7.0f) * (1 - t);
        const glm::vec2 at = glm::mix(beat.centre, end, t) + weave * across;
        points.push_back(site.on_ground(at.x, at.y));
    }
    return points;
}

engine::SceneObject& place_beat(const LevelSite& site, const Beat& beat) {
    AnimalPlace place{.name = std::string(beat.name),
                      .position = site.on_ground(beat.centre.x, beat.centre.y),
                      .yaw = beat.turn,
                      .waypoints = beat_corners(site, beat),
                      .player = site.player};
    if (beat.prefab == AnimalPrefab::wolf) place.alarm_points = charge_points(site, beat);
    engine::SceneObject& animal = *add_animal(*site.scene, beat.prefab, place).animal;
    if (auto* wolf = animal.get_component<game::Wolf_Controller>()) {
        wolf->moveSpeed = wolf_trot;
        wolf->runSpeed = wolf_charge;
    }
    return animal;
}

// The forest round the glade: the spine keeps it open, and what is left grows into walls of
// conifers with broadleaf trees and bushes at their foot, bigger trees further up the slopes.
constexpr std::array<Scatter, 4> forest{{
    {.kind = Scenery::conifer, .count = 230, .centre = glade_middle, .inner = 0, .outer = 120, .seed = 101,
     .min_scale = 1.3f, .max_scale = 2.1f, .keep_clear = glade_half_width},
    {.kind = Scenery::conifer, .count = 36, .centre = glade_middle, .inner = 120, .outer = 230, .seed = 102,
     .min_scale = 1.6f, .max_scale = 2.3f, .keep_clear = glade_half_width},
    {.kind = Scenery::broadleaf, .count = 36, .centre = glade_middle, .inner = 0, .outer = 110, .seed = 103,
     .min_scale = 1.0f, .max_scale = 1.5f, .keep_clear = glade_half_width - 2},
    {.kind = Scenery::bush, .count = 60, .centre = glade_middle, .inner = 0, .outer = 110, .seed = 104,
     .min_scale = 0.9f, .max_scale = 1.7f, .keep_clear = glade_half_width - 6},
}};

// The trees at the player's back and beside the knoll, which frame the view up the glade.
constexpr std::array<Scatter, 4> around_stand{{
    {.kind = Scenery::conifer, .count = 40, .centre = {0, -34}, .inner = 0, .outer = 26, .seed = 105,
     .min_scale = 1.0f, .max_scale = 1.6f, .keep_clear = 8},
    {.kind = Scenery::conifer, .count = 6, .centre = {-24, 0}, .inner = 0, .outer = 9, .seed = 106,
     .min_scale = 1.0f, .max_scale = 1.5f, .keep_clear = 8},
    {.kind = Scenery::broadleaf, .count = 4, .centre = {25, 2}, .inner = 0, .outer = 8, .seed = 107,
     .keep_clear = 8},
    {.kind = Scenery::bush, .count = 14, .centre = {0, -14}, .inner = 0, .outer = 15, .seed = 108, .keep_clear = 5},
}};

// Boulders along the glade's edges and over the forest floor, and a few lying in the open
// off the lines of sight.
constexpr Scatter boulders{.kind = Scenery::rock, .count = 60, .centre = glade_middle, .inner = 0, .outer = 190,
                           .seed = 113, .min_scale = 0.6f, .max_scale = 1.8f, .keep_clear = glade_half_width - 8};
constexpr std::array<Scatter, 2> outcrops{{
    {.kind = Scenery::rock, .count = 4, .centre = {34, 84}, .inner = 0, .outer = 5, .seed = 115, .min_scale = 1.0f,
     .max_scale = 2.4f},
    {.kind = Scenery::rock, .count = 3, .centre = {-36, 128}, .inner = 0, .outer = 4, .seed = 116, .min_scale = 1.2f,
     .max_scale = 2.6f},
}};

// The rock pile at the glade's left edge: scenery the set-up puts away in every level.
constexpr Scatter rock_pile{.kind = Scenery::rock, .count = 7, .centre = {-30, 18}, .inner = 0, .outer = 6,
                            .seed = 114, .min_scale = 0.8f, .max_scale = 2.2f};

// Scatters `how` outside the glade: pieces keep `how.keep_clear` metres off its spine.
void scatter_off_glade(const LevelSite& site, const Scatter& how) {
    scatter_scenery(site, how, {glade_spine[0], glade_spine[1], glade_spine[2], glade_spine[3], glade_spine[4]});
}

void plant_forest(const LevelSite& site) {
    for (const Scatter& grove : forest) scatter_off_glade(site, grove);
    scatter_off_glade(site, boulders);
    for (const Scatter& grove : around_stand) scatter_scenery(site, grove, {stand});
    for (const Scatter& outcrop : outcrops) scatter_scenery(site, outcrop);
}

}  // namespace

void build_night_forest(engine::Scene& scene) {
    const LevelSite site = build_level_site(scene, {.ground = forest_ground(),
                                                    .side = 520,
                                                    .samples = 129,
                                                    .player_spot = stand,
                                                    .detail_radius = 80,
                                                    .sky = &forest_night()});
    site.sun->name = "mainlight";
    add_moonlight(scene, glm::vec3(-0.35f, -0.55f, 0.75f), 0.9f);
    plant_forest(site);
    engine::SceneObject& rocks = add_group(scene, "rocks");
    scatter_scenery(site, rock_pile, {}, &rocks);

    auto& setup = scene.create("LevelController").add_component<game::LevelController>();
    setup.skyboxnight = art::make_sky_material(art::night_sky());
    for (const Beat& wolf : wolves) place_beat(site, wolf);
    for (const Beat& boar : boars) place_beat(site, boar);
    setup.bind_named_objects(scene);
    bind_night_vision(setup, site);
    add_forest_campaign(site);
}

}  // namespace content
