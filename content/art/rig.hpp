// The animated parts of a model and the procedural poses its clips put them
// in. A rig remembers each part's rest pose when it is bound; a clip's motion
// fills a Pose (a turn and a shift from rest per part) for a normalized time,
// and the rig sets every bound part from it, so each clip sets the whole local
// pose of every part it owns and clips blend cleanly when cross-faded.
//
// Clips hold the parts themselves, not their names: a prefab may rename a part
// (a stag's head takes the stag's name) and the clips still find it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/world/animation.hpp"

namespace content::art {

// A part's move from its rest pose.
struct PartMotion {
    // Degrees about the part's own axes, applied z, then x, then y: +x pitches its +z down,
    // +y turns its +z toward +x, +z rolls its +y toward -x.
    glm::vec3 degrees{0.0f};
    glm::vec3 offset{0.0f};  // metres from the rest position, in the parent's space
    glm::vec3 scale{1.0f};   // times the rest scale
};

inline constexpr std::size_t max_rig_parts = 24;

// Each part's move, and which parts the rig sets from them: a motion may skip the work for a
// part outside `wanted` (the legs of an animal no camera sees), since nothing reads it.
struct Pose {
    std::array<PartMotion, max_rig_parts> parts{};
    std::uint32_t wanted = ~0u;  // bit i: part i is set

    PartMotion& operator[](std::size_t i) { return parts[i]; }
    const PartMotion& operator[](std::size_t i) const { return parts[i]; }
    bool wants(std::size_t i) const { return (wanted >> i) & 1u; }
};

class Rig {
public:
    // Takes `part`, as it stands now, as part number `index` (below max_rig_parts).
    void bind(std::size_t index, engine::SceneObject& part);
    // The parts a pose sets: every bound one but, while `unseen` (no camera looks), those that
    // carry nothing but meshes, with everything below them, which are left as they are.
    std::uint32_t posed_parts(bool unseen) const;
    // Sets each bound part of `pose.wanted` to its rest pose moved by `pose`.
    void apply(const Pose& pose) const;

private:
    struct Joint {
        engine::Ref<engine::SceneObject> object;
        glm::vec3 rest_position{0.0f};
        glm::quat rest_rotation{1, 0, 0, 0};
        glm::vec3 rest_scale{1.0f};
        // The turn last applied and the rotation it gave: many parts hold still in a clip
        // (the legs of a grazing animal), and their rotation need not be worked out again.
        mutable glm::vec3 last_degrees{0.0f};
        mutable glm::quat last_rotation{1, 0, 0, 0};
    };
    // Drops the parts destroyed since the last look.
    void forget_destroyed_parts() const;
    // The bound parts, after a look at what the scene has destroyed since the last one.
    std::uint32_t live_parts() const;
    // Bit i: part i and everything below it carry only meshes, so that while no camera looks
    // nothing reads its pose. Worked out again after components or parents changed.
    std::uint32_t shown_only_parts() const;

    // What every pose reads comes first, together in memory: a herd's rigs are applied every
    // frame and each one touches only the joints it sets.
    const engine::Scene* scene_ = nullptr;         // the parts' scene
    mutable std::uint64_t destructions_seen_ = 0;  // its destructions() when the parts were last looked at
    mutable std::uint32_t bound_ = 0;              // bit i: part i is bound and not destroyed
    mutable std::uint32_t shown_only_ = 0;
    mutable std::uint64_t shown_only_components_ = 0;  // the scene's components_version() for shown_only_
    mutable std::uint64_t shown_only_reparents_ = 0;   // Transform::reparents() for shown_only_
    // Part i's transform, null once the part has been destroyed (see Scene::destructions): read
    // every frame without a look at the Ref's shared count, which lies elsewhere in memory.
    mutable std::array<engine::Transform*, max_rig_parts> transforms_{};
    std::array<Joint, max_rig_parts> joints_;
};
static_assert(max_rig_parts <= 32, "Rig::shown_only_parts keeps a bit per part");

// Fills a pose for normalized time t in 0..1.
using Motion = std::function<void(float t, Pose& pose)>;

// A clip of `seconds` that poses `rig` by `motion`. Given the Animation that will hold it, the
// clip leaves alone the parts that only show while that player poses unseen.
engine::AnimationClip make_clip(std::string name, float seconds, engine::WrapMode wrap, std::shared_ptr<const Rig> rig,
                                Motion motion, const engine::Animation* player = nullptr);

// One row of a model's clip table: the motion poses the rig of a model made from `Plan`.
template <class Plan>
struct ClipRow {
    std::string_view name;
    float seconds;
    engine::WrapMode wrap;
    void (*motion)(const Plan& plan, float t, Pose& pose);
};

// Adds an Animation to `object` with a clip per row, each posing `rig` for `plan` (which must
// outlive the clips: the tables of plans are static), playing `default_clip` by itself.
template <class Plan>
engine::Animation& add_clips(engine::SceneObject& object, const std::shared_ptr<const Rig>& rig, const Plan& plan,
                             std::span<const ClipRow<Plan>> rows, std::string_view default_clip) {
    auto& animation = object.add_component<engine::Animation>();
    for (const ClipRow<Plan>& row : rows) {
        const auto motion = row.motion;
        animation.add_clip(make_clip(std::string(row.name), row.seconds, row.wrap, rig,
                                     [&plan, motion](float t, Pose& pose) { motion(plan, t, pose); }, &animation));
    }
    animation.default_clip = std::string(default_clip);
    return animation;
}

// Shapes of motion over normalized time.
// sin(2 pi (cycles t + phase)): a swing that repeats `cycles` times over the clip.
float wave(float t, float cycles, float phase = 0.0f);
// 0 before `from`, 1 after `to`, eased between.
float ramp(float t, float from, float to);
// Rises from 0 to 1 over [a, b], holds, and falls back to 0 over [c, d].
float pulse(float t, float a, float b, float c, float d);

// Turns `motion`'s part by `degrees` about `pivot` (a point in the part's own space) instead of
// about its origin: the shift keeps the pivot where it was. For parts at rest unrotated.
void turn_about(PartMotion& motion, const glm::vec3& pivot, const glm::vec3& degrees);

}  // namespace content::art
