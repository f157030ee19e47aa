// The look controller of the player rig. It turns the look input into the yaw
// and pitch of the rig, adds the rifle's aim noise, breath and recoil, and at
// every physics step bobs the view camera with the player's pace and eases
// short camera impulses (the bolt's roll) back out. The rifle drives it every
// frame; the touch controls write its look input. The view camera and the
// weapon-view camera are children of its object, beside a character motor.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.hpp"
#include "game/player/look_base.hpp"

namespace engine {
class Camera;
class CharacterMotor;
}  // namespace engine

namespace game {

class FPSController : public LookBase {
public:
    engine::Ref<engine::CharacterMotor> motor;  // the motor on the same object, found at start
    glm::vec2 mouseDirection{0.0f};             // this frame's look input, pixels of drag (x right, y down)
    engine::Ref<engine::Camera> FPSCamera;      // the view camera; the first camera below when not set
    engine::Ref<engine::Camera> GunView;        // the weapon-view camera, which draws the rifle
    float sensitivityXMult = 1, sensitivityYMult = 1;  // written by the rifle (lower while zoomed)
    glm::vec3 direction{0.0f};                  // the last move input given to Move
    glm::vec3 rotationDif{0.0f};                // change of the rig's world Euler angles over the last frame
    glm::vec3 lastRotation{0.0f};               // the rig's world Euler angles at the end of the last frame
    glm::vec3 localCameraPositionTemp{0.0f};    // rest local position of the view camera
    glm::quat localCameraRotationTemp{1, 0, 0, 0};  // rest local rotation of the view camera
    glm::vec3 localCameraRotationOffset{0.0f};  // camera rotation impulse, Euler degrees, easing to zero

    // A camera rotation impulse (Euler degrees) that eases back out.
    void CameraForceRotation(const glm::vec3& axis) { localCameraRotationOffset = axis; }
    // Switches the weapon-view camera on or off.
    void HideGun(bool visible);
    // Sets this frame's look input.
    void Aim(const glm::vec2& look) { mouseDirection = look; }
    // Walks the motor along `directionVector` in the rig's axes; a length l above zero becomes
    // min(1, l)², so light input walks slowly and anything past 1 is full speed.
    void Move(const glm::vec3& directionVector);
    // While set, the motor jumps whenever it is on the ground.
    void Jump(bool jump);
    // A speed multiplier for the motor that eases back to 1 over about a second.
    void Boost(float mult);

    // The speed of the character the motor moves, world units per second (0 without a motor).
    float player_speed() const;
    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;

private:
    void ease_speed_multiplier();
    void measure_turn();
    void bob_camera();
};

}  // namespace game
