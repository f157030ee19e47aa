/*
 * Builds the menu landscape in a single call. The sky and sun come first, then the ground, and
 * from the ground a LevelSite that answers height queries. The animals, the scattered woods and
 * the point the camera circles are all placed through that site, so they must come after it. The
 * pond is one shared constant: the ground recipe, the water surface and the scattering all read
 * it, so moving it there moves it everywhere.
 */
#include "content/prefabs/menu_backdrop.hpp"

#include <array>
#include <string>

#include "content/art/animal.hpp"
#include "content/art/ground.hpp"
#include "content/art/scenery.hpp"
#include "content/art/sky.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "engine/world/terrain.hpp"
#include "game/menus/backdrop_orbit.hpp"

namespace content {

namespace {

using art::AnimalKind;
using art::Scenery;

constexpr float ground_side = 320;  // metres, centred on the meadow
// 65 samples leave 64 gaps along a side, and 320 / 64 = 5. Changing the side or the count changes
// the spacing.
constexpr int ground_samples = 65;  // a height every 5 m
constexpr float orbit_distance = 24, orbit_height = 3.5f;  // metres
constexpr art::Basin pond{.centre = {-14, 18}, .radius = 9, .depth = 1.5f, .drop = 0.5f};

art::GroundRecipe meadow() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::grassland;
    recipe.seed = 17;
    recipe.relief = 14;
    recipe.hill_size = 150;
    recipe.flats = {{{0, 0}, 26}};
    recipe.lakes = {pond};
    return recipe;
}

// A low sun from the west: long light and warm haze.
const art::SkyLook& evening_sky() {
    // Made on the first call and kept, so the returned reference stays valid. It starts as a copy
    // of the day sky; whatever is not set below keeps its daytime value.
    static const art::SkyLook look = [] {
        art::SkyLook l = art::day_sky();
        l.top = {0.2f, 0.34f, 0.62f};
        l.horizon = {0.96f, 0.74f, 0.52f};
        // The way the light travels, not the way to the sun: towards +x and down, so the sun
        // stands on the -x side. The drop of 0.35 over a horizontal run of about 0.85 puts it some
        // 22 degrees above the horizon.
        l.sun_direction = glm::normalize(glm::vec3(0.8f, -0.35f, 0.3f));
        l.sun_color = {1.0f, 0.82f, 0.6f};
        l.fog_color = {0.86f, 0.74f, 0.62f};
        l.fog_density = 0.005f;
        return l;
    }();
    return look;
}

// Who grazes the meadow: world x, z and the way each faces (degrees, 0 along +z).
struct Grazer {
    AnimalKind kind;
    glm::vec2 at;
    float yaw;
};
constexpr std::array<Grazer, 8> grazers{{
    {AnimalKind::stag, {1, 2}, 30},
    {AnimalKind::stag, {-4, -3}, 200},
    {AnimalKind::stag, {6, -4}, 120},
    {AnimalKind::boar, {-8, 5}, 80},
    {AnimalKind::boar, {-6, 8}, 260},
    {AnimalKind::rabbit, {3, 8}, 300},
    {AnimalKind::rabbit, {5, 9}, 40},
    {AnimalKind::wolf, {10, 9}, 240},
}};

// Woods round the meadow, kept outside the camera's circle.
constexpr std::array<Scatter, 4> woods{{
    {.kind = Scenery::conifer, .count = 45, .inner = orbit_distance + 10, .outer = 140, .seed = 71},
    {.kind = Scenery::broadleaf, .count = 18, .inner = orbit_distance + 8, .outer = 110, .seed = 72},
    {.kind = Scenery::bush, .count = 14, .inner = 14, .outer = 60, .seed = 73, .keep_clear = 4},
    {.kind = Scenery::rock, .count = 8, .inner = 13, .outer = 50, .seed = 74, .keep_clear = 4},
}};

}  // namespace

void add_menu_backdrop(engine::Scene& scene) {
    engine::SceneObject& sun = scene.create("Directional Light");
    // The light is added within the call so that the sky look can set the sun together with the
    // render settings.
    art::apply_sky(evening_sky(), engine::RenderSettings::of(scene.runtime()), &sun.add_component<engine::Light>());

    const art::GroundRecipe recipe = meadow();
    // The position is the ground's corner: starting at -160 on x and z, a side of 320 puts the
    // middle at the world origin.
    engine::SceneObject& ground = art::build_ground(scene, recipe, {-ground_side / 2, 0, -ground_side / 2},
                                                    {ground_side, ground_side}, ground_samples, {0, 0}, 60);
    // Both fields must be set before the first on_ground or scatter_scenery call below.
    LevelSite site;
    site.scene = &scene;
    site.terrain = ground.get_component<engine::Terrain>();

    engine::SceneObject& water = scene.create("Water");
    // The pond's centre is a 2D point, so its y is the world z. The height is derived from the
    // same recipe that shaped the ground, which keeps the surface level with its basin.
    water.transform().set_position({pond.centre.x, art::water_level(recipe, pond), pond.centre.y});
    // 9 * 1.05 = 9.45 m, a little wider than the basin, so the edge of the water runs into the
    // bank instead of stopping short of it.
    art::show_mesh(water, art::water_mesh(pond.radius * 1.05f));

    // The animals stand where the camera's circle looks in; their models idle on their own.
    for (std::size_t i = 0; i < grazers.size(); ++i) {
        const Grazer& g = grazers[i];
        // The number counts all grazers, not those of a kind: the first boar is the fourth row and
        // ends in 4. That keeps the names distinct.
        engine::SceneObject& root = scene.create(std::string(art::animal_name(g.kind)) + std::to_string(i + 1));
        root.transform().set_position(site.on_ground(g.at.x, g.at.y));
        root.transform().set_euler_angles({0, g.yaw, 0});
        art::build_animal(g.kind, root);
    }
    for (const Scatter& w : woods) scatter_scenery(site, w, {pond.centre});

    engine::SceneObject& eye = scene.create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.add_component<engine::Camera>();
    camera.field_of_view = 50;
    // The ground's corners lie about 226 m from the origin and the camera circles within about 27
    // m of it, so 400 takes in the whole ground.
    camera.far_plane = 400;
    auto& orbit = eye.add_component<game::BackdropOrbit>();
    orbit.centre = site.on_ground(1, 3, 1.2f);
    orbit.distance = orbit_distance;
    orbit.height = orbit_height;
}

}  // namespace content
