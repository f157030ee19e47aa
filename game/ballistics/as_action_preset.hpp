// The base of the action camera's presets: the choreography one bullet drives
// through five calls while it flies, and the ray lengths it flies with. A
// preset reacts to each call on the camera it found at Initialize; this base
// only finds the camera and makes no move of its own.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class AS_ActionCamera;
class AS_BulletHiter;

class AS_ActionPreset : public engine::Component {
public:
    engine::Ref<AS_ActionCamera> ActionCam;  // found by Initialize
    // Replace the bullet's own values (world units; the hit ray before time scaling).
    float BulletRaylength = 20;
    float RunningRaylength = 40;
    float FirstRaylength = 2000;

    // Finds the scene's first action camera.
    void Initialize();

    // The bullet was fired.
    virtual void Shoot(engine::SceneObject& bullet);
    // The long look-ahead at the shot found a receiver on the line of fire.
    virtual void FirstDetected(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter);
    // The running look-ahead found a receiver just ahead.
    virtual void TargetDetected(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter);
    // A hit step in flight struck a receiver.
    virtual void TargetHited(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter);
    // The bullet ended.
    virtual void OnBulletDestroy();
};

}  // namespace game
