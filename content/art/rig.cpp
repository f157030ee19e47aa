#include "content/art/rig.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/world/mesh_renderer.hpp"

namespace content::art {

namespace {

// The rest tables shared so far, for share_rest to find a match; each lives as long as a rig
// holds it.
std::vector<std::weak_ptr<Rig::Rest>>& shared_rests() {
    static std::vector<std::weak_ptr<Rig::Rest>> rests;
    return rests;
}

// True when `object` and everything below it carry nothing but meshes (or nothing at all).
bool only_meshes(const engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (c->alive() && !dynamic_cast<const engine::MeshRenderer*>(c.get())) return false;
    for (const engine::Transform* child : object.transform().children())
        if (!only_meshes(child->object())) return false;
    return true;
}

}  // namespace

void Rig::bind(std::size_t index, engine::SceneObject& part) {
    if (index >= max_rig_parts) return;
    engine::Transform& t = part.transform();
    if (!rest_ || rest_.use_count() > 1) rest_ = std::make_shared<Rest>(rest_ ? *rest_ : Rest{});
    rest_->position[index] = t.local_position();
    rest_->rotation[index] = t.local_rotation();
    rest_->scale[index] = t.local_scale();
    if (parts_.size() <= index) parts_.resize(index + 1);
    parts_[index] = {&t, part.token()};
    bound_ |= 1u << index;
    forget_destroyed_parts();  // the parts bound before may have gone
    scene_ = &part.scene();
    destructions_seen_ = scene_->destructions();
}

void Rig::share_rest() {
    parts_.shrink_to_fit();
    if (!rest_) return;
    auto& rests = shared_rests();
    std::erase_if(rests, [](const auto& rest) { return rest.expired(); });
    for (const auto& known : rests)
        if (auto rest = known.lock(); *rest == *rest_) {
            rest_ = std::move(rest);
            return;
        }
    rests.push_back(rest_);
}

void Rig::forget_destroyed_parts() const {
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].life.expired()) {
            parts_[i].transform = nullptr;
            bound_ &= ~(1u << i);
        }
}

std::uint32_t Rig::shown_only_parts() const {
    const std::uint64_t components = scene_->components_version();
    const std::uint64_t reparents = engine::Transform::reparents();
    if (components == shown_only_components_ && reparents == shown_only_reparents_) return shown_only_;
    shown_only_ = 0;
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].transform && only_meshes(parts_[i].transform->object())) shown_only_ |= 1u << i;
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
    // parts the pose does not want. Only the parts posed are looked at, lowest index first.
    const std::uint32_t posed_parts = live_parts() & pose.wanted;
    if (posed_parts == 0) return;
    // (The parts' transforms lie apart from the rig: the Animator asks for them a few players
    // ahead, see prefetch_parts.)
    const Rest& rest = *rest_;
    for (std::uint32_t posed = posed_parts; posed != 0; posed &= posed - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(posed));
        parts_[i].transform->set_local_pose(rest.position[i] + pose[i].offset,
                                            rest.rotation[i] * engine::euler_to_quat(pose[i].degrees),
                                            rest.scale[i] * pose[i].scale);
    }
}

void Rig::prefetch_part_list() const {
    constexpr std::size_t cache_line = 64;  // bytes
    const auto* list = reinterpret_cast<const char*>(parts_.data());
    for (std::size_t at = 0; at < parts_.size() * sizeof(Part); at += cache_line) __builtin_prefetch(list + at);
}

void Rig::prefetch_parts(bool unseen) const {
    // The masks as they were last worked out, without the scene's counters: a wrong guess
    // costs a wasted fetch, never a wrong pose.
    const std::uint32_t posed = unseen ? bound_ & ~shown_only_ : bound_;
    for (std::uint32_t left = posed; left != 0; left &= left - 1)
        if (const engine::Transform* t = parts_[static_cast<std::size_t>(std::countr_zero(left))].transform)
            t->prefetch_local_pose();
}

engine::AnimationClip make_clip(std::string name, float seconds, engine::WrapMode wrap, std::shared_ptr<const Rig> rig,
                                Motion motion) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = seconds;
    clip.wrap = wrap;
    clip.pose = [rig = std::move(rig), motion = std::move(motion)](const engine::Animation&, float t) {
        pose_rig(*rig, t, false, motion);
    };
    return clip;
}

std::shared_ptr<const engine::AnimationClips>& clips_of_rows(const void* rows) {
    // A handful of tables of rows in all, each static.
    static std::map<const void*, std::shared_ptr<const engine::AnimationClips>> tables;
    return tables[rows];
}

float wave(float t, float cycles, float phase) {
    // Phase counts in whole turns: t 0.25 with one cycle gives 1, and a whole number of cycles
    // ends where it began.
    return std::sin(2.0f * std::numbers::pi_v<float> * (cycles * t + phase));
}

// `from` must be below `to`; smoothstep is undefined otherwise.
float ramp(float t, float from, float to) { return glm::smoothstep(from, to, t); }

// With 0.2, 0.4, 0.6, 0.8 this gives 0.5 at t 0.3, 1 at 0.5 and 0.5 again at 0.7.
float pulse(float t, float a, float b, float c, float d) { return ramp(t, a, b) * (1.0f - ramp(t, c, d)); }

void turn_about(PartMotion& motion, const glm::vec3& pivot, const glm::vec3& degrees) {
    motion.degrees = degrees;
    // A pivot of (0, 0, 1) turned 90 degrees about y lands on (1, 0, 0), so the shift is (-1, 0,
    // 1), added to any offset already set.
    motion.offset += pivot - engine::euler_to_quat(degrees) * pivot;
}

}  // namespace content::art
