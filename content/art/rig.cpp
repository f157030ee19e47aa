#include "content/art/rig.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace content::art {

void Rig::bind(std::size_t index, engine::SceneObject& part) {
    if (index >= max_rig_parts) return;
    engine::Transform& t = part.transform();
    Joint& j = joints_[index];
    j = {engine::Ref<engine::SceneObject>(part), &t, t.local_position(), t.local_rotation(), t.local_scale()};
    j.last_rotation = j.rest_rotation * engine::euler_to_quat(j.last_degrees);
    forget_freed_parts();  // the parts bound before may have gone
    scene_ = &part.scene();
    frees_seen_ = scene_->frees();
}

void Rig::forget_freed_parts() const {
    for (const Joint& j : joints_)
        if (!j.object) j.transform = nullptr;
}

void Rig::apply(const Pose& pose) const {
    if (scene_ && scene_->frees() != frees_seen_) {
        forget_freed_parts();
        frees_seen_ = scene_->frees();
    }
    for (std::size_t i = 0; i < max_rig_parts; ++i) {
        const Joint& j = joints_[i];
        // A destroyed part is left alone, as a Ref reading null would be.
        if (!j.transform || !j.transform->object().alive()) continue;
        if (pose[i].degrees != j.last_degrees) {
            j.last_degrees = pose[i].degrees;
            j.last_rotation = j.rest_rotation * engine::euler_to_quat(j.last_degrees);
        }
        j.transform->set_local_pose(j.rest_position + pose[i].offset, j.last_rotation, j.rest_scale * pose[i].scale);
    }
}

engine::AnimationClip make_clip(std::string name, float seconds, engine::WrapMode wrap, std::shared_ptr<const Rig> rig,
                                Motion motion) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = seconds;
    clip.wrap = wrap;
    clip.pose = [rig = std::move(rig), motion = std::move(motion)](engine::SceneObject&, float t) {
        Pose pose{};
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
