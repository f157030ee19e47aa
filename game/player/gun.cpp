#include "game/player/gun.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/camera.hpp"
#include "game/player/bob.hpp"
#include "game/player/crosshair.hpp"
#include "game/player/fps_controller.hpp"
#include "game/player/shots_per_bolt.hpp"
#include "game/state/player_settings.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

namespace {

constexpr float stopping_fade = 0.5f;   // seconds: into the bolt and the reload, stopping the rest
constexpr float idle_fade = 0.3f;       // seconds: back to the idle clip
constexpr float clip_done = 0.9f;       // normalized time at which the bolt and the reload count as done
constexpr float zoom_ease = 10;         // the view moves 1/10 of the way to its target each frame
constexpr float zoom_sensitivity = 0.16f / 10;  // look multiplier per degree of scoped view
constexpr float lowest_pitch = 0.5f;    // the rifle's sounds never play slower than half speed
constexpr float case_push = 2;          // newtons along the ejection point's right axis
// A case spins about a random axis at this rate, radians per second. Pushed by a torque, a
// case of a few grams would spin millions of times a second and bounce off into the sky.
constexpr float case_spin = 7;
constexpr float case_life = 5;          // seconds
constexpr float drop_on_equip = 1;      // units below the rest pose a freshly equipped rifle starts
constexpr float sway_follow = 4, sway_turn = 3;  // per second of physics step
constexpr float pace_per_speed = 0.5f;  // the bob's pace from the speed in units per second
constexpr float fastest_pace = 10;      // a sprint bobs no more than this
constexpr float roll_per_strafe = 7;    // degrees of roll per unit of sideways move input
// The bolt jolts the scoped view: a roll (degrees) and a kick when it starts, a smaller pair
// the other way when the case flies out.
constexpr float bolt_start_roll = 20, bolt_start_kick = 0.2f;
constexpr float case_out_roll = -5, case_out_kick = 0.1f;

// The rifle model's bob for a pace, gentler than the camera's.
Bob weapon_bob(float pace) {
    if (pace > 5) return {0.2f, 1.4f};
    if (pace >= 2) return {0.1f, 1};
    return {0.05f, 0};  // standing: a steady lift of 0.015
}

}  // namespace

void Gun::on_create() {
    rotationTemp = transform().local_rotation();
    positionTemp = transform().local_position();
    transform().set_local_position(positionTemp - glm::vec3(0, drop_on_equip, 0));
    if (engine::Transform* parent = transform().parent()) FPSmotor = parent->object().get_component<FPSController>();
    if (NormalCamera) fovTemp = NormalCamera->field_of_view;
    if (ZoomFOVLists.size() < equipped_zoom_step + 1)
        runtime().log.write("Gun \"" + object().name + "\": ZoomFOVLists holds " + std::to_string(ZoomFOVLists.size()) +
                            " steps, fewer than the 3 equipping expects; the scope stays on the last one");
}

void Gun::on_start() {
    if (auto* animation = object().get_component<engine::Animation>()) animation->animate_even_when_off_screen = true;
    Zooming = false;
    audiosource = object().get_component<engine::AudioSource>();
}

// ---- requests

void Gun::Shoot() {
    const float now = runtime().time.time;
    if (!Active || !(timefire + FireRate < now) || gunState != ready || AmmoIn < 1) return;
    if (FPSmotor) FPSmotor->Stun(KickPower);
    play(SoundGunFire);
    spawn_bullets();
    boltout = false;
    if (auto* animation = object().get_component<engine::Animation>()) {
        animation->stop();
        animation->play(ShootPose);
    }
    timefire = cooldowntime = now;
    if (!SemiAuto) {
        gunState = recovering;
        --AmmoIn;
        return;
    }
    eject_case();
    if (Clip < 1) {
        gunState = reload_requested;
    } else {
        AmmoIn = 1;
        --Clip;
    }
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (plus >= 1 && IndexZoom < last)
        ++IndexZoom;
    else if (plus < 1 && IndexZoom >= 1)
        --IndexZoom;
}

void Gun::Reload() {
    if (gunState == ready) gunState = reload_requested;
}

void Gun::SetActive(bool active) {
    Active = active;
    object().set_active(active);
    Zooming = false;
    IndexZoom = equipped_zoom_step;
    transform().set_local_position(positionTemp - glm::vec3(0, drop_on_equip, 0));
}

// ---- every frame

void Gun::on_frame() {
    switch_weapon_view();
    auto* animation = object().get_component<engine::Animation>();
    if (!animation || !Active) return;
    step_cycle(*animation);
    set_sensitivity();
    zoom_view();
    follow_time_scale();
}

void Gun::switch_weapon_view() {
    if (HideGunWhileZooming && FPSmotor && view_camera_enabled()) FPSmotor->HideGun(!Zooming);
}

void Gun::step_cycle(engine::Animation& animation) {
    switch (gunState) {
        case ready:
            if (AmmoIn >= 1) return;
            if (Clip < 1)
                gunState = reload_requested;
            else
                start_bolt(animation);
            return;
        case recovering:
            if (runtime().time.time >= cooldowntime + CooldownTime) gunState = ready;
            return;
        case cycling_bolt: cycle_bolt(animation); return;
        case reload_requested: start_reload(animation); return;
        case reloading: finish_reload(animation); return;
        default: return;
    }
}

void Gun::start_bolt(engine::Animation& animation) {
    animation.default_clip = BoltPose;
    animation.cross_fade(BoltPose, stopping_fade);
    gunState = cycling_bolt;
    jolt_scope(bolt_start_roll, bolt_start_kick);
    play(SoundBoltStart);
    --Clip;
}

void Gun::cycle_bolt(engine::Animation& animation) {
    const float t = animation.normalized_time(animation.default_clip);
    if (t > BoltTime && !boltout) {
        eject_case();
        boltout = true;
        jolt_scope(case_out_roll, case_out_kick);
    }
    if (t > clip_done) {
        gunState = ready;
        // A "Gun" outside 1..7 leaves AmmoIn as it is: the rifle cycles on and cannot fire.
        if (const auto shots = shots_per_bolt(runtime().store().get(keys::Gun))) AmmoIn = *shots;
        animation.cross_fade(IdlePose, idle_fade);
        play(SoundBoltEnd);
        return;
    }
    // Checked after the time, so a bolt clip that has just run out is not started over.
    if (!animation.is_playing(animation.default_clip)) animation.play();
}

void Gun::start_reload(engine::Animation& animation) {
    if (!animation.has_clip(ReloadPose) || AmmoPack <= 0) return;
    animation.default_clip = ReloadPose;
    animation.cross_fade(ReloadPose, stopping_fade);
    gunState = reloading;
    Zooming = false;
    play(SoundReloadStart);
}

void Gun::finish_reload(engine::Animation& animation) {
    if (!animation.has_clip(ReloadPose) || !(animation.normalized_time(ReloadPose) > clip_done)) return;
    gunState = ready;
    refill();
    if (Clip < 1) return;
    animation.cross_fade(IdlePose, idle_fade);
    play(SoundReloadEnd);
}

void Gun::refill() {
    // A reload always swaps the magazine: rounds still in it are not put back.
    if (InfinityAmmo) {
        Clip = ClipSize;
    } else if (AmmoPack < ClipSize) {
        Clip = AmmoPack;
        AmmoPack = 0;
    } else {
        Clip = ClipSize;
        AmmoPack -= ClipSize;
    }
}

void Gun::set_sensitivity() {
    if (!FPSmotor) return;
    // The player's own look and scope speeds scale the rifle's.
    const PlayerSettings player = read_player_settings(runtime().store());
    FPSmotor->sensitivityXMult = FPSmotor->sensitivityYMult =
        Zooming ? MouseSensitiveZoom * player.scope_sensitivity : MouseSensitive * player.look_sensitivity;
    FPSmotor->Noise = Zooming;
}

void Gun::zoom_view() {
    if (!NormalCamera) return;
    float& fov = NormalCamera->field_of_view;
    if (!Zooming) {
        fov += (fovTemp - fov) / zoom_ease;
        return;
    }
    if (ZoomFOVLists.empty()) return;
    const float step = zoom_field_of_view();
    MouseSensitiveZoom = MouseSensitive * zoom_sensitivity * step;
    fov += (step - fov) / zoom_ease;
}

float Gun::zoom_field_of_view() const {
    const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    return ZoomFOVLists[static_cast<std::size_t>(std::clamp(IndexZoom, 0, last))];
}

void Gun::follow_time_scale() {
    if (audiosource) audiosource->set_pitch(std::max(runtime().time.time_scale, lowest_pitch));
}

// ---- shots and cases

void Gun::spawn_bullets() {
    if (!Bullets || !NormalCamera) return;
    const engine::Camera& camera = *NormalCamera;
    // From the middle of the near plane along the line of sight, so a shot lands under the
    // crosshair at any range and any zoom.
    const glm::vec2 screen = runtime().screen_size;
    const glm::vec3 start = camera.screen_to_world({screen.x / 2, screen.y / 2, camera.near_plane});
    const glm::quat rotation = camera.transform().rotation();
    for (int i = 0; i < BulletNum; ++i) {
        engine::SceneObject& bullet = scene().spawn(Bullets, "Bullet", start, rotation);
        scene().destroy(bullet, LifeTimeBullet);
    }
}

void Gun::eject_case() {
    if (!Shell || !ShellSpawn) return;
    const engine::Transform& spawn = ShellSpawn->transform();
    engine::SceneObject& shell = scene().spawn(Shell, "Shell", spawn.position(), spawn.rotation());
    if (auto* body = shell.get_component<engine::RigidBody>()) {
        body->add_force(spawn.right() * case_push);
        const glm::vec3 axis = engine::quat_to_euler(runtime().random.rotation());
        if (glm::length(axis) > 0) body->set_angular_velocity(glm::normalize(axis) * case_spin);
    }
    scene().destroy(shell, case_life);
}

void Gun::jolt_scope(float roll, float kick) {
    if (!FPSmotor || !Zooming) return;
    FPSmotor->CameraForceRotation({0, 0, roll});
    FPSmotor->Stun(kick);
}

void Gun::play(const engine::ClipPtr& clip) {
    if (clip && audiosource && runtime().store().get(keys::FX) == 1) audiosource->play_one_shot(clip);
}

bool Gun::view_camera_enabled() const { return NormalCamera && NormalCamera->is_live(); }

// ---- bob and sway

void Gun::on_physics_step() {
    if (!FPSmotor || !Active) return;
    const engine::Time& time = runtime().time;
    const float step = time.delta_time;  // the fixed step, inside a physics step
    const Bob bob = weapon_bob(std::clamp(pace_per_speed * FPSmotor->player_speed(), 0.0f, fastest_pace));
    engine::Transform& model = transform();
    model.set_local_position(glm::mix(model.local_position(), positionTemp + bob_offset(bob, time.time),
                                      std::clamp(step * sway_follow, 0.0f, 1.0f)));
    const glm::vec3 rest = engine::quat_to_euler(rotationTemp);
    const glm::quat swayed = engine::euler_to_quat({rest.x + FPSmotor->rotationDif.x, rest.y + FPSmotor->rotationDif.y,
                                                    rest.z + roll_per_strafe * FPSmotor->direction.x});
    model.set_local_rotation(glm::slerp(model.local_rotation(), swayed, std::clamp(step * sway_turn, 0.0f, 1.0f)));
}

// ---- overlay

void Gun::on_gui(engine::Gui& gui) {
    if (!Active || !view_camera_enabled()) return;
    if (!Zooming) {
        draw_centre_crosshair(gui, CrosshairImg);
        return;
    }
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    scale = canvas.scale();
    if (CrosshairZoom) gui.draw_texture({0, 0, originalWidth, originalHeight}, CrosshairZoom);
}

}  // namespace game
