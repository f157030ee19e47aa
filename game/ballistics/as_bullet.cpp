#include "game/ballistics/as_bullet.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "game/ballistics/as_action_camera.hpp"
#include "game/ballistics/as_action_preset.hpp"
#include "game/ballistics/as_bullet_hiter.hpp"
#include "game/ballistics/layers.hpp"
#include "game/ballistics/tags.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/state/progress_keys.hpp"

namespace game {


namespace {

// World units by which a look back over a skipped stretch reaches into the last ray.
constexpr float look_back_overlap = 0.1f;

AS_BulletHiter* receiver_of(const engine::RayHit& hit) { return hit.object->get_component<AS_BulletHiter>(); }

}  // namespace

const RiflePower* rifle_power(int gun) {
    if (gun < 1 || gun > static_cast<int>(rifle_powers.size())) return nullptr;
    return &rifle_powers[static_cast<std::size_t>(gun - 1)];
}

void AS_Bullet::on_start() {
    body_ = object().get_component<engine::RigidBody>();
    renderer_ = object().get_component<engine::MeshRenderer>();
    apply_rifle_power();
    take_action_preset();
    if (!RayShoot(true)) FirstDetectTarget();
    if (engine::RigidBody* body = body_.get()) body->add_force(transform().forward() * ForceShoot);
    scene().destroy(object(), static_cast<float>(LifeTime));
    if (engine::MeshRenderer* renderer = renderer_.get()) renderer->set_enabled(false);
}

void AS_Bullet::apply_rifle_power() {
    const RiflePower* power = rifle_power(runtime().store().get(keys::Gun));
    if (!power) return;
    ForceShoot = power->ForceShoot;
    HitForce = power->HitForce;
    FirstRaylength = power->FirstRaylength;
}

void AS_Bullet::take_action_preset() {
    AS_ActionCamera* camera = AS_ActionCamera::find(scene());
    AS_ActionPreset* preset = camera ? camera->GetPresets() : nullptr;
    if (!preset) return;
    actionPreset = preset;
    preset->Initialize();
    preset->Shoot(object());
    BulletRaylength = preset->BulletRaylength;
    RunningRaylength = preset->RunningRaylength;
    FirstRaylength = preset->FirstRaylength;
}

void AS_Bullet::on_frame() {
    if (!hited) {
        RayShoot(false);
        RunningDetectTarget();
    }
    AS_ActionPreset* preset = actionPreset.get();
    if (preset && hitcount >= targetcount && preset->ActionCam) preset->ActionCam->ObjectFollowing.reset();
    show_when_clear();
}

void AS_Bullet::show_when_clear() {
    engine::MeshRenderer* renderer = renderer_.get();
    if (!renderer || renderer->enabled()) return;  // shown once, shown for good
    const engine::Camera* eye = engine::Camera::main(scene());
    if (eye && glm::distance(eye->transform().position(), transform().position()) > show_distance)
        renderer->set_enabled(true);
}

void AS_Bullet::on_physics_step() {
    engine::RigidBody* body = body_.get();
    const engine::SceneObject* target = targetLookat.get();
    if (!TargetLocked || !body || !target) return;
    const float speed = glm::length(body->velocity());
    transform().look_at(target->transform().position() + targetLookatOffset);
    body->set_velocity(transform().forward() * speed);
}

engine::PhysicsWorld& AS_Bullet::physics() {
    if (!physics_) physics_ = &engine::PhysicsWorld::of(runtime());
    return *physics_;
}

bool AS_Bullet::shootable(const engine::RayHit& hit) const {
    return hit.collider && hit.object->tag != tags::Player && hit.object->tag != object().tag;
}

bool AS_Bullet::RayShoot(bool first) {
    const glm::vec3 forward = transform().forward();
    const glm::vec3 position = transform().position();
    const float length = std::max(BulletRaylength * runtime().time.time_scale, shortest_hit_ray);
    // A long frame (or a fast rifle) can carry the bullet past the end of the last ray: the
    // stretch it skipped is looked over too, a little into the last ray, so that nothing thin
    // is stepped over (not even a face right where the last ray ended).
    const float past = looked_ ? glm::dot(position - looked_to_, forward) : 0.0f;
    const float back = past > 0 ? past + look_back_overlap : 0.0f;
    looked_to_ = position + forward * length;
    looked_ = true;
    std::vector<engine::RayHit> hits = physics().raycast_all(
        position - forward * back, forward, back + length, ignoreWalkThru);
    // Nearest first, so the bullet stops where it stops: nothing behind a surface that ended
    // it is touched, and after a receiver ended it only further receivers of the same step
    // count (a head and a body crossed together), never the ground behind them as a miss.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    bool result = false;
    bool stopped = false;      // ended at something without a receiver
    bool at_receiver = false;  // a receiver was hit: the bullet goes at the end of the step
    for (const engine::RayHit& hit : hits) {
        if (stopped) break;
        if (!shootable(hit)) continue;
        AS_BulletHiter* hiter = receiver_of(hit);
        if (at_receiver && !hiter) continue;
        if (!take_hit(hit, hiter, first)) continue;
        at_receiver = at_receiver || hiter != nullptr;
        stopped = hited && !hiter;
        result = true;
    }
    if (hited) {
        if (AS_ActionPreset* preset = actionPreset.get()) preset->OnBulletDestroy();
    }
    if (hited || at_receiver) scene().destroy(object());
    return result;
}

bool AS_Bullet::take_hit(const engine::RayHit& hit, AS_BulletHiter* hiter, bool first) {
    targetLookat.reset();
    TargetLocked = false;
    engine::SceneObject& target = *hit.object;
    if (hittedObjectCheck(target)) return false;
    addHitedObject(target);
    transform().set_position(hit.point);
    if (hit.body) push(hit);
    const bool terrain = hit.collider->is_terrain();
    const glm::vec3 facing = terrain ? hit.normal : transform().forward();
    if (hiter) {
        hiter->PositionFocusOffset = hit.point - target.transform().position();
        raise_effect(hiter->ParticleHit, hit, facing);
        if (first)
            cameraLook = true;
        else if (AS_ActionPreset* preset = actionPreset.get())
            preset->TargetHited(target, object(), *hiter);
        hiter->OnHit(hit, *this);
    } else {
        raise_effect(ParticleHit, hit, facing);
        ++FPSInputController::firecount;
        runtime().log.write("first called");
    }
    ++hitcount;
    if (DestroyWhenHit || hitcount >= HitCountMax || terrain) hited = true;
    return true;
}

void AS_Bullet::push(const engine::RayHit& hit) const {
    const glm::vec3 force = transform().forward() * static_cast<float>(HitForce);
    hit.body->add_force(force);
    // Off its centre the push also turns it: the body's centre of mass is its object's origin.
    hit.body->add_torque(glm::cross(hit.point - hit.body->transform().position(), force));
}

void AS_Bullet::raise_effect(const engine::Prefab& effect, const engine::RayHit& hit, const glm::vec3& facing) {
    if (!effect) return;
    engine::SceneObject& made = scene().spawn(effect, "ParticleHit", hit.point, hit.transform->rotation());
    made.transform().look_at(hit.point + facing);
    scene().destroy(made, effect_life);
}

void AS_Bullet::FirstDetectTarget() {
    targetcount = 0;
    std::vector<engine::RayHit> hits = physics().raycast_all(
        transform().position(), transform().forward(), FirstRaylength, ignoreWalkThru);
    // The ray's hits come in no set order. Farthest first, so that the target locked last, the
    // one the bullet steers to, is the nearest: the one it meets first.
    std::sort(hits.begin(), hits.end(),
              [](const engine::RayHit& a, const engine::RayHit& b) { return a.distance > b.distance; });
    for (const engine::RayHit& hit : hits) {
        AS_BulletHiter* hiter = shootable(hit) ? receiver_of(hit) : nullptr;
        if (!hiter) continue;
        ++targetcount;
        lock_on(hit, *hiter);
        if (AS_ActionPreset* preset = actionPreset.get()) preset->FirstDetected(*hit.object, object(), *hiter);
    }
}

void AS_Bullet::RunningDetectTarget() {
    if (cameraLook) return;
    const std::optional<engine::RayHit> hit = physics().raycast(
        transform().position(), transform().forward(), RunningRaylength, ignoreWalkThru);
    if (!hit || !shootable(*hit)) return;
    cameraLook = true;
    AS_BulletHiter* hiter = receiver_of(*hit);
    if (!hiter) return;
    lock_on(*hit, *hiter);
    if (AS_ActionPreset* preset = actionPreset.get()) preset->TargetDetected(*hit->object, object(), *hiter);
}

void AS_Bullet::lock_on(const engine::RayHit& hit, AS_BulletHiter& hiter) {
    const glm::vec3 offset = hit.point - hit.object->transform().position();
    hiter.PositionFocusOffset = offset;
    targetLookat = hit.object;
    targetLookatOffset = offset;
}

bool AS_Bullet::hittedObjectCheck(const engine::SceneObject& obj) const {
    return std::any_of(objectHittedList.begin(), objectHittedList.end(),
                       [&](const engine::Ref<engine::SceneObject>& o) { return o.get() == &obj; });
}

void AS_Bullet::addHitedObject(engine::SceneObject& obj) { objectHittedList.emplace_back(obj); }

}  // namespace game
