// The second camera that shows a good shot. While it has the view, every
// other camera and its ears are switched off; it follows the bullet or frames
// the animal, and the whole game slows down around the hit through the global
// time scale, with the fixed physics step scaled along so that physics keeps
// its steps per real second. What to do at each moment of a bullet's flight is
// a preset's choice (AS_ActionPreset); each bullet takes one of them.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Camera;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class AS_ActionPreset;

class AS_ActionCamera : public engine::Component {
public:
    std::vector<engine::Ref<AS_ActionPreset>> ActionPresets;  // the presets to choose from
    engine::Ref<engine::SceneObject> ObjectTarget;      // what the camera looks at
    engine::Ref<engine::SceneObject> ObjectFollowing;   // what the camera follows (the bullet)
    engine::Ref<engine::SceneObject> ObjectTargetRoot;  // the targeted animal's root (its receiver's RootObject)
    glm::vec3 PositionOffset{0.0f};        // current follow offset, eased toward resting_offset
    glm::vec3 PositionFollowOffset{0.0f};  // constant extra follow offset (world units)
    glm::vec3 PositionLookAt{0.0f};        // current look-at point
    float TimeDuration = 2;        // seconds of game time the current action lasts
    float SlowTimeDuration = 2;    // seconds of game time the current slow motion lasts
    float FollowingMult = 10;      // follow speed: share of the way covered per second of step
    float FollowingReduceMult = 20;  // easing speed of PositionOffset, likewise
    int PresetIndex = -1;  // -1: a random preset per bullet; otherwise the preset to use
    bool InAction = false;   // this camera has the view
    bool Detected = false;   // a target was detected for the current bullet
    bool HitTarget = false;  // the current bullet hit a target
    float TimeChangeSpeed = 10;  // share of the gap to timeScaleTarget closed per second of game time
    // The fixed physics step at time scale 1 (seconds), taken from the scene when the camera starts.
    static float initialFixedTimeStep;
    float timeTemp = 0;      // game time the current action started
    float slowtimeTemp = 0;  // game time the current slow motion started
    std::vector<bool> cameraEnabledTemp, audiolistenerEnabledTemp;  // saved states, one per camera in cams
    float timeScaleTarget = 1;  // the time scale the game eases toward
    bool cameraTemp = false;    // the other cameras are switched off
    std::vector<engine::Ref<engine::Camera>> cams;  // every camera found when the action started

    // Where the follow offset comes to rest (world units above what is followed).
    static constexpr glm::vec3 resting_offset{0, 0.1f, 0};
    // How fast the camera turns toward what it looks at: share of the turn per second of step.
    static constexpr float turn_speed = 50;

    // The preset for the next bullet: none without presets; element PresetIndex when it is one
    // of them, else one drawn at random (so an index past the end means random too).
    AS_ActionPreset* GetPresets();
    // Takes the view for `actionduration` seconds of game time.
    void ActionBullet(float actionduration);
    // Eases the time scale toward `timescale` and holds it there for `slowduration` seconds of
    // game time.
    void Slowmotion(float timescale, float slowduration);
    void setTarget();
    // Saves and switches off every camera of the scene and its listener, once per action.
    void CameraActive();
    // Gives the cameras back the states CameraActive saved, when they are still the same number.
    void CameraRestore();
    // Ends the action: flags and targets cleared, the cameras restored.
    void ClearTarget();

    // The first action camera made in `scene` that is still there, or null. Every bullet asks
    // at its shot; the scene keeps its action cameras listed, so this scans nothing.
    static AS_ActionCamera* find(const engine::Scene& scene);

    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_destroy() override;

private:
    void ease_time_scale();
    void keep_others_off();
    void follow(float step);
    void turn_to_look_at(float step);
    engine::Camera* own_camera() const;
};

}  // namespace game
