// A rifle of the player rig. It turns fire, zoom and reload requests into
// bullets spawned at the view camera, runs the animation-driven firing cycle
// (shot, recovery, bolt, ready) with the magazine and reserve arithmetic,
// kicks the look controller, steps the scope through its fields of view and
// scales the look sensitivity with it, bobs and sways the model, ejects spent
// cases, plays its sounds and draws the hip crosshair or the scope overlay.
// Times are seconds of scaled game time, so the cycle slows in slow motion.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/texture.hpp"

namespace engine {
class Animation;
class AudioSource;
class Camera;
}  // namespace engine

namespace game {

class FPSController;

class Gun : public engine::Component {
public:
    // The states of the firing cycle (gunState).
    static constexpr int ready = 0, recovering = 1, cycling_bolt = 2, reload_requested = 3, reloading = 4;
    // Index the scope is set to whenever the rifle is equipped.
    static constexpr int equipped_zoom_step = 2;

    float originalWidth = 1024, originalHeight = 768;  // design canvas of the scope overlay
    glm::vec3 scale{1.0f};                              // GUI scale of the current pass
    bool Active = true;                      // the equipped rifle; an unequipped one does nothing
    engine::Prefab Bullets;                  // bullet template, spawned per shot
    float LifeTimeBullet = 5;                // seconds before a spawned bullet is removed
    engine::Prefab Shell;                    // spent-case template (a rigid body)
    engine::Ref<engine::SceneObject> ShellSpawn;  // ejection point; its right axis throws the case
    engine::Ref<engine::Camera> NormalCamera;     // the view camera: zoomed, and where bullets start
    float FireRate = 0.2f;                   // seconds between two shots at least
    float KickPower = 10;                    // recoil given to the look controller per shot, degrees
    std::vector<float> ZoomFOVLists;         // field of view of each scope step, degrees (3 or more)
    int IndexZoom = 0;                       // current scope step
    float CooldownTime = 0.8f;               // seconds of recovery after a shot before the bolt
    float BoltTime = 0.35f;                  // normalized time of the bolt clip that throws the case
    engine::TextureRef CrosshairImg;         // hip crosshair
    engine::TextureRef CrosshairZoom;        // scope overlay over the whole screen while zoomed
    bool HideGunWhileZooming = true;         // the weapon view goes off while zoomed
    engine::ClipPtr SoundGunFire, SoundBoltEnd, SoundBoltStart, SoundReloadStart, SoundReloadEnd;
    float MouseSensitive = 1;                // look sensitivity multiplier unzoomed
    bool Zooming = false;                    // the scope is up
    bool SemiAuto = false;                   // no recovery and no bolt between shots
    bool InfinityAmmo = true;                // a reload refills without drawing on the reserve
    int BulletNum = 1;                       // bullets per shot
    int Clip = 30;                           // rounds left in the magazine
    int ClipSize = 30;                       // magazine capacity
    int AmmoIn = 1;                          // rounds chambered: shots before the next bolt cycle
    int AmmoPack = 90;                       // reserve rounds
    float MouseSensitiveZoom = 0.5f;         // look sensitivity multiplier zoomed, from the step's view
    bool boltout = false;                    // this bolt cycle's case is out
    float timefire = 0;                      // time of the last shot
    int gunState = ready;
    engine::Ref<engine::AudioSource> audiosource;  // this object's own source, if any
    float fovTemp = 60;                      // the view camera's field of view at creation: unzoomed
    float cooldowntime = 0;                  // start of the current recovery
    glm::quat rotationTemp{1, 0, 0, 0};      // rest orientation of the model, local
    glm::vec3 positionTemp{0.0f};            // rest position of the model, local
    std::string IdlePose = "Idle", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";
    engine::Ref<FPSController> FPSmotor;     // the look controller on the parent object

    // Fires once when the rifle may fire now; otherwise nothing.
    void Shoot();
    // Raises or lowers the scope.
    void Zoom() { Zooming = !Zooming; }
    // One scope step in (plus >= 1) or out, within the list; only while equipped.
    void ZoomDelta(int plus);
    // Asks for a reload when the rifle is ready; ignored in any other state.
    void Reload();
    // Equips or unequips: shows or hides the rifle, lowers the scope to step 2 unzoomed, and
    // drops the model a unit below its rest pose, from where it rises into place.
    void SetActive(bool active);

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_gui(engine::Gui& gui) override;

private:
    void switch_weapon_view();
    void step_cycle(engine::Animation& animation);
    void start_bolt(engine::Animation& animation);
    void cycle_bolt(engine::Animation& animation);
    void start_reload(engine::Animation& animation);
    void finish_reload(engine::Animation& animation);
    void refill();
    void set_sensitivity();
    void zoom_view();
    void follow_time_scale();
    void spawn_bullets();
    void eject_case();
    // A camera impulse and a kick while the scope is up (the bolt jolts the view).
    void jolt_scope(float roll, float kick);
    // One-shot on the rifle's own source while "FX" is 1; missing clips and sources are skipped.
    void play(const engine::ClipPtr& clip);
    // The current step's field of view (the list is never empty when this is asked).
    float zoom_field_of_view() const;
    bool view_camera_enabled() const;
};

}  // namespace game
