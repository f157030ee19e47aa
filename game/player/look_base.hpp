// The look arithmetic the two look components share: yaw and pitch from a look
// input, limits, aim noise while the scope is up, the breath factor that damps
// that noise, and the recoil kick that raises the aim and dies away. All
// smoothing here is a fixed fraction per frame, so it is tuned for 60 frames
// per second. Angles are degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"

namespace game {

class LookBase : public engine::Component {
public:
    float sensitivityX = 15, sensitivityY = 15;  // degrees per second per pixel of drag
    float minimumX = -360, maximumX = 360;       // yaw limits
    float minimumY = -60, maximumY = 60;         // pitch limits
    float noiseX = 0.1f, noiseY = 0.1f;          // strength of the aim noise
    bool Noise = false;                          // aim noise on (the rifle sets it while zoomed)
    float rotationX = 0, rotationY = 0;          // current yaw and pitch
    float rotationXtemp = 0, rotationYtemp = 0;  // yaw and pitch of the previous frame
    glm::quat originalRotation{1, 0, 0, 0};      // local rotation at start; yaw and pitch go on top
    float noisedeltaX = 0, noisedeltaY = 0;      // current aim-noise offsets
    float stunY = 0;                             // recoil pitch offset, 5 % of it gone each frame
    float breathHolderValtarget = 1;             // 1 breathing, 0 holding breath
    float breathHolderVal = 1;                   // breath factor scaling the aim noise

    // Recoil kick: the aim rises by `val` degrees and settles back.
    void Stun(float val) { stunY = val; }
    // 0 holds breath (the noise fades out over some ten frames), 1 breathes again.
    void Holdbreath(float val) { breathHolderValtarget = val; }
    // Wraps an angle once into -360..360, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // Turns at once to this yaw and pitch (within the limits) and poses the object, as if the
    // look had settled there: no input, noise or smoothing is involved.
    void set_look(float yaw, float pitch);

protected:
    // At start: a rigid body on the object stops turning by itself, and the rest orientation
    // the look turns from is remembered.
    void start_look();
    // The recoil decay and the aim-noise drift of one frame.
    void settle_recoil_and_noise();
    // Turns by this frame's look input (degrees, before noise) and poses the object: yaw about
    // the up axis, then pitch plus recoil about the left axis, on top of originalRotation.
    void turn(float yaw_input, float pitch_input);

private:
    void pose();
};

}  // namespace game
