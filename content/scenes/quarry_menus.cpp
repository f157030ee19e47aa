#include "content/scenes/quarry_menus.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "content/art/animal.hpp"
#include "content/art/ground.hpp"
#include "content/art/gui_skin.hpp"
#include "content/art/gui_textures.hpp"
#include "content/art/scenery.hpp"
#include "content/art/sky.hpp"
#include "content/art/sounds.hpp"
#include "content/prefabs/menu_backdrop.hpp"
#include "content/prefabs/menu_music.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "engine/world/terrain.hpp"
#include "game/menus/animal_selection.hpp"
#include "game/menus/level_page.hpp"
#include "game/menus/level_selection.hpp"
#include "game/player/cameramove_new.hpp"

namespace content {

namespace {

using namespace content::art;

// The meadow stage: a clearing for each quarry on a ring, far enough apart that the camera's
// circle round one never meets the trees of another.
constexpr float stage_side = 200;  // metres of ground, centred on the origin
constexpr float spot_ring = 32;    // metres from the middle to each quarry's spot
constexpr float grove_inner = 8;   // metres from a spot to its nearest trees; the camera stays 4.5 from it
constexpr float grove_outer = 14;

GroundRecipe stage_ground() {
    GroundRecipe recipe;
    recipe.ground = Ground::grassland;
    recipe.seed = 5;
    recipe.relief = 7;
    recipe.flats = {{{0, 0}, spot_ring + grove_outer}};
    return recipe;
}

// The ground's world point under (x, z), lifted by `up` metres.
glm::vec3 on_ground(const engine::Terrain& terrain, glm::vec2 xz, float up = 0) {
    return {xz.x, terrain.height(xz.x, xz.y) + up, xz.y};
}

// Where quarry number `n` stands on the ring.
glm::vec2 spot_of(int n) {
    const float angle = glm::radians(60.0f * static_cast<float>(n));
    return {spot_ring * std::sin(angle), spot_ring * std::cos(angle)};
}

// Trees, bushes and rocks round `centre`, between the inner and outer grove radii, so that every
// way the camera looks past the quarry there is something behind it.
void plant_grove(engine::Scene& scene, const engine::Terrain& terrain, glm::vec2 centre, int seed) {
    constexpr int pieces = 14;
    constexpr std::array<Scenery, 4> kinds{Scenery::conifer, Scenery::bush, Scenery::broadleaf, Scenery::rock};
    for (int i = 0; i < pieces; ++i) {
        const int k = i + seed;
        const float angle = glm::radians(360.0f * static_cast<float>(i) / pieces + 11.0f * static_cast<float>(k % 5));
        const float radius = grove_inner + (grove_outer - grove_inner) * static_cast<float>(k % 4) / 3.0f;
        place_scenery(scene, kinds[static_cast<std::size_t>(k % 4)], k,
                      on_ground(terrain, centre + radius * glm::vec2(std::sin(angle), std::cos(angle))),
                      37.0f * static_cast<float>(k), 0.8f + 0.1f * static_cast<float>(k % 5));
    }
}

// Day sky and sun, the ground, and a grove round each quarry's spot.
const engine::Terrain& build_stage(engine::Scene& scene) {
    engine::SceneObject& sun = scene.create("Directional Light");
    apply_sky(day_sky(), engine::RenderSettings::of(scene.runtime()), &sun.add_component<engine::Light>());
    const engine::SceneObject& ground = build_ground(scene, stage_ground(), {-stage_side / 2, 0, -stage_side / 2},
                                                     {stage_side, stage_side}, 129, {0, 0}, spot_ring + grove_outer);
    const engine::Terrain& terrain = *ground.get_component<engine::Terrain>();
    for (int n = 0; n < game::quarry_count; ++n) plant_grove(scene, terrain, spot_of(n), 3 * n);
    return terrain;
}

// A menu's object: clicks heard at any time scale, on the object's own source.
engine::SceneObject& add_menu_object(engine::Scene& scene, std::string name) {
    engine::SceneObject& menu = scene.create(std::move(name));
    menu.add_component<engine::AudioSource>().unscaled_time = true;
    return menu;
}

// How each quarry is shown on the stage: small animals enlarged so that each fills about the
// same share of the view, birds hovering.
struct Exhibit {
    AnimalKind kind;
    float scale;
    float hover;   // metres of the model's origin above the ground
    float middle;  // metres above the spot that the camera circles
};
constexpr std::array<Exhibit, game::quarry_count> exhibits{{
    {AnimalKind::stag, 1.0f, 0.0f, 1.1f},
    {AnimalKind::rabbit, 3.0f, 0.0f, 0.5f},
    {AnimalKind::wolf, 1.3f, 0.0f, 0.8f},
    {AnimalKind::boar, 1.4f, 0.0f, 0.6f},
    {AnimalKind::eagle, 1.5f, 1.2f, 1.2f},
    {AnimalKind::duck, 2.5f, 0.8f, 0.8f},
}};

constexpr float first_view_yaw = 150;  // degrees; 180 faces the camera square on

// Builds the six models on their spots and the camera's targets above them; binds both.
void add_quarries(engine::Scene& scene, const engine::Terrain& terrain, game::AnimalSecletion& menu) {
    const std::array<engine::Ref<engine::SceneObject>*, game::quarry_count> fields{
        &menu.stag, &menu.rabbit, &menu.wolf, &menu.boar, &menu.eagle, &menu.duck};
    for (int n = 0; n < game::quarry_count; ++n) {
        const Exhibit& e = exhibits[static_cast<std::size_t>(n)];
        engine::SceneObject& model = scene.create(std::string(animal_name(e.kind)));
        model.transform().set_position(on_ground(terrain, spot_of(n), e.hover));
        model.transform().set_local_scale(glm::vec3(e.scale));
        // Half turned toward the camera's first view, so it opens on the head and flank.
        model.transform().set_euler_angles({0, first_view_yaw, 0});
        build_animal_on(e.kind, model);
        *fields[static_cast<std::size_t>(n)] = model;
        engine::SceneObject& target = scene.create("targets[" + std::to_string(n) + "]");
        target.transform().set_position(on_ground(terrain, spot_of(n), e.middle));
        menu.targets.emplace_back(target);
    }
}

constexpr float orbit_distance = 4.5f;  // metres: a stag fills a third of the view

// The menu camera, circling `target`.
void add_menu_camera(engine::Scene& scene, engine::SceneObject& target) {
    engine::SceneObject& camera = scene.create("Main Camera");
    camera.tag = "MainCamera";
    camera.add_component<engine::Camera>();
    auto& orbit = camera.add_component<game::Cameramove_New>();
    orbit.targetobject = target;
    orbit.distance = orbit_distance;
}

void bind(game::AnimalSecletion& menu) {
    menu.bg = gui_texture("bg");
    menu.huntbtn = gui_style("huntbtn");
    menu.LeftArrowStyle = gui_style("LeftArrowStyle");
    menu.RightArrowStyle = gui_style("RightArrowStyle");
    menu.backbutton = gui_style("backbutton");
    menu.quarrynamestyle = gui_style("quarrynamestyle");
    menu.btnClick = sound("click", "btnClick");
}

// A level panel, its menu and what its title plate reads.
struct Panel {
    std::string_view name;  // the LevelsChoice field it is bound to
    engine::Ref<engine::SceneObject> game::LevelsChoice::*field;
    std::string_view title;
    game::QuarryLevelMenu& (*add_menu)(engine::SceneObject&);
};
template <class Menu>
game::QuarryLevelMenu& add(engine::SceneObject& panel) {
    return panel.add_component<Menu>();
}
constexpr std::array<Panel, game::quarry_count> panels{{
    {"staglevel", &game::LevelsChoice::staglevel, "STAG HUNT", add<game::StagLevelSelection>},
    {"rabbitlevel", &game::LevelsChoice::rabbitlevel, "RABBIT HUNT", add<game::RabbitLevelSelection>},
    {"wolflevel", &game::LevelsChoice::wolflevel, "WOLF HUNT", add<game::WolfLevelSelection>},
    {"boarlevel", &game::LevelsChoice::boarlevel, "BOAR HUNT", add<game::BoarLevelSelection>},
    {"eaglelevel", &game::LevelsChoice::eaglelevel, "EAGLE HUNT", add<game::EagleLevelSelection>},
    {"ducklevel", &game::LevelsChoice::ducklevel, "DUCK HUNT", add<game::DuckLevelSelection>},
}};

void bind(game::QuarryLevelMenu& menu, std::string_view title) {
    menu.btnaudio = sound("click", "btnaudio");
    menu.map1 = gui_texture("map1");
    menu.labelBG = title_plate("labelBG", "CHOOSE A LEVEL", 476, 67);
    menu.vormel = title_plate("vormel", title, 305, 64);
    menu.cashbg = gui_texture("cashbg");
    menu.cashtexture = gui_texture("cashtexture");
    menu.coinstyle = gui_style("coinstyle");
    const std::array<engine::GuiStyle*, game::levels_per_quarry> level_styles{
        &menu.levelstyle1, &menu.levelstyle2, &menu.levelstyle3, &menu.levelstyle4,
        &menu.levelstyle5, &menu.levelstyle6, &menu.levelstyle7, &menu.levelstyle8};
    for (int n = 1; n <= game::levels_per_quarry; ++n)
        *level_styles[static_cast<std::size_t>(n - 1)] = gui_style("levelstyle" + std::to_string(n));
    menu.lockedstyle = gui_style("lockedstyle");
    menu.menustyle = gui_style("menustyle");
}

}  // namespace

void build_animal_selection(engine::Scene& scene) {
    const engine::Terrain& terrain = build_stage(scene);
    auto& menu = add_menu_object(scene, "AnimalSecletion").add_component<game::AnimalSecletion>();
    bind(menu);
    add_quarries(scene, terrain, menu);
    add_menu_camera(scene, *menu.targets.front());
    add_menu_music(scene);
}

void build_level_selection(engine::Scene& scene) {
    auto& choice = scene.create("LevelsChoice").add_component<game::LevelsChoice>();
    for (const Panel& p : panels) {
        engine::SceneObject& panel = add_menu_object(scene, std::string(p.name));
        bind(p.add_menu(panel), p.title);
        choice.*p.field = panel;
        // The stag's panel shows when the stored choice names no quarry.
        panel.set_active(p.field == &game::LevelsChoice::staglevel);
    }
    add_menu_music(scene);
}

void build_levels_page(engine::Scene& scene) {
    add_menu_backdrop(scene);
    auto& page = scene.create("levelselect").add_component<game::levelselect>();
    page.bg = gui_texture("bg");
    page.level = level_pictures();
    page.locked = gui_texture("locked");
    page.SelectLevelStyle = gui_style("SelectLevelStyle");
    page.homestyle = gui_style("homestyle");
    page.NextButton = gui_style("NextButton");
    add_menu_music(scene);
}

}  // namespace content
