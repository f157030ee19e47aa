#include "content/art/rig.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/world/mesh_renderer.hpp"

namespace content::art {

void Rig::bind(std::size_t index, engine::SceneObject& part) {
    if (index >= max_rig_parts) return;
    engine::Transform& t = part.transform();
    Joint& j = joints_[index];
    j = {engine::Ref<engine::SceneObject>(part), t.local_position(), t.local_rotation(), t.local_scale()};
    transforms_[index] = &t;
    bound_ |= 1u << index;
    j.last_rotation = j.rest_rotation * engine::euler_to_quat(j.last_degrees);
    forget_destroyed_parts();  // the parts bound before may have gone
    scene_ = &part.scene();
    destructions_seen_ = scene_->destructions();
}

void Rig::forget_destroyed_parts() const {
    for (std::size_t i = 0; i < max_rig_parts; ++i)
        if (!joints_[i].object) {
            transforms_[i] = nullptr;
            bound_ &= ~(1u << i);
        }
}

namespace {

// True when `object` and everything below it carry nothing but meshes (or nothing at all).
bool only_meshes(const engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (c->alive() && !dynamic_cast<const engine::MeshRenderer*>(c.get())) return false;
    for (const engine::Transform* child : object.transform().children())
        if (!only_meshes(child->object())) return false;
    return true;
}

}  // namespace

std::uint32_t Rig::shown_only_parts() const {
    const std::uint64_t components = scene_->components_version();
    const std::uint64_t reparents = engine::Transform::reparents();
    if (components == shown_only_components_ && reparents == shown_only_reparents_) return shown_only_;
    shown_only_ = 0;
    for (std::size_t i = 0; i < max_rig_parts; ++i)
        if (transforms_[i] && only_meshes(transforms_[i]->object())) shown_only_ |= 1u << i;
    shown_only_components_ = components;
    shown_only_reparents_ = reparents;
    return shown_only_;
}

std::uint32_t Rig::live_parts() const {
    if (!scene_) return 0;  // nothing bound
    if (scene_->destructions() != destructions_seen_) {
        forget_destroyed_parts();
        destructions_seen_ = scene_->destructions();
    }
    return bound_;
}

std::uint32_t Rig::posed_parts(bool unseen) const {
    const std::uint32_t live = live_parts();
    return unseen && live != 0 ? live & ~shown_only_parts() : live;
}

void Rig::apply(const Pose& pose) const {
    // Unbound and destroyed parts are left alone, as a Ref reading null would be; so are the
    // parts the pose does not want. Only the joints posed are looked at, lowest index first.
    const std::uint32_t posed_parts = live_parts() & pose.wanted;
    // The parts' transforms lie apart in memory: all are asked for, with their joints, before
    // the first is set.
    for (std::uint32_t posed = posed_parts; posed != 0; posed &= posed - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(posed));
        __builtin_prefetch(transforms_[i]);
        __builtin_prefetch(&joints_[i]);
    }
    for (std::uint32_t posed = posed_parts; posed != 0; posed &= posed - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(posed));
        const Joint& j = joints_[i];
        if (pose[i].degrees != j.last_degrees) {
            j.last_degrees = pose[i].degrees;
            j.last_rotation = j.rest_rotation * engine::euler_to_quat(j.last_degrees);
        }
        transforms_[i]->set_local_pose(j.rest_position + pose[i].offset, j.last_rotation, j.rest_scale * pose[i].scale);
    }
}

engine::AnimationClip make_clip(std::string name, float seconds, engine::WrapMode wrap, std::shared_ptr<const Rig> rig,
                                Motion motion, const engine::Animation* player) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = seconds;
    clip.wrap = wrap;
    clip.pose = [rig = std::move(rig), motion = std::move(motion), player](engine::SceneObject&, float t) {
        Pose pose;
        pose.wanted = rig->posed_parts(player && player->posing_unseen());
        motion(std::clamp(t, 0.0f, 1.0f), pose);
        rig->apply(pose);
    };
    return clip;
}

float wave(float t, float cycles, float phase) {
    return std::sin(2.0f * std::numbers::pi_v<float> * (cycles * t + phase));
}

float ramp(float t, float from, float to) { return glm::smoothstep(from, to, t); }

float pulse(float t, float a, float b, float c, float d) { return ramp(t, a, b) * (1.0f - ramp(t, c, d)); }

void turn_about(PartMotion& motion, const glm::vec3& pivot, const glm::vec3& degrees) {
    motion.degrees = degrees;
    motion.offset += pivot - engine::euler_to_quat(degrees) * pivot;
}

}  // namespace content::art
