#include "content/art/rig.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_object.hpp"

namespace content::art {

void Rig::bind(std::size_t index, engine::SceneObject& part) {
    if (index >= max_rig_parts) return;
    const engine::Transform& t = part.transform();
    joints_[index] = {engine::Ref<engine::SceneObject>(part), t.local_position(), t.local_rotation(), t.local_scale()};
}

void Rig::apply(const Pose& pose) const {
    for (std::size_t i = 0; i < max_rig_parts; ++i) {
        engine::SceneObject* object = joints_[i].object.get();
        if (!object) continue;
        engine::Transform& t = object->transform();
        t.set_local_position(joints_[i].rest_position + pose[i].offset);
        t.set_local_rotation(joints_[i].rest_rotation * engine::euler_to_quat(pose[i].degrees));
        t.set_local_scale(joints_[i].rest_scale * pose[i].scale);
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
