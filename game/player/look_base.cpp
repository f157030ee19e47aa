#include "game/player/look_base.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"

namespace game {

namespace {
constexpr float full_turn = 360;          // degrees
constexpr float recoil_decay = 20;        // 1/20 of the kick goes each frame
constexpr float noise_drift = 100;        // the noise moves 1/100 of the way to its target per frame
constexpr float noise_spread = 5;         // the random factor -10..9 over this
constexpr int noise_low = -10, noise_high = 10;  // the random factor's range, high exclusive
constexpr float breath_ease = 10;         // the breath factor moves 1/10 of the way per frame
const glm::vec3 up_axis{0, 1, 0};
const glm::vec3 left_axis{-1, 0, 0};      // a positive pitch about it raises the aim
}  // namespace

float LookBase::ClampAngle(float angle, float min, float max) {
    if (angle < -full_turn) angle += full_turn;
    if (angle > full_turn) angle -= full_turn;
    return std::clamp(angle, min, max);
}

void LookBase::start_look() {
    if (auto* body = object().get_component<engine::RigidBody>()) body->set_freeze_rotation(true);
    originalRotation = transform().local_rotation();
}

void LookBase::settle_recoil_and_noise() {
    stunY += (0 - stunY) / recoil_decay;
    if (!Noise) {
        noisedeltaX = noisedeltaY = 0;
        return;
    }
    engine::Runtime& rt = runtime();
    const float t = rt.time.time;
    const float r1 = static_cast<float>(rt.random.range(noise_low, noise_high));
    const float r2 = static_cast<float>(rt.random.range(noise_low, noise_high));
    noisedeltaX += (noiseX * std::cos(t) * r1 / noise_spread - noisedeltaX) / noise_drift;
    noisedeltaY += (noiseY * std::sin(t) * r2 / noise_spread - noisedeltaY) / noise_drift;
}

void LookBase::turn(float yaw_input, float pitch_input) {
    rotationX = rotationXtemp + yaw_input + noisedeltaX * breathHolderVal;
    rotationY = rotationYtemp - pitch_input + noisedeltaY * breathHolderVal;
    // A whole turn starts the yaw over, so it never runs into the ±360 limits.
    if (rotationX >= full_turn || rotationX <= -full_turn) rotationX = rotationXtemp = 0;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);
    pose();
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / breath_ease;
    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
}

void LookBase::set_look(float yaw, float pitch) {
    rotationX = rotationXtemp = ClampAngle(yaw, minimumX, maximumX);
    rotationY = rotationYtemp = ClampAngle(pitch, minimumY, maximumY);
    pose();
}

void LookBase::pose() {
    transform().set_local_rotation(originalRotation * glm::angleAxis(glm::radians(rotationX), up_axis) *
                                   glm::angleAxis(glm::radians(rotationY + stunY), left_axis));
}

}  // namespace game
