#include "game/ballistics/as_action_camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/runtime.hpp"
#include "engine/world/camera.hpp"
#include "game/ballistics/as_action_preset.hpp"

namespace game {

float AS_ActionCamera::initialFixedTimeStep = 1;

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The share of the way a motion covers in one step: never past its goal, whatever the step.
float share(float step, float speed) { return std::clamp(step * speed, 0.0f, 1.0f); }

engine::AudioListener* listener_of(const engine::Camera& camera) {
    return camera.object().get_component<engine::AudioListener>();
}

}  // namespace

void AS_ActionCamera::on_start() {
    // A step of 0 (a scene built while paused) is no step to scale: the last good one is kept.
    if (const float step = runtime().time.fixed_delta_time; step > 0) initialFixedTimeStep = step;
}

void AS_ActionCamera::on_destroy() {
    // The next scene starts with physics at its normal pace, not at the pace of a pause or a
    // slow motion this camera was in the middle of.
    if (initialFixedTimeStep > 0) runtime().time.fixed_delta_time = initialFixedTimeStep;
}

AS_ActionCamera* AS_ActionCamera::find(const engine::Scene& in) { return in.find_component<AS_ActionCamera>(); }

AS_ActionPreset* AS_ActionCamera::GetPresets() {
    if (ActionPresets.empty()) return nullptr;
    const int count = static_cast<int>(ActionPresets.size());
    const int index = PresetIndex >= 0 && PresetIndex < count ? PresetIndex : runtime().random.range(0, count);
    return ActionPresets[static_cast<std::size_t>(index)].get();
}

void AS_ActionCamera::ActionBullet(float actionduration) {
    TimeDuration = actionduration;
    setTarget();
}

void AS_ActionCamera::Slowmotion(float timescale, float slowduration) {
    timeScaleTarget = timescale;
    SlowTimeDuration = slowduration;
    slowtimeTemp = runtime().time.time;
}

void AS_ActionCamera::setTarget() {
    timeTemp = runtime().time.time;
    InAction = true;
    CameraActive();
    if (engine::Camera* camera = own_camera()) {
        camera->set_enabled(true);
        if (engine::AudioListener* ears = listener_of(*camera)) ears->set_enabled(true);
    }
}

void AS_ActionCamera::CameraActive() {
    if (cameraTemp) return;
    cams.clear();
    cameraEnabledTemp.clear();
    audiolistenerEnabledTemp.clear();
    for (engine::Camera* camera : scene().find_components<engine::Camera>()) {
        engine::AudioListener* ears = listener_of(*camera);
        cams.emplace_back(camera);
        cameraEnabledTemp.push_back(camera->enabled());
        audiolistenerEnabledTemp.push_back(ears && ears->enabled());
        camera->set_enabled(false);
        if (ears) ears->set_enabled(false);
    }
    cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
    cameraTemp = false;
    const std::vector<engine::Camera*> now = scene().find_components<engine::Camera>();
    if (now.empty() || now.size() != cameraEnabledTemp.size()) return;
    for (std::size_t i = 0; i < now.size(); ++i) {
        now[i]->set_enabled(cameraEnabledTemp[i]);
        if (engine::AudioListener* ears = listener_of(*now[i])) ears->set_enabled(audiolistenerEnabledTemp[i]);
    }
}

void AS_ActionCamera::ClearTarget() {
    InAction = Detected = HitTarget = false;
    ObjectFollowing.reset();
    ObjectTargetRoot.reset();
    ObjectTarget.reset();
    CameraRestore();
}

void AS_ActionCamera::on_frame() {
    ease_time_scale();
    const float now = runtime().time.time;
    if (InAction && now >= timeTemp + TimeDuration) ClearTarget();
    if (now >= slowtimeTemp + SlowTimeDuration) timeScaleTarget = 1;
    keep_others_off();
}

void AS_ActionCamera::ease_time_scale() {
    engine::Time& time = runtime().time;
    // dt is scaled game time: the easing crawls while time is slow and stops while paused.
    const float ts = time.time_scale;
    const float next = ts + (timeScaleTarget - ts) * share(time.delta_time, TimeChangeSpeed);
    if (next >= 0 && next <= 100) time.time_scale = next;  // refuses NaN too
    // Physics keeps its steps per real second; at time scale 0 the step is 0 and physics waits.
    time.fixed_delta_time = initialFixedTimeStep * time.time_scale;
}

void AS_ActionCamera::keep_others_off() {
    if (!cameraTemp) return;
    const engine::Camera* mine = own_camera();
    for (const engine::Ref<engine::Camera>& camera : cams)
        if (camera && camera.get() != mine) camera->set_enabled(false);
}

void AS_ActionCamera::on_physics_step() {
    if (!InAction) return;
    const float step = runtime().time.delta_time;  // the scaled fixed step
    if (const engine::SceneObject* target = ObjectTarget.get()) {
        const glm::vec3 at = target->transform().position();
        if (finite(at)) PositionLookAt = at;
    }
    follow(step);
    turn_to_look_at(step);
}

void AS_ActionCamera::follow(float step) {
    const engine::SceneObject* followed = ObjectFollowing.get();
    if (!followed) return;
    const glm::vec3 goal = followed->transform().position() + PositionOffset + PositionFollowOffset;
    if (!finite(goal)) return;
    PositionOffset = glm::mix(PositionOffset, resting_offset, share(step, FollowingReduceMult));
    transform().set_position(glm::mix(transform().position(), goal, share(step, FollowingMult)));
}

void AS_ActionCamera::turn_to_look_at(float step) {
    const glm::vec3 from = transform().position();
    const glm::vec3 to = PositionLookAt - from;
    if (!finite(to) || glm::dot(to, to) < 1e-8f) return;  // nowhere to look
    const glm::quat facing = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
    if (!std::isfinite(facing.w)) return;  // straight up or down
    transform().set_rotation(glm::slerp(transform().rotation(), facing, share(step, turn_speed)));
}

engine::Camera* AS_ActionCamera::own_camera() const { return object().get_component<engine::Camera>(); }

}  // namespace game
