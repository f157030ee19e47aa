/*
 * Builds a meadow to look at the game's art in, with two small components that keep it moving. The
 * ground comes first, because the scenery, animals, rifle rack and camera target all take their
 * heights from its terrain. One component steps an object through its animation clips; the other
 * turns touches and keys into a yaw, pitch and distance, and places the camera from them every
 * frame. The ground recipe is made twice, once for the ground and once for the water, and both
 * must agree.
 */
#include "content/scenes/gallery.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/animal.hpp"
#include "content/art/effects.hpp"
#include "content/art/ground.hpp"
#include "content/art/mesh_kit.hpp"
#include "content/art/rifle.hpp"
#include "content/art/scenery.hpp"
#include "content/art/sky.hpp"
#include "content/prefabs/atmosphere.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "engine/world/terrain.hpp"

namespace content {

namespace {

using namespace content::art;

// Cross-fades its object's animation to the next of `clips` every `seconds_per_clip`.
class ClipCycle : public engine::Component {
public:
    std::vector<std::string> clips;
    float seconds_per_clip = 4.0f;  // scaled game seconds
    float fade_seconds = 0.3f;

    // Looks for the Animation on its own object, so the component has to sit where the animation
    // is. Without one, or with no clips, on_frame does nothing.
    void on_start() override {
        animation_ = object().get_component<engine::Animation>();
        if (animation_ && !clips.empty()) animation_->play(clips.front());
    }

    void on_frame() override {
        if (!animation_ || clips.empty()) return;
        elapsed_ += runtime().time.delta_time;
        if (elapsed_ < seconds_per_clip) return;
        // Starting again from zero drops the overshoot, so a clip lasts up to one frame longer
        // than seconds_per_clip.
        elapsed_ = 0;
        // Wraps after the last clip: with three clips the index runs 0, 1, 2, 0. With a single
        // clip it stays 0 and the same clip is asked for again. The empty check above also keeps
        // this from dividing by zero.
        next_ = (next_ + 1) % clips.size();
        animation_->cross_fade(clips[next_], fade_seconds);
    }

private:
    engine::Ref<engine::Animation> animation_;
    float elapsed_ = 0;
    std::size_t next_ = 0;
};

// Keeps its camera on a sphere round `target`, looking at it. A drag turns it round
// (sideways) and up or down; a two-finger pinch, or the Up and Down keys, bring it nearer
// or take it further away.
class OrbitView : public engine::Component {
public:
    glm::vec3 target{0.0f};
    float distance = 12.0f;           // metres
    float yaw = 0.0f;                 // degrees round the target; 0 looks along +z
    float pitch = 12.0f;              // degrees above the target's level
    float degrees_per_pixel = 0.25f;

    void on_start() override { place(); }

    void on_frame() override {
        const engine::Input& input = runtime().input;
        const std::vector<engine::Touch>& touches = input.touches();
        // Two or more fingers only zoom, using the first two touches, so a pinch does not also
        // turn the view.
        if (touches.size() >= 2) {
            pinch(touches[0], touches[1]);
        } else {
            for (const engine::Touch& touch : touches) {
                if (touch.phase != engine::TouchPhase::moved) continue;
                yaw -= touch.delta.x * degrees_per_pixel;
                // At 90 degrees the camera would stand straight above the target and yaw would no
                // longer move it; the limit of 70 stays well short of that, and 2 keeps it above
                // the target's level.
                pitch = std::clamp(pitch - touch.delta.y * degrees_per_pixel, 2.0f, 70.0f);
            }
        }
        // The two factors undo each other: from 14 m, Up gives 14 / 1.25 = 11.2 m and Down brings
        // back 14 m, unless a limit in zoom cuts in.
        if (input.key_down(engine::Key::Up)) zoom(1 / zoom_step);
        if (input.key_down(engine::Key::Down)) zoom(zoom_step);
        place();
    }

private:
    static constexpr float zoom_step = 1.25f;

    void zoom(float factor) { distance = std::clamp(distance * factor, 2.0f, 60.0f); }

    // The span between two fingers now against a frame ago: spreading them comes nearer.
    void pinch(const engine::Touch& a, const engine::Touch& b) {
        // Subtracting each finger's delta gives its place a frame ago. A span growing from 100 to
        // 125 pixels gives a factor of 0.8, so 14 m becomes 11.2 m. Spans of a pixel or less are
        // ignored, which keeps the division from blowing up when the fingers meet.
        const float now = glm::distance(a.position, b.position);
        const float before = glm::distance(a.position - a.delta, b.position - b.delta);
        if (now > 1 && before > 1) zoom(before / now);
    }

    void place() {
        const float y = glm::radians(yaw), p = glm::radians(pitch);
        // A unit vector from the target to the camera, so distance alone sets the range. At yaw 0
        // and pitch 0 it is (0, 0, -1): the camera stands on the -z side and looks along +z.
        const glm::vec3 back(-std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p));
        transform().set_position(target + back * distance);
        transform().look_at(target);
    }
};

constexpr glm::vec2 row_centre{0, 8};  // world x, z of the middle of the animal row

// Must return the same recipe on every call: build_gallery shapes the ground from one copy and
// add_scenery sets the water from another.
GroundRecipe meadow() {
    GroundRecipe recipe;
    recipe.ground = Ground::grassland;
    recipe.seed = 3;
    recipe.relief = 10.0f;
    recipe.flats = {{row_centre, 22.0f}};
    recipe.lakes = {{.centre = {-26, 30}, .radius = 9.0f, .depth = 1.5f, .drop = 0.6f}};
    return recipe;
}

glm::vec3 on_ground(const engine::Terrain& terrain, float x, float z, float above = 0.0f) {
    return {x, terrain.height(x, z) + above, z};
}

void add_animals(engine::Scene& scene, const engine::Terrain& terrain) {
    // Left to right along the row, birds hovering at the end; x in metres.
    struct Exhibit {
        AnimalKind kind;
        float x;
        float hover;  // metres above the ground
    };
    static constexpr std::array<Exhibit, 8> row = {{{AnimalKind::stag, -7.0f, 0},
                                                    {AnimalKind::wolf, -4.7f, 0},
                                                    {AnimalKind::boar, -2.7f, 0},
                                                    {AnimalKind::bear, -0.4f, 0},
                                                    {AnimalKind::lion, 2.2f, 0},
                                                    {AnimalKind::rabbit, 4.0f, 0},
                                                    {AnimalKind::duck, 5.2f, 1.2f},
                                                    {AnimalKind::eagle, 7.0f, 1.6f}}};
    for (const Exhibit& e : row) {
        engine::SceneObject& root = scene.create(std::string(animal_name(e.kind)) + " exhibit");
        root.transform().set_position(on_ground(terrain, e.x, row_centre.y, e.hover));
        // Turned a little toward the camera so both the profile and the face show.
        root.transform().set_euler_angles({0, -120, 0});
        // The cycle goes on the model that build_animal returns, not on the root, because it
        // searches only its own object for the Animation.
        const AnimalModel animal = build_animal(e.kind, root);
        auto& cycle = animal.model->add_component<ClipCycle>();
        for (std::string_view clip : animal_clip_names(e.kind)) cycle.clips.emplace_back(clip);
    }
}

void add_rifle_rack(engine::Scene& scene, const engine::Terrain& terrain) {
    // At the right end of the row, turned toward the camera.
    engine::SceneObject& rack = scene.create("Rifle rack");
    rack.transform().set_position(on_ground(terrain, 10.0f, 7.0f));
    rack.transform().set_euler_angles({0, 36, 0});
    MeshBuilder wood("rack", 4);
    wood.paint({0.74f, 0.62f, 0.45f});
    wood.box({2.0f, 2.35f, 0.05f}, at({0.1f, 1.2f, 0.12f}));
    for (float x : {-0.85f, 1.05f}) wood.box({0.08f, 2.5f, 0.08f}, at({x, 1.25f, 0.12f}));
    wood.box({2.0f, 0.05f, 0.3f}, at({0.1f, 0.3f, 0.0f}));
    show_mesh(rack, wood.share());
    for (int n = 1; n <= rifle_count; ++n) {
        // Barrels to the right, right sides facing the camera; rifle 1 at the top.
        engine::SceneObject& gun = scene.create("Gun" + std::to_string(n), &rack);
        // Rifles hang 0.28 m apart going down: rifle 1 at 2.25 m, rifle 7 at 2.25 - 6 * 0.28 =
        // 0.57 m, still clear of the shelf at 0.3 m. More rifles or a wider gap would need a
        // taller rack.
        gun.transform().set_local_position({0, 2.25f - 0.28f * static_cast<float>(n - 1), 0});
        gun.transform().set_local_rotation(engine::euler_to_quat({0, 90, 0}));
        build_rifle(n, gun);
    }
    // Three spent cases on the shelf and a puff of dust beside the rack that keeps going off.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& shell = scene.create("Shell", &rack);
        // The shelf is 0.05 m thick about 0.3 m, so its top is at 0.325 m and the cases' origins
        // lie 1 cm above it.
        shell.transform().set_local_position({-0.5f + 0.12f * static_cast<float>(i), 0.335f, -0.05f});
        shell.transform().set_local_rotation(engine::euler_to_quat({90, 20.0f * static_cast<float>(i), 0}));
        show_mesh(shell, spent_case_mesh());
    }
    engine::SceneObject& puff = scene.create("Impact puff");
    puff.transform().set_position(on_ground(terrain, 8.5f, 4.5f, 0.05f));
    build_impact_puff(puff, dust_puff, 11);
    auto& again = puff.add_component<ClipCycle>();
    again.clips = {"puff"};
    again.seconds_per_clip = 1.5f;
}

void add_scenery(engine::Scene& scene, const engine::Terrain& terrain) {
    struct Placed {
        Scenery kind;
        int variant;
        float x, z, yaw, scale;
    };
    // The count must match the entries: too few would leave zeroed ones, placed at the origin with
    // scale 0.
    static constexpr std::array<Placed, 24> layout = {{
        {Scenery::conifer, 0, -20, 26, 0, 1},      {Scenery::conifer, 1, -15, 34, 40, 1.1f},
        {Scenery::conifer, 2, -6, 38, 90, 0.9f},   {Scenery::conifer, 3, 4, 36, 10, 1.2f},
        {Scenery::broadleaf, 0, 12, 28, 0, 1},     {Scenery::broadleaf, 1, 20, 34, 60, 1.1f},
        {Scenery::broadleaf, 2, -2, 46, 0, 1.2f},  {Scenery::broadleaf, 3, 26, 20, 120, 0.9f},
        {Scenery::snowy_conifer, 0, 32, 40, 0, 1}, {Scenery::snowy_conifer, 2, 38, 30, 0, 1.1f},
        {Scenery::conifer, 1, -34, 16, 0, 1},      {Scenery::broadleaf, 1, -30, 44, 0, 1},
        {Scenery::bush, 0, -12, 16, 0, 1},         {Scenery::bush, 1, 11, 17, 50, 1},
        {Scenery::bush, 2, 16, 12, 0, 1.2f},       {Scenery::bush, 3, -17, 10, 90, 0.9f},
        {Scenery::rock, 0, -7, 15, 0, 1},          {Scenery::rock, 1, 13, 19, 30, 1.3f},
        {Scenery::rock, 2, 14, 22, 0, 1},          {Scenery::rock, 3, -3, 20, 60, 0.8f},
        {Scenery::reeds, 0, -20, 27, 0, 1},        {Scenery::reeds, 1, -23, 23, 0, 1},
        {Scenery::reeds, 2, -31, 25, 0, 1},        {Scenery::reeds, 3, -28, 37, 0, 1},
    }};
    for (const Placed& p : layout)
        place_scenery(scene, p.kind, p.variant, on_ground(terrain, p.x, p.z), p.yaw, p.scale);
    const float ground_y = terrain.transform().position().y;
    const GroundRecipe recipe = meadow();
    for (const Basin& lake : recipe.lakes) {
        engine::SceneObject& water = scene.create("Water");
        // The water level is added to the ground object's own height, and the y of the lake's
        // centre is world z.
        water.transform().set_position({lake.centre.x, ground_y + water_level(recipe, lake), lake.centre.y});
        // Five per cent wider than the lake, 9.45 m for a radius of 9 m, so the sheet's edge
        // reaches past the basin's nominal rim.
        show_mesh(water, water_mesh(lake.radius * 1.05f));
        add_water_sound(water);
    }
}

}  // namespace

void build_gallery(engine::Scene& scene) {
    engine::SceneObject& sun = scene.create("Directional Light");
    auto& light = sun.add_component<engine::Light>();
    // The light is passed in for the sky to set up, so it has to exist by now.
    apply_sky(day_sky(), engine::RenderSettings::of(scene.runtime()), &light);

    engine::SceneObject& ground = build_ground(scene, meadow(), {-150, 0, -150}, {300, 300}, 129, row_centre, 40);
    const engine::Terrain& terrain = *ground.get_component<engine::Terrain>();
    add_scenery(scene, terrain);
    add_animals(scene, terrain);
    add_rifle_rack(scene, terrain);

    engine::SceneObject& camera = scene.create("Main Camera");
    camera.tag = "MainCamera";
    auto& lens = camera.add_component<engine::Camera>();
    lens.field_of_view = 50.0f;
    auto& orbit = camera.add_component<OrbitView>();
    // Midway between the stag at x = -7 and the rack at x = 10, and 1 m above the ground.
    orbit.target = on_ground(terrain, 1.5f, 7.0f, 1.0f);
    orbit.distance = 14.0f;
    // With yaw 0 and 14 m this starts the camera about 1.5 m above the target (14 * sin 6°), near
    // z = -6.9.
    orbit.pitch = 6.0f;
    add_screenshot_key(scene);  // pictures of the art
}

}  // namespace content
