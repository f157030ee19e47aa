#include "content/art/rig.hpp"

#include <algorithm>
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
    j = {engine::Ref<engine::SceneObject>(part), &t, t.local_position(), t.local_rotation(), t.local_scale()};
    j.last_rotation = j.rest_rotation * engine::euler_to_quat(j.last_degrees);
    forget_destroyed_parts();  // the parts bound before may have gone
    scene_ = &part.scene();
    destructions_seen_ = scene_->destructions();
}

void Rig::forget_destroyed_parts() const {
    for (const Joint& j : joints_)
        if (!j.object) j.transform = nullptr;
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
        if (joints_[i].transform && only_meshes(joints_[i].transform->object())) shown_only_ |= 1u << i;
    shown_only_components_ = components;
    shown_only_reparents_ = reparents;
    return shown_only_;
}

void Rig::apply(const Pose& pose, bool unseen) const {
    if (!scene_) return;  // nothing bound
    if (scene_->destructions() != destructions_seen_) {
        forget_destroyed_parts();
        destructions_seen_ = scene_->destructions();
    }
    const std::uint32_t left_alone = unseen ? shown_only_parts() : 0;
    for (std::size_t i = 0; i < max_rig_parts; ++i) {
        if ((left_alone >> i) & 1u) continue;  // first: a part left alone costs no look at its joint
        const Joint& j = joints_[i];
        if (!j.transform) continue;  // destroyed: left alone, as a Ref reading null would be
        if (pose[i].degrees != j.last_degrees) {
            j.last_degrees = pose[i].degrees;
            j.last_rotation = j.rest_rotation * engine::euler_to_quat(j.last_degrees);
        }
        j.transform->set_local_pose(j.rest_position + pose[i].offset, j.last_rotation, j.rest_scale * pose[i].scale);
    }
}

engine::AnimationClip make_clip(std::string name, float seconds, engine::WrapMode wrap, std::shared_ptr<const Rig> rig,
                                Motion motion, const engine::Animation* player) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = seconds;
    clip.wrap = wrap;
    clip.pose = [rig = std::move(rig), motion = std::move(motion), player](engine::SceneObject&, float t) {
        Pose pose{};
        motion(std::clamp(t, 0.0f, 1.0f), pose);
        rig->apply(pose, player && player->posing_unseen());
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
