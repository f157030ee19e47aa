/*
 * The work is split between frames and physics steps. on_frame eases the speed multiplier, settles
 * recoil and noise, turns the rig by the look input and then records the change in its angles,
 * which the rifle's sway reads. on_physics_step poses the view camera, easing it towards a bob
 * around the rest pose that on_start stored.
 */
#include "game/player/fps_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/character_motor.hpp"
#include "game/player/bob.hpp"
#include "game/state/player_settings.hpp"

namespace game {

namespace {

// The camera's bob for a pace.
Bob camera_bob(float pace) {
    // Pace is half the speed, so these limits stand for 12 and 2 units per second.
    if (pace > 6) return {2, 1.8f};
    if (pace > 1) return {1, 1};
    return {1, 0};  // standing: a steady lift of 0.3 above the rest position
}

constexpr float pace_per_speed = 0.5f;  // the bob's pace from the speed in units per second
constexpr float camera_ease = 3;        // per second of physics step

}  // namespace

// The argument is the wanted visibility: the rifle passes false while zoomed to hide itself.
void FPSController::HideGun(bool visible) {
    if (GunView) GunView->set_enabled(visible);
}

void FPSController::Move(const glm::vec3& directionVector) {
    direction = directionVector;
    glm::vec3 move = directionVector;
    if (const float length = glm::length(move); length > 0) {
        // Length 0.5 is scaled by 0.5 × 0.5 / 0.5 and comes out as 0.25; length 2 is scaled by 1 /
        // 2 and comes out as 1.
        const float kept = std::min(1.0f, length);
        move *= kept * kept / length;
    }
    if (motor) motor->input_move_direction = transform().rotation() * move;
}

void FPSController::Jump(bool jump) {
    if (motor) motor->jump = jump;
}

void FPSController::Boost(float mult) {
    if (motor) motor->speed_multiplier = mult;
}

float FPSController::player_speed() const { return motor ? glm::length(motor->velocity()) : 0.0f; }

void FPSController::on_start() {
    if (!FPSCamera)
        for (engine::Transform* child : transform().children())
            if (auto* camera = child->object().get_component_in_children<engine::Camera>()) {
                FPSCamera = camera;
                break;
            }
    if (FPSCamera) {
        // The bob is added to this stored pose rather than to the current one, so offsets do not
        // pile up.
        localCameraPositionTemp = FPSCamera->transform().local_position();
        localCameraRotationTemp = FPSCamera->transform().local_rotation();
    }
    motor = object().get_component<engine::CharacterMotor>();
    // The look works without a motor; only walking, boosts and the pace of the bob need one.
    if (!motor)
        runtime().log.write("FPSController on \"" + object().name + "\": no CharacterMotor; the player cannot walk");
    start_look();
}

void FPSController::on_frame() {
    ease_speed_multiplier();
    settle_recoil_and_noise();
    const float dt = runtime().time.delta_time;
    // A player who inverts the look turns the pitch the other way; the yaw stays.
    const float pitch_sign = read_player_settings(runtime().store()).invert_look ? -1.0f : 1.0f;
    turn(mouseDirection.x * sensitivityX * sensitivityXMult * dt,
         pitch_sign * mouseDirection.y * sensitivityY * sensitivityYMult * dt);
    measure_turn();
}

void FPSController::ease_speed_multiplier() {
    if (!motor) return;
    float& m = motor->speed_multiplier;
    // Closes delta_time's share of the gap to 1: from 2, a frame of 0.1 s leaves 1.9, the next
    // 1.81.
    m += (1 - m) * runtime().time.delta_time;
}

void FPSController::measure_turn() {
    const glm::vec3 now = transform().euler_angles();
    rotationDif = now - lastRotation;
    lastRotation = now;
}

void FPSController::on_physics_step() { bob_camera(); }

void FPSController::bob_camera() {
    const engine::Time& time = runtime().time;
    // A step of 0.02 s gives 0.06; the clamp stops a long step from overshooting the pose.
    const float ease = std::clamp(time.delta_time * camera_ease, 0.0f, 1.0f);
    localCameraRotationOffset = glm::mix(localCameraRotationOffset, glm::vec3(0.0f), ease);
    if (!FPSCamera) return;
    const Bob bob = camera_bob(pace_per_speed * player_speed());
    engine::Transform& camera = FPSCamera->transform();
    const glm::vec3 bobbed = localCameraPositionTemp + bob_offset(bob, time.time);
    camera.set_local_position(glm::mix(camera.local_position(), bobbed, ease));
    // The impulse fades while the camera chases it, so a roll swings out part of the way and then
    // returns to rest.
    const glm::vec3 rest_angles = engine::quat_to_euler(localCameraRotationTemp) + localCameraRotationOffset;
    camera.set_local_rotation(glm::slerp(camera.local_rotation(), engine::euler_to_quat(rest_angles), ease));
}

}  // namespace game
