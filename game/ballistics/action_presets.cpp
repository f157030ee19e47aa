/*
 * Directs the action camera during a shot from constant tables, one for each preset. Each bullet
 * event picks its PresetStep; play asks that step's question about the camera and the lock and
 * chooses one of two moves, make applies the move to the camera, and place sets the camera's
 * position. The locked flag links the events of one shot: a move can set it, later moves and
 * questions read it, and Shoot clears it where the table says so. New choreography is therefore
 * mostly a matter of table entries, not code.
 */
#include "game/ballistics/action_presets.hpp"

#include "engine/core/scene_object.hpp"
#include "game/ballistics/as_action_camera.hpp"
#include "game/ballistics/as_bullet_hiter.hpp"

namespace game {

// What to look at, where the camera goes, and the timings of one move. Negative times: unchanged.
enum class Look { unchanged, target, bullet };
enum class Place {
    stay,
    ride_bullet,                 // follow the bullet from beside it, looking at it
    beside_target_facing_bullet,  // 5 units along the target's forward axis, facing the bullet
    beside_target_facing_target,
    from_bullet,                 // 5 units from the bullet along the target's forward axis, facing the target
};
enum class Lock { unchanged, on };

// A default move changes nothing, so a table names only what it alters. The numbers are tested
// with >= 0, which makes 0 a real value; slow_for is passed on whenever slow is set, so the two
// must be given together.
struct PresetMove {
    Look look = Look::unchanged;
    Place place = Place::stay;
    bool place_unless_locked = false;  // the placement is skipped once the preset is locked
    float action = -1;                 // ActionBullet(action), seconds of game time
    float slow = -1, slow_for = -1;    // Slowmotion(slow, slow_for)
    float reduce_mult = -1, follow_mult = -1;  // FollowingReduceMult, FollowingMult
    Lock lock = Lock::unchanged;
    bool let_go = false;  // ObjectFollowing = none at the end
};

// The question a call asks before it chooses its move.
enum class When { always, not_in_action, in_action, locked_and_following, detected };

// With When::always, `otherwise` is never chosen.
struct PresetStep {
    When when = When::always;
    PresetMove then{};
    PresetMove otherwise{};
};

struct PresetMoves {
    bool unlock_at_shot;
    PresetStep first_detected, target_detected, target_hited;
};

namespace {

constexpr PresetMove aim_at_target{.look = Look::target};
constexpr PresetMove nothing{};

// clang-format off
constexpr PresetMoves bullet_follow{
    .unlock_at_shot = true,
    .first_detected = {When::always,
        {.look = Look::bullet, .place = Place::ride_bullet, .action = 1, .slow = 0.3f, .slow_for = 0.5f,
         .reduce_mult = 30, .follow_mult = 20, .lock = Lock::on}},
    .target_detected = {When::locked_and_following,
        {.look = Look::target, .action = 2, .slow = 0.3f, .slow_for = 0.2f, .reduce_mult = 80, .follow_mult = 100},
        {.look = Look::target, .place = Place::beside_target_facing_bullet, .action = 2, .slow = 0.1f, .slow_for = 0.05f}},
    .target_hited = {When::locked_and_following,
        {.look = Look::target, .action = 0.2f, .slow = 0.1f, .slow_for = 0.2f, .let_go = true},
        {.look = Look::target, .place = Place::from_bullet, .action = 1.2f, .slow = 0.01f, .slow_for = 0.034f,
         .let_go = true}},
};

// The one table without slow motion. None of its moves sets or asks for the lock, so it has no
// need to clear it at a shot.
constexpr PresetMoves fast_hit{
    .unlock_at_shot = false,
    .first_detected = {When::not_in_action, aim_at_target, nothing},
    .target_detected = {When::always, nothing},
    .target_hited = {When::always, {.look = Look::target, .place = Place::beside_target_facing_target, .action = 1}},
};

// A target detected while the camera is idle starts a move beside it. The hit then depends on
// whether an action is still running: if so the camera is placed beside the target again,
// otherwise it is placed off the bullet.
constexpr PresetMoves hit_slow{
    .unlock_at_shot = true,
    .first_detected = {When::not_in_action, aim_at_target, nothing},
    .target_detected = {When::not_in_action,
        {.look = Look::target, .place = Place::beside_target_facing_bullet, .action = 1, .slow = 0.1f, .slow_for = 0.05f,
         .lock = Lock::on},
        nothing},
    .target_hited = {When::in_action,
        {.look = Look::target, .place = Place::beside_target_facing_bullet, .action = 1.2f, .slow = 0.01f, .slow_for = 0.034f},
        {.look = Look::target, .place = Place::from_bullet, .action = 1.2f, .slow = 0.01f, .slow_for = 0.034f}},
};

// Here the lock protects the camera's place: when target_detected has already put it beside the
// target, a hit keeps it there and only renews the action and the slow motion. If that step was
// skipped because an action was running, the lock is not set by it and the hit may place the
// camera.
constexpr PresetMoves slow_hit{
    .unlock_at_shot = true,
    .first_detected = {When::not_in_action, aim_at_target, nothing},
    .target_detected = {When::not_in_action,
        {.look = Look::target, .place = Place::beside_target_facing_bullet, .action = 1, .slow = 0.1f, .slow_for = 1,
         .lock = Lock::on},
        nothing},
    .target_hited = {When::detected,
        {.look = Look::target, .place = Place::beside_target_facing_bullet, .place_unless_locked = true, .action = 1,
         .slow = 0.1f, .slow_for = 0.05f},
        {.look = Look::target, .place = Place::from_bullet, .action = 1.5f, .slow = 0.01f, .slow_for = 0.05f}},
};
// clang-format on

// The corner of the bullet the ride starts from (world units along its right and up axes).
constexpr float ride_start = 2;

}  // namespace

// The first detection sets both the lock and ObjectFollowing. While both hold, the later events
// leave the camera on its ride; otherwise they place it near the target or the bullet. A hit ends
// the following, so a second hit in the same shot finds nothing followed and takes the other move.
AP_BulletFollowPreset::AP_BulletFollowPreset() : ChoreographedPreset(bullet_follow) {}
AP_FastHit::AP_FastHit() : ChoreographedPreset(fast_hit) {}
AP_HitSlowPreset::AP_HitSlowPreset() : ChoreographedPreset(hit_slow) {}
AP_SlowHitPreset::AP_SlowHitPreset() : ChoreographedPreset(slow_hit) {}

// Clears the lock left by the shot before, so that it cannot steer this one's choices.
void ChoreographedPreset::Shoot(engine::SceneObject&) {
    if (ActionCam && moves_->unlock_at_shot) locked = false;
}

void ChoreographedPreset::FirstDetected(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter) {
    // Runs before the base class handler, so the question sees the camera as it was before that
    // handler; the base handler runs even when play finds no camera.
    play(moves_->first_detected, target, bullet, hiter);
    AS_ActionPreset::FirstDetected(target, bullet, hiter);
}

void ChoreographedPreset::TargetDetected(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter) {
    play(moves_->target_detected, target, bullet, hiter);
    AS_ActionPreset::TargetDetected(target, bullet, hiter);
}

void ChoreographedPreset::TargetHited(engine::SceneObject& target, engine::SceneObject& bullet, AS_BulletHiter& hiter) {
    play(moves_->target_hited, target, bullet, hiter);
    AS_ActionPreset::TargetHited(target, bullet, hiter);
}

void ChoreographedPreset::play(const PresetStep& step, engine::SceneObject& target, engine::SceneObject& bullet,
                               AS_BulletHiter& hiter) {
    const AS_ActionCamera* camera = ActionCam.get();
    if (!camera) return;
    bool yes = true;
    switch (step.when) {
        case When::always: break;
        case When::not_in_action: yes = !camera->InAction; break;
        case When::in_action: yes = camera->InAction; break;
        // Both are needed: let_go ends the following but leaves the lock set.
        case When::locked_and_following: yes = locked && camera->ObjectFollowing; break;
        case When::detected: yes = camera->Detected; break;
    }
    make(yes ? step.then : step.otherwise, target, bullet, hiter);
}

// Relies on play having checked ActionCam, which is dereferenced here without a test.
void ChoreographedPreset::make(const PresetMove& move, engine::SceneObject& target, engine::SceneObject& bullet,
                               AS_BulletHiter& hiter) {
    AS_ActionCamera& camera = *ActionCam;
    if (move.look == Look::target) camera.ObjectTarget = target;
    if (move.look == Look::bullet) camera.ObjectTarget = bullet;
    // Reads the lock as earlier moves left it, since this move's own lock is set further down.
    if (!(move.place_unless_locked && locked)) place(move.place, target, bullet, hiter);
    // A multiplier that is not given keeps its earlier value: bullet_follow sets 30 and 20 at
    // first detection, and they change to 80 and 100 only if the target is detected during the
    // ride.
    if (move.reduce_mult >= 0) camera.FollowingReduceMult = move.reduce_mult;
    if (move.follow_mult >= 0) camera.FollowingMult = move.follow_mult;
    if (move.action >= 0) camera.ActionBullet(move.action);
    if (move.slow >= 0) camera.Slowmotion(move.slow, move.slow_for);
    if (move.lock == Lock::on) locked = true;
    if (move.let_go) camera.ObjectFollowing.reset();
}

void ChoreographedPreset::place(Place where, engine::SceneObject& target, engine::SceneObject& bullet,
                                AS_BulletHiter& hiter) {
    AS_ActionCamera& camera = *ActionCam;
    engine::Transform& eye = camera.transform();
    const glm::vec3 bullet_at = bullet.transform().position();
    const glm::vec3 target_at = target.transform().position();
    const glm::vec3 beside = beside_distance * target.transform().forward();
    switch (where) {
        case Place::stay: break;
        case Place::ride_bullet:
            camera.ObjectFollowing = bullet;
            camera.PositionOffset = ride_start * (bullet.transform().right() + bullet.transform().up());
            // The turn comes before the move: once the eye stands at bullet_at it coincides with
            // the point to look at, and no direction is left.
            eye.look_at(bullet_at);
            eye.set_position(bullet_at);
            break;
        case Place::beside_target_facing_bullet:
        case Place::beside_target_facing_target:
            eye.look_at(where == Place::beside_target_facing_bullet ? bullet_at : target_at);
            // With the target at (10, 0, 20), forward (0, 0, 1), a distance of 5 and no focus
            // offset, TerrainFloor is given (10, 0, 25).
            eye.set_position(TerrainFloor(target_at + hiter.PositionFocusOffset + beside));
            break;
        case Place::from_bullet:
            eye.look_at(target_at);
            // Measured from the bullet, though still along the target's forward axis, and without
            // the hiter's focus offset.
            eye.set_position(TerrainFloor(bullet_at + beside));
            break;
    }
}

}  // namespace game
