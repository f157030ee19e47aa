#include "content/prefabs/player_rig.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/art/gui_skin.hpp"
#include "content/art/gui_textures.hpp"
#include "content/art/rifle.hpp"
#include "content/art/sounds.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/gui/screen_picture.hpp"
#include "engine/physics/physics_material.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/character_motor.hpp"
#include "game/ballistics/layers.hpp"
#include "game/ballistics/tags.hpp"
#include "game/player/fps_controller.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/player/gun.hpp"
#include "game/player/gun_handdle.hpp"

namespace content {

namespace {

// ---- the seven rifles

constexpr int rig_rifles = 7;  // numbered 1..7 as the "Gun" key names them
// Vertical field of view of the view camera unzoomed, degrees; the scope steps narrow it.
constexpr float hip_field_of_view = 60;

// What sets one rifle apart from the others. Everything else keeps the rifle's defaults.
struct RifleTuning {
    float magnification;  // at the last scope step: the shop's "Zoom" figure
    float fire_rate;      // FireRate, seconds between shots at least
    float recovery;       // CooldownTime, seconds before the bolt after a shot
    float kick;           // KickPower, degrees the aim jumps per shot
    int clip_size;        // ClipSize: bolt cycles per magazine
};

// Shop order: rifle n is "Gun" n. Heavier rifles kick harder and cycle slower.
constexpr std::array<RifleTuning, rig_rifles> rifle_tuning{{
    {2, 0.2f, 0.8f, 10, 5},    // M 24 - Bolt Action
    {4, 0.2f, 0.7f, 9, 10},    // Dragunov 2015
    {6, 0.25f, 0.8f, 12, 5},   // Magnum - Hunter's Edition
    {6, 0.2f, 0.6f, 8, 10},    // Scar 35 MOD
    {8, 0.2f, 0.6f, 8, 10},    // Scout SSG 07
    {10, 0.25f, 0.7f, 11, 6},  // Badger - Hunter's Riffle
    {12, 0.2f, 0.5f, 7, 20},   // AR 25 - Eliminator Edition
}};

constexpr int scope_step_count = 5;  // equipping selects step 3 of them (index 2)

// ---- where things sit on the rig (metres, local to the rig object, whose origin is the
// centre of the motor's capsule, 1 above the ground)

constexpr glm::vec3 eye_position{0, 0.5f, 0};       // the view camera at rest; it bobs 0.3 above
constexpr glm::vec3 gun_eye_position{0, 0.8f, 0};   // the weapon view, where the bobbing eye settles
constexpr glm::vec3 rifle_position{0.14f, 0.64f, 0.42f};  // a rifle's rest pose: low and right of the eye
constexpr float gun_view_near = 0.05f;              // the rifle is close to the weapon view

// ---- looks

// The scope overlay drawn for this screen's shape, so that the lens comes out round; made once
// per shape and shared by every rifle.
engine::TextureRef scope_for(glm::vec2 screen) {
    static std::map<float, engine::TextureRef> made;
    const float aspect = screen.x / std::max(screen.y, 1.0f);
    auto [at, fresh] = made.try_emplace(aspect);
    if (fresh) at->second = art::scope_overlay(aspect);
    return at->second;
}

// Puts `object` and everything below it on `layer`.
void set_layer_below(engine::SceneObject& object, int layer) {
    object.set_layer(layer);
    for (engine::Transform* child : object.transform().children()) set_layer_below(child->object(), layer);
}

// ---- building

// The fields of view, degrees, of five scope steps, each magnifying the same factor more than
// the one before, the last `magnification` times the unzoomed view.
std::vector<float> scope_steps(float magnification) {
    const float hip_tan = std::tan(glm::radians(hip_field_of_view) / 2);
    std::vector<float> steps;
    for (int i = 1; i <= scope_step_count; ++i) {
        const float m = std::pow(magnification, static_cast<float>(i) / scope_step_count);
        steps.push_back(glm::degrees(2 * std::atan(hip_tan / m)));
    }
    return steps;
}

game::Gun& add_rifle(engine::Scene& scene, engine::SceneObject& rig, int number, engine::Camera& view,
                     const RigTemplates& templates) {
    const RifleTuning& tuning = rifle_tuning[static_cast<std::size_t>(number - 1)];
    engine::SceneObject& rifle = scene.create("Gun" + std::to_string(number), &rig);
    rifle.transform().set_local_position(rifle_position);
    const art::RifleModel model = art::build_rifle(number, rifle);  // with its clips
    rifle.add_component<engine::AudioSource>();
    set_layer_below(rifle, game::layers::weapon_view);

    auto& gun = rifle.add_component<game::Gun>();
    gun.Bullets = templates.bullet;
    gun.Shell = templates.shell;
    gun.ShellSpawn = model.shell_spawn;
    gun.NormalCamera = view;
    gun.FireRate = tuning.fire_rate;
    gun.CooldownTime = tuning.recovery;
    gun.KickPower = tuning.kick;
    gun.ZoomFOVLists = scope_steps(tuning.magnification);
    gun.ClipSize = gun.Clip = tuning.clip_size;
    gun.CrosshairImg = art::gui_texture("CrosshairImg");
    gun.CrosshairZoom = scope_for(scene.runtime().screen_size);
    gun.SoundGunFire = art::sound("shot" + std::to_string(number), "SoundGunFire");
    gun.SoundBoltStart = art::sound("boltStart", "SoundBoltStart");
    gun.SoundBoltEnd = art::sound("boltEnd", "SoundBoltEnd");
    gun.SoundReloadStart = art::sound("reloadStart", "SoundReloadStart");
    gun.SoundReloadEnd = art::sound("reloadEnd", "SoundReloadEnd");
    return gun;
}

engine::Camera& add_view_camera(engine::Scene& scene, engine::SceneObject& rig) {
    engine::SceneObject& object = scene.create("FPSCamera", &rig);
    object.tag = "MainCamera";
    object.transform().set_local_position(eye_position);
    auto& camera = object.add_component<engine::Camera>();
    camera.field_of_view = hip_field_of_view;
    camera.culling_mask = engine::all_layers & ~(1u << game::layers::weapon_view);
    object.add_component<engine::AudioListener>();
    return camera;
}

engine::Camera& add_weapon_camera(engine::Scene& scene, engine::SceneObject& rig) {
    engine::SceneObject& object = scene.create("GunView", &rig);
    object.transform().set_local_position(gun_eye_position);
    auto& camera = object.add_component<engine::Camera>();
    camera.field_of_view = hip_field_of_view;
    camera.near_plane = gun_view_near;
    camera.depth = 1;  // over the world
    camera.clear_mode = engine::ClearMode::depth_only;
    camera.culling_mask = 1u << game::layers::weapon_view;
    return camera;
}

// The fire button picture, inside the frame the touch controls draw around it.
engine::ScreenPicture& add_fire_button(engine::Scene& scene, engine::SceneObject& rig,
                                       game::FPSInputController& controls) {
    engine::SceneObject& object = scene.create("btn_GUITexture", &rig);
    auto& picture = object.add_component<engine::ScreenPicture>();
    picture.over_gui = true;  // in sight over the scope overlay
    picture.place_on_canvas(controls.fire_frame(), {controls.originalWidth, controls.originalHeight},
                            scene.runtime().screen_size);
    const auto pictures = art::touch_button_pictures(art::TouchButton::fire);
    controls.btn_Textures.assign(pictures.begin(), pictures.end());
    picture.texture = controls.btn_Textures[0];
    return picture;
}

// The surface of the player's capsule, shared by every rig: the name is how a wood's trigger
// volume knows the player walked in.
const std::shared_ptr<engine::PhysicsMaterial>& player_material() {
    static const auto material = std::make_shared<engine::PhysicsMaterial>(engine::PhysicsMaterial{.name = "Player"});
    return material;
}

void set_control_looks(game::FPSInputController& controls) {
    controls.zoomButton = art::gui_style("zoomButton");
    controls.shootstyle = art::gui_style("shootstyle");
}

}  // namespace

game::FPSController& add_player_rig(engine::Scene& scene, const glm::vec3& position, const RigTemplates& templates,
                                    engine::SceneObject* parent) {
    engine::SceneObject& rig = scene.create("Player", parent);
    rig.tag = std::string(game::tags::Player);
    rig.transform().set_local_position(position);
    // The capsule the motor walks on, made here rather than by the motor so it carries the
    // player's surface.
    rig.add_component<engine::CapsuleCollider>().set_material(player_material());
    rig.add_component<engine::CharacterMotor>();
    auto& handler = rig.add_component<game::GunHanddle>();
    auto& look = rig.add_component<game::FPSController>();
    rig.set_layer(game::layers::player);

    engine::Camera& view = add_view_camera(scene, rig);
    look.FPSCamera = view;
    look.GunView = add_weapon_camera(scene, rig);
    for (int number = 1; number <= rig_rifles; ++number)
        handler.Guns.emplace_back(add_rifle(scene, rig, number, view, templates));

    // After the rifles, so that its buttons draw over the scope overlay (components take their
    // turns in the order they were made); the look then turns by the last frame's drag.
    auto& controls = rig.add_component<game::FPSInputController>();
    set_control_looks(controls);
    controls.btn_GUITexture = add_fire_button(scene, rig, controls);
    return look;
}

}  // namespace content
