/*
 * Builds the common parts of a hunting scene and gathers pointers to them in a LevelSite, which
 * the other helpers take to place things on the terrain. The sun and sky come first, then the
 * ground, then the player rig, whose height is read from the finished terrain. Markers, scattered
 * scenery and groves go through the same height lookup, so they need a site that is already built.
 * The plan functions at the end work on plain x and z points and need no site.
 */
#include "content/scenes/level_kit.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "content/art/gui_skin.hpp"
#include "content/prefabs/action_camera.hpp"
#include "content/prefabs/bullet.hpp"
#include "content/prefabs/level_base.hpp"
#include "content/prefabs/player_rig.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "engine/world/terrain.hpp"
#include "game/atmosphere/night_vision.hpp"
#include "game/level/level_setup.hpp"
#include "game/player/fps_controller.hpp"

namespace content {

namespace {

// The goggles: the first pass brightens and greens the picture, the second adds fine grain.
constexpr glm::vec4 goggle_gain{0.3f, 4.0f, 0.3f, 1};
constexpr float goggle_grain = 0.005f;
constexpr glm::vec4 grain_gain{1, 1.6f, 1, 1};  // makes up for the green the first pass leaves
constexpr float fine_grain = 0.02f;
constexpr int prompt_font_size = 17;  // two lines under the button
constexpr glm::vec4 moonlight_color{0.62f, 0.7f, 0.95f, 1};

// The effect starts disabled. Each call adds another component, so one camera can carry several
// passes.
game::NightVision& add_night_vision(engine::SceneObject& camera, const glm::vec4& luminence, float noise) {
    auto& effect = camera.add_component<game::NightVision>();
    effect.luminence = luminence;
    effect.noiseFactor = noise;
    effect.set_enabled(false);
    return effect;
}

}  // namespace

// Reads the terrain's height, so `terrain` must be set before the first call.
glm::vec3 LevelSite::on_ground(float x, float z, float up) const { return {x, terrain->height(x, z) + up, z}; }

LevelSite build_level_site(engine::Scene& scene, const SiteRecipe& recipe) {
    LevelSite site = build_open_site(scene, recipe);
    site.hud = &add_level_base(scene);
    return site;
}

LevelSite build_open_site(engine::Scene& scene, const SiteRecipe& recipe) {
    LevelSite site;
    site.scene = &scene;

    site.sun = &scene.create("Directional Light");
    auto& light = site.sun->add_component<engine::Light>();
    art::apply_sky(recipe.sky ? *recipe.sky : art::day_sky(), engine::RenderSettings::of(scene.runtime()), &light);

    // The ground's corner is placed at minus half the side to centre the square on the origin: a
    // side of 520 runs from -260 to 260.
    engine::SceneObject& ground =
        art::build_ground(scene, recipe.ground, {-recipe.side / 2, 0, -recipe.side / 2}, {recipe.side, recipe.side},
                          recipe.samples, recipe.player_spot, recipe.detail_radius);
    site.terrain = ground.get_component<engine::Terrain>();

    const glm::vec3 stand = site.on_ground(recipe.player_spot.x, recipe.player_spot.y, rig_height);
    site.look = &add_player_rig(scene, stand, {bullet_template(), spent_case_template()});
    site.player = &site.look->object();
    engine::SceneObject& view = site.look->FPSCamera->object();
    site.nightvision = &add_night_vision(view, goggle_gain, goggle_grain);
    site.nightvision1 = &add_night_vision(view, grain_gain, fine_grain);
    add_action_camera(scene);
    return site;
}

engine::SceneObject& add_shooting_position(const LevelSite& site, std::string_view name, float x, float z, float yaw) {
    engine::SceneObject& marker = site.scene->create(std::string(name));
    marker.transform().set_position(site.on_ground(x, z, rig_height));
    marker.transform().set_euler_angles({0, yaw, 0});
    return marker;
}

// The first marker is found again by its name, so stand names must be unique in the scene. With no
// stands the rig stays at the recipe's player spot.
void add_stands(const LevelSite& site, std::span<const Stand> stands) {
    for (const Stand& s : stands) add_shooting_position(site, s.name, s.at.x, s.at.y, s.yaw);
    if (stands.empty()) return;
    const engine::Transform& first = site.scene->find(stands.front().name)->transform();
    site.player->transform().set_position(first.position());
    site.player->transform().set_rotation(first.rotation());
}

engine::SceneObject& add_moonlight(engine::Scene& scene, const glm::vec3& direction, float intensity) {
    engine::SceneObject& moon = scene.create("Moonlight");
    auto& light = moon.add_component<engine::Light>();
    light.color = moonlight_color;
    light.intensity = intensity;
    // The direction serves as the point to look at, and must not be zero because it is normalized.
    moon.transform().look_at(glm::normalize(direction));
    return moon;
}

void bind_night_vision(game::NightLevelSetup& setup, const LevelSite& site) {
    setup.nightvision = site.nightvision;
    setup.nightvision1 = site.nightvision1;
    setup.nightstyle = art::gui_style("nightstyle");
    setup.textstyle = art::gui_style("textstyle");
    // These settings override the named style, so they must follow its assignment.
    setup.textstyle.alignment = engine::TextAnchor::lower_center;
    setup.textstyle.word_wrap = true;
    setup.textstyle.font_size = prompt_font_size;
}

engine::SceneObject& add_group(engine::Scene& scene, std::string_view name) { return scene.create(std::string(name)); }

void scatter_scenery(const LevelSite& site, const Scatter& how, std::initializer_list<glm::vec2> clear,
                     engine::SceneObject* parent) {
    // A fresh generator for each call makes the layout depend on the recipe alone, whatever was
    // scattered before.
    engine::Random random(how.seed);
    for (int i = 0; i < how.count; ++i) {
        const float angle = random.range(0.0f, 2 * std::numbers::pi_v<float>);
        // Uniform over the ring's area, not bunched at its inner edge.
        const float r2 = random.range(how.inner * how.inner, how.outer * how.outer);
        // The square root turns the drawn squared radius back into metres: from 0 to 10 m, the
        // middle draw of 50 gives about 7.1 m, with half the area on either side.
        const glm::vec2 at = how.centre + std::sqrt(r2) * glm::vec2(std::cos(angle), std::sin(angle));
        const int variant = random.range(0, art::scenery_variants);
        const float yaw = random.range(0.0f, 360.0f);
        const float scale = random.range(how.min_scale, how.max_scale);
        bool blocked = false;
        for (const glm::vec2& c : clear) blocked = blocked || glm::distance(c, at) < how.keep_clear;
        // A blocked piece is dropped, not drawn again, so `count` is an upper limit. Its random
        // values are already used up, so a new clear point removes pieces without moving the
        // others.
        if (blocked) continue;
        engine::SceneObject& piece =
            art::place_scenery(*site.scene, how.kind, variant, site.on_ground(at.x, at.y), yaw, scale);
        if (parent) piece.transform().set_parent(&parent->transform());
    }
}

// Seeds follow list order, so inserting a grove reseeds those after it. Scale and `keep_clear`
// stay at the Scatter defaults.
void plant_groves(const LevelSite& site, std::span<const Grove> groves, unsigned first_seed,
                  std::initializer_list<glm::vec2> clear, engine::SceneObject& parent) {
    unsigned seed = first_seed;
    for (const Grove& g : groves)
        scatter_scenery(site, {.kind = g.kind, .count = g.count, .centre = g.centre, .inner = 0, .outer = g.radius,
                               .seed = seed++},
                        clear, &parent);
}

// Sine goes to x and cosine to z because bearings start at +z: 10 metres on bearing 90 from the
// origin ends at (10, 0).
glm::vec2 towards(glm::vec2 from, float degrees, float metres) {
    const float a = glm::radians(degrees);
    return from + metres * glm::vec2(std::sin(a), std::cos(a));
}

// `radius` reaches to the corners, not the sides: radius 10 at phase 0 gives (0, 10), (10, 0), (0,
// -10) and (-10, 0), with sides of about 14.1.
std::array<glm::vec2, 4> loop_corners(glm::vec2 centre, float radius, float phase) {
    std::array<glm::vec2, 4> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = towards(centre, phase + 90.0f * static_cast<float>(i), radius);
    return corners;
}

// Undoes `towards`, with x as the first argument of atan2 to measure from +z. Results run from
// -180 to 180, so due -x is -90, not 270.
float heading(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    return glm::degrees(std::atan2(d.x, d.y));
}

}  // namespace content
