// The animated parts of a model and the procedural poses its clips put them
// in. A rig remembers each part's rest pose when it is bound; a clip's motion
// fills a Pose (a turn and a shift from rest per part) for a normalized time,
// and the rig sets every bound part from it, so each clip sets the whole local
// pose of every part it owns and clips blend cleanly when cross-faded.
//
// Clips hold the parts themselves, not their names: a prefab may rename a part
// (a stag's head takes the stag's name) and the clips still find it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // Once every part is bound: the rest poses are shared with every other rig bound to the
    // same rest (a herd of one kind keeps one table). A later bind copies them out again.
    void share_rest();
    // The parts a pose sets: every bound one but, while `unseen` (no camera looks), those that
    // carry nothing but meshes, with everything below them, which are left as they are.
    std::uint32_t posed_parts(bool unseen) const;
    // Sets each bound part of `pose.wanted` to its rest pose moved by `pose`.
    void apply(const Pose& pose) const;
    // Ask the processor for the memory the next apply() touches, ahead of it: the list of
    // parts, then, once that has arrived, the parts a pose sets (while `unseen`, not those
    // that only show).
    void prefetch_part_list() const;
    void prefetch_parts(bool unseen) const;

    // The parts' rest poses, by index: one table for all the rigs that share it.
    struct Rest {
        std::array<glm::vec3, max_rig_parts> position{};
        std::array<glm::quat, max_rig_parts> rotation{};
        std::array<glm::vec3, max_rig_parts> scale{};
        bool operator==(const Rest&) const = default;
    };

private:
    struct Part {
        // Null once the part has been destroyed (see Scene::destructions).
        engine::Transform* transform = nullptr;
        engine::LifeToken life;
    };
    // Drops the parts destroyed since the last look.
    void forget_destroyed_parts() const;
    // The bound parts, after a look at what the scene has destroyed since the last one.
    std::uint32_t live_parts() const;
    // Bit i: part i and everything below it carry only meshes, so that while no camera looks
    // nothing reads its pose. Worked out again after components or parents changed.
    std::uint32_t shown_only_parts() const;

    // What every pose reads comes first, together in memory: a herd's rigs are applied every
    // frame and each one touches only the parts it sets.
    const engine::Scene* scene_ = nullptr;         // the parts' scene
    mutable std::uint64_t destructions_seen_ = 0;  // its destructions() when the parts were last looked at
    mutable std::uint32_t bound_ = 0;              // bit i: part i is bound and not destroyed
    mutable std::uint32_t shown_only_ = 0;
    mutable std::uint64_t shown_only_components_ = 0;  // the scene's components_version() for shown_only_
    mutable std::uint64_t shown_only_reparents_ = 0;   // Transform::reparents() for shown_only_
    std::shared_ptr<Rest> rest_;       // changed in place only while no other rig holds it
    // By index, as many as the highest bound index needs; from the scene's pool, beside the
    // parts' objects.
    mutable std::vector<Part, engine::SceneAllocator<Part>> parts_;
};
static_assert(max_rig_parts <= 32, "Rig::shown_only_parts keeps a bit per part");

// Fills a pose for normalized time t in 0..1.
using Motion = std::function<void(float t, Pose& pose)>;

// Poses `rig` by `motion` (called as motion(t, pose)) for normalized time t; while `unseen`,
// the parts that only show are left as they are.
template <class F>
void pose_rig(const Rig& rig, float t, bool unseen, F&& motion) {
    Pose pose;
    pose.wanted = rig.posed_parts(unseen);
    motion(std::clamp(t, 0.0f, 1.0f), pose);
    rig.apply(pose);
}

// A clip of `seconds` that poses every part of `rig` by `motion`, seen or not.
engine::AnimationClip make_clip(std::string name, float seconds, engine::WrapMode wrap, std::shared_ptr<const Rig> rig,
                                Motion motion);

// One row of a model's clip table: the motion poses the rig of a model made from `Plan`.
template <class Plan>
struct ClipRow {
    std::string_view name;
    float seconds;
    engine::WrapMode wrap;
    void (*motion)(const Plan& plan, float t, Pose& pose);
};

// An Animation that holds the rig its clips pose and the plan they pose it for, so that the
// clips keep nothing of one model and the models made from one table of rows share one table
// of clips: a herd has thousands of players.
class RigAnimation : public engine::Animation {
public:
    RigAnimation(Rig posed, const void* posed_for) : rig(std::move(posed)), plan(posed_for) {}
    const Rig rig;
    const void* const plan;  // the Plan of add_clips

protected:
    void prefetch_pose(PoseMemory memory, bool unseen) const override {
        if (memory == PoseMemory::part_list) rig.prefetch_part_list();
        else rig.prefetch_parts(unseen);
    }
};

// The clip table made for a table of rows (by its address), shared by every model made from
// those rows; null until add_clips makes it.
std::shared_ptr<const engine::AnimationClips>& clips_of_rows(const void* rows);

// Adds an Animation to `object` with a clip per row, each posing `rig` for `plan` (the plan and
// the rows must outlive the clips: the tables of plans are static), playing `default_clip` by
// itself. The rig's rest poses are shared with the models alike, and so are the clips.
template <class Plan>
engine::Animation& add_clips(engine::SceneObject& object, Rig rig, const Plan& plan,
                             std::span<const ClipRow<Plan>> rows, std::string_view default_clip) {
    rig.share_rest();
    auto& animation = object.add_component<RigAnimation>(std::move(rig), &plan);
    animation.default_clip = std::string(default_clip);
    std::shared_ptr<const engine::AnimationClips>& shared = clips_of_rows(rows.data());
    if (shared) {
        animation.share_clips(shared);
        return animation;
    }
    for (const ClipRow<Plan>& row : rows) {
        engine::AnimationClip clip;
        clip.name = std::string(row.name);
        clip.length = row.seconds;
        clip.wrap = row.wrap;
        // Only ever played by a RigAnimation: add_clips makes the player with its clips.
        clip.pose = [row = &row](const engine::Animation& player, float t) {
            const auto& rigged = static_cast<const RigAnimation&>(player);
            const Plan& posed_for = *static_cast<const Plan*>(rigged.plan);
            pose_rig(rigged.rig, t, player.posing_unseen(),
                     [&](float at, Pose& pose) { row->motion(posed_for, at, pose); });
        };
        animation.add_clip(std::move(clip));
    }
    shared = animation.clips();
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
