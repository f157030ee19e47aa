// The four cinematics of the action camera. They share one mechanism: each
// call of the bullet asks one question of the camera's state and plays one of
// two moves (what to look at, where to put the camera, how long the action and
// the slow motion last), so a preset is a small table of moves (the tables are
// in action_presets.cpp):
//   AP_BulletFollowPreset  rides along with the bullet, then cuts to the target
//   AP_FastHit             cuts to the target at the hit, no slow motion
//   AP_HitSlowPreset       cuts to the target as it comes near, time crawls at the hit
//   AP_SlowHitPreset       time slows as the target comes near, and again at the hit
#pragma once

#include "game/ballistics/as_action_preset.hpp"

namespace game {

enum class Place;
struct PresetMove;
struct PresetStep;
struct PresetMoves;

// One preset of the family, playing its table of moves.
class ChoreographedPreset : public AS_ActionPreset {
public:
    bool locked = false;  // the camera is committed to its placement for this bullet

    void Shoot(engine::SceneObject& bullet) override;
    void FirstDetected(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter) override;
    void TargetDetected(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter) override;
    void TargetHited(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter) override;

protected:
    explicit ChoreographedPreset(const PresetMoves& moves) : moves_(&moves) {}

private:
    void play(const PresetStep& step, engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter);
    void make(const PresetMove& move, engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter);
    void place(Place where, engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter);

    const PresetMoves* moves_;
};

class AP_BulletFollowPreset : public ChoreographedPreset {
public:
    AP_BulletFollowPreset();
};

class AP_FastHit : public ChoreographedPreset {
public:
    AP_FastHit();
};

class AP_HitSlowPreset : public ChoreographedPreset {
public:
    AP_HitSlowPreset();
};

class AP_SlowHitPreset : public ChoreographedPreset {
public:
    AP_SlowHitPreset();
};

}  // namespace game
