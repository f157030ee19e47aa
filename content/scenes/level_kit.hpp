// What every hunting-ground scene is made of, so the six builders only say
// what makes their place its own: the ground with its sky and sun, the player
// rig standing on a level spot, the mission HUD, the two night-vision effects
// on the view camera (off until the player switches them on), shooting
// position markers, groups for animals, scenery scattered on the ground, and
// the action camera that shows a good shot.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "content/art/ground.hpp"
#include "content/art/scenery.hpp"
#include "content/art/sky.hpp"

namespace engine {
class Light;
class Scene;
class SceneObject;
class Terrain;
}  // namespace engine

namespace game {
class FPSController;
class GUI_Controller;
class NightLevelSetup;
class NightVision;
}  // namespace game

namespace content {

struct SiteRecipe {
    art::GroundRecipe ground;
    float side = 400;            // metres of ground, a square centred on the origin
    int samples = 129;           // height samples a side
    glm::vec2 player_spot{0.0f}; // where the rig stands at first (world x, z); the ground is detailed there
    float detail_radius = 90;    // metres of full-detail ground around the player spot
    const art::SkyLook* sky = nullptr;  // applied at build; null: the day sky
};

struct LevelSite {
    engine::Scene* scene = nullptr;
    const engine::Terrain* terrain = nullptr;
    engine::SceneObject* sun = nullptr;     // "Directional Light", the level's main light
    game::FPSController* look = nullptr;    // the player rig's look controller
    engine::SceneObject* player = nullptr;  // the rig ("Player")
    game::NightVision* nightvision = nullptr;   // on the view camera, disabled
    game::NightVision* nightvision1 = nullptr;  // the second pass: finer grain, disabled
    game::GUI_Controller* hud = nullptr;

    // The ground's world point under (x, z), lifted by `up` metres.
    glm::vec3 on_ground(float x, float z, float up = 0) const;
};

// The rig's origin stands this far above the ground.
inline constexpr float rig_height = 1.0f;

// Builds ground, sky and sun, the player rig at the recipe's player spot, the night-vision
// effects, the action camera and the level base (HUD, tally, health, cash).
LevelSite build_level_site(engine::Scene& scene, const SiteRecipe& recipe);
// The same without the level base (its `hud` is null), for a ground that is no mission.
LevelSite build_open_site(engine::Scene& scene, const SiteRecipe& recipe);

// A shooting position: an empty object named `name` on the ground at (x, z), rig height up,
// facing `yaw` degrees (0: along +z). The set-up components copy its pose onto the player.
engine::SceneObject& add_shooting_position(const LevelSite& site, std::string_view name, float x, float z, float yaw);

// A night scene's moon, "Moonlight": a pale cold light shining along `direction` that the set-up
// leaves on. The night preset turns the main light off, and the renderer then lights the scene by
// the next live light, this one, so animals still read against the ground.
engine::SceneObject& add_moonlight(engine::Scene& scene, const glm::vec3& direction, float intensity = 0.9f);

// Binds a set-up component's night-vision control: the site's two effects, the goggles button and
// its prompt, which sits at the foot of its box so the button above leaves it readable.
void bind_night_vision(game::NightLevelSetup& setup, const LevelSite& site);

// A shooting position of a scene with several: its marker's name, where it stands (world x, z)
// and the way it faces (degrees, 0 along +z, 90 along +x).
struct Stand {
    std::string_view name;
    glm::vec2 at;
    float yaw;
};
// Adds a marker per stand and stands the rig at the first, where it waits until a level places it.
void add_stands(const LevelSite& site, std::span<const Stand> stands);

// An empty object at the origin named `name`, to hold a group of animals or scenery that a
// set-up component turns on and off as one.
engine::SceneObject& add_group(engine::Scene& scene, std::string_view name);

// Scatters `count` pieces of scenery over a ring around (x, z) between `inner` and `outer`
// metres, seeded by `seed`, each on the ground, turned and sized a little at random. Pieces
// that would fall within `keep_clear` metres of one of `clear` points (shooting positions,
// lines of sight) are left out. Placed under `parent` when given.
struct Scatter {
    art::Scenery kind = art::Scenery::conifer;
    int count = 40;
    glm::vec2 centre{0.0f};
    float inner = 20, outer = 180;
    unsigned seed = 1;
    float min_scale = 0.8f, max_scale = 1.3f;
    float keep_clear = 12;
};
void scatter_scenery(const LevelSite& site, const Scatter& how, std::initializer_list<glm::vec2> clear = {},
                     engine::SceneObject* parent = nullptr);

// A grove: `count` pieces of one kind within `radius` metres of `centre`.
struct Grove {
    art::Scenery kind;
    glm::vec2 centre;
    float radius;
    int count;
};
// Scatters each grove under `parent`, seeded `first_seed`, `first_seed` + 1, ..., keeping the
// `clear` points (the shooting positions) clear.
void plant_groves(const LevelSite& site, std::span<const Grove> groves, unsigned first_seed,
                  std::initializer_list<glm::vec2> clear, engine::SceneObject& parent);

// Ground plans, in world x and z with bearings in degrees (0 along +z, 90 along +x).
// The point `metres` from `from` on bearing `degrees`.
glm::vec2 towards(glm::vec2 from, float degrees, float metres);
// The four corners of a square loop `radius` metres about `centre`, the first on bearing `phase`.
std::array<glm::vec2, 4> loop_corners(glm::vec2 centre, float radius, float phase);
// The bearing from `from` to `to`.
float heading(glm::vec2 from, glm::vec2 to);

}  // namespace content
