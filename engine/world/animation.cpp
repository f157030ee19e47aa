#include "engine/world/animation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/runtime.hpp"
#include "engine/world/camera.hpp"

namespace engine {

namespace {

// The local pose of one part of the animated hierarchy.
struct PartPose {
    Transform* part;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

void capture(Transform& transform, std::vector<PartPose>& out) {
    out.push_back({&transform, transform.local_position(), transform.local_rotation(), transform.local_scale()});
    for (Transform* child : transform.children()) capture(*child, out);
}

// Revision counts of each part and of its parent. Every set on a transform bumps its revision
// and, once each, its descendants': the sets made on a part itself are what its count gained
// beyond its parent's.
struct Revisions {
    std::vector<std::uint32_t> part, parent;

    explicit Revisions(const std::vector<PartPose>& parts) {
        for (const PartPose& p : parts) {
            part.push_back(p.part->revision());
            parent.push_back(p.part->parent() ? p.part->parent()->revision() : 0);
        }
    }
    // True when something set part `i` itself since `before` was taken.
    bool set_directly(const Revisions& before, std::size_t i) const {
        return part[i] - before.part[i] > parent[i] - before.parent[i];
    }
};

// Sets only what differs, so that parts at rest do not look moved to physics.
void restore(const PartPose& pose) {
    Transform& t = *pose.part;
    if (t.local_position() != pose.position) t.set_local_position(pose.position);
    if (t.local_rotation() != pose.rotation) t.set_local_rotation(pose.rotation);
    if (t.local_scale() != pose.scale) t.set_local_scale(pose.scale);
}

// Weighted sums of one part's pose over the clips that set it.
struct PartBlend {
    glm::vec3 position{0.0f};
    glm::vec4 rotation{0.0f};  // quaternion x, y, z, w
    glm::vec3 scale{0.0f};
    float weight = 0;
};

}  // namespace

void Animation::add_clip(AnimationClip clip) {
    if (!(clip.length >= minimum_clip_length)) {
        char line[256];
        std::snprintf(line, sizeof line, "animation clip \"%s\" on \"%s\" has length %g s; playing it as %g s",
                      clip.name.c_str(), object().name.c_str(), static_cast<double>(clip.length),
                      static_cast<double>(minimum_clip_length));
        runtime().log.write(line);
        clip.length = minimum_clip_length;
    }
    auto own = clips_ && clips_.use_count() == 1 ? std::const_pointer_cast<AnimationClips>(clips_)
                                                 : std::make_shared<AnimationClips>(clips_ ? *clips_ : AnimationClips{});
    if (const State* existing = find(clip.name))
        (*own)[static_cast<std::size_t>(existing - states_.data())] = std::move(clip);
    else {
        own->push_back(std::move(clip));
        states_.emplace_back();
    }
    clips_ = std::move(own);
}

void Animation::share_clips(std::shared_ptr<const AnimationClips> clips) {
    clips_ = std::move(clips);
    sole_ = none;
    states_.assign(clips_ ? clips_->size() : 0, State{});
    states_.shrink_to_fit();
}

bool Animation::has_clip(std::string_view name) const { return find(name) != nullptr; }

const Animation::State* Animation::find(std::string_view name) const {
    for (const State& s : states_)
        if (clip_of(s).name == name) return &s;
    return nullptr;
}

Animation::State* Animation::find(std::string_view name) {
    return const_cast<State*>(std::as_const(*this).find(name));
}

const Animation::State* Animation::known(std::string_view name) const {
    const State* s = find(name);
    if (s) return s;
    if (!reported_) reported_ = std::make_unique<std::set<std::string, std::less<>>>();
    if (reported_->insert(std::string(name)).second)
        runtime().log.write("animation on \"" + object().name + "\" has no clip \"" + std::string(name) + "\"");
    return s;
}

Animation::State* Animation::known(std::string_view name) {
    return const_cast<State*>(std::as_const(*this).known(name));
}

void Animation::halt(State& state) {
    state.playing = false;
    state.time = 0;
    state.weight = state.target_weight = state.fade_speed = 0;
}

bool Animation::play(std::string_view name) {
    if (sole_ != none && clip_of(states_[sole_]).name == name) return true;  // already as play leaves it
    State* target = known(name);
    if (!target) return false;
    sole_ = static_cast<std::uint32_t>(target - states_.data());
    for (State& s : states_)
        if (&s != target) halt(s);
    if (!target->playing) target->time = 0;  // one already playing keeps its time
    target->playing = true;
    target->weight = target->target_weight = 1;
    target->fade_speed = 0;
    return true;
}

bool Animation::cross_fade(std::string_view name, float fade_seconds) {
    if (!(fade_seconds >= 0)) {
        char line[160];
        std::snprintf(line, sizeof line, "animation on \"%s\": cross-fade of %g s to \"%s\"; fading at once",
                      object().name.c_str(), static_cast<double>(fade_seconds), std::string(name).c_str());
        runtime().log.write(line);
        fade_seconds = 0;
    }
    if (fade_seconds == 0) return play(name);
    State* target = known(name);
    if (!target) return false;
    sole_ = none;
    if (!target->playing) {
        target->playing = true;
        target->time = 0;
        target->weight = 0;
    }
    // Every weight moves at the speed that brings it where it is heading when the fade ends.
    for (State& s : states_) {
        if (!s.playing) continue;
        s.target_weight = &s == target ? 1.0f : 0.0f;
        s.fade_speed = std::abs(s.target_weight - s.weight) / fade_seconds;
    }
    return true;
}

void Animation::stop() {
    sole_ = none;
    for (State& s : states_) halt(s);
}

void Animation::stop(std::string_view name) {
    if (State* s = known(name)) {
        sole_ = none;
        halt(*s);
    }
}

bool Animation::is_playing() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.playing; });
}

bool Animation::is_playing(std::string_view name) const {
    const State* s = known(name);
    return s && s->playing;
}

float Animation::normalized_time(std::string_view name) const {
    const State* s = known(name);
    return s ? s->time / clip_of(*s).length : 0.0f;
}

float Animation::weight(std::string_view name) const {
    const State* s = known(name);
    return s ? s->weight : 0.0f;
}

void Animation::on_create() { Animator::of(runtime()).track(*this); }

void Animation::on_start() {
    if (play_automatically && !default_clip.empty()) play();
}

float Animation::pose_time(const State& state, const AnimationClip& clip) {
    const float t = state.time / clip.length;
    return clip.wrap == WrapMode::loop ? t - std::floor(t) : std::min(t, 1.0f);
}

void Animation::advance(float delta_time) { advance(delta_time, false); }

Animation::Live Animation::live_states() {
    // play() halts every other state and leaves its own at full weight with no fade.
    if (sole_ != none) return {{&states_[sole_], 1}, &(*clips_)[sole_]};
    return {states_, clips_ ? clips_->data() : nullptr};
}

void Animation::advance(float delta_time, bool unseen) {
    posing_unseen_ = unseen && !animate_even_when_off_screen;
    const Live live = live_states();
    update_weights(live.states, delta_time);
    advance_times(live, delta_time);
    apply_pose(live);
    // A once clip that reached its end has shown its last pose and stops there.
    for (std::size_t i = 0; i < live.states.size(); ++i) {
        State& s = live.states[i];
        if (!s.playing || live.clips[i].wrap != WrapMode::once || s.time < live.clips[i].length) continue;
        sole_ = none;
        s.playing = false;
        s.weight = s.target_weight = s.fade_speed = 0;
    }
    posing_unseen_ = false;
}

void Animation::update_weights(std::span<State> live, float delta_time) {
    for (State& s : live) {
        if (!s.playing) continue;
        const float step = s.fade_speed * delta_time;
        if (s.weight < s.target_weight)
            s.weight = std::min(s.weight + step, s.target_weight);
        else if (s.weight > s.target_weight)
            s.weight = std::max(s.weight - step, s.target_weight);
        if (s.weight == 0 && s.target_weight == 0) halt(s);  // faded out
    }
}

void Animation::advance_times(const Live& live, float delta_time) {
    for (std::size_t i = 0; i < live.states.size(); ++i) {
        State& s = live.states[i];
        if (!s.playing) continue;
        s.time += delta_time;
        if (live.clips[i].wrap == WrapMode::once) s.time = std::min(s.time, live.clips[i].length);
    }
}

void Animation::apply_pose(const Live& live) {
    const auto poses = [&live](std::size_t i) {
        const State& s = live.states[i];
        return s.playing && s.weight > 0 && live.clips[i].pose;
    };
    // One clip at weight, as in most frames: posed straight away, with no list made.
    std::size_t first = 0;
    while (first < live.states.size() && !poses(first)) ++first;
    if (first == live.states.size()) return;
    std::size_t second = first + 1;
    while (second < live.states.size() && !poses(second)) ++second;
    if (second == live.states.size()) {
        live.clips[first].pose(*this, pose_time(live.states[first], live.clips[first]));
        return;
    }
    std::vector<std::size_t> posing;
    for (std::size_t i = first; i < live.states.size(); ++i)
        if (poses(i)) posing.push_back(i);
    blend_poses(live, posing);
}

void Animation::blend_poses(const Live& live, const std::vector<std::size_t>& posing) {
    // Each clip poses the hierarchy from the same starting pose. A part counts for a clip when
    // the clip set it, at the values it set (even ones equal to the start, as a held pose is);
    // so a part only one clip moves follows that clip fully, and one no clip moves stays put.
    std::vector<PartPose> start;
    capture(transform(), start);
    std::vector<PartBlend> sums(start.size());
    for (const std::size_t posed : posing) {
        const State& s = live.states[posed];
        for (const PartPose& p : start) restore(p);
        const Revisions before(start);
        live.clips[posed].pose(*this, pose_time(s, live.clips[posed]));
        const Revisions after(start);
        for (std::size_t i = 0; i < start.size(); ++i) {
            if (!after.set_directly(before, i)) continue;
            const Transform& t = *start[i].part;
            // q and -q are one rotation; sum them on the same side as the starting pose.
            glm::quat q = t.local_rotation();
            if (glm::dot(q, start[i].rotation) < 0) q = -q;
            sums[i].position += t.local_position() * s.weight;
            sums[i].rotation += glm::vec4(q.x, q.y, q.z, q.w) * s.weight;
            sums[i].scale += t.local_scale() * s.weight;
            sums[i].weight += s.weight;
        }
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        PartPose blended = start[i];
        if (const PartBlend& sum = sums[i]; sum.weight > 0) {
            blended.position = sum.position / sum.weight;
            blended.scale = sum.scale / sum.weight;
            if (glm::dot(sum.rotation, sum.rotation) > 1e-12f) {
                const glm::vec4 unit = glm::normalize(sum.rotation);
                blended.rotation = glm::quat(unit.w, unit.x, unit.y, unit.z);
            }
        }
        restore(blended);
    }
}

Animator& Animator::of(Runtime& runtime) { return runtime.system<Animator>(); }

Animator::Eye Animator::eye_of(const Camera& camera) {
    // A scope narrows the view and brings the far near: the distance scales with the view's width.
    const float half_view = glm::radians(std::clamp(camera.field_of_view, 1.0f, 179.0f) * 0.5f);
    const float reach = far_distance * std::tan(glm::radians(30.0f)) / std::tan(half_view);
    return {camera.transform().position(), reach * reach};
}

bool Animator::far_from(const std::vector<Eye>& eyes, const glm::vec3& position) {
    return !eyes.empty() && std::all_of(eyes.begin(), eyes.end(), [&](const Eye& e) {
        const glm::vec3 d = position - e.position;
        return glm::dot(d, d) > e.reach_squared;
    });
}

void Animator::track(Animation& animation) { animations_.push_back({Ref<Animation>(animation), &animation}); }

void Animator::advance(Scene& scene, float delta_time) {
    // After a destruction the Refs say which animations went; until the next one, every plain
    // pointer is good.
    if (scene.destructions() != destructions_seen_ || &scene != scene_seen_) {
        std::erase_if(animations_, [](const Tracked& t) { return !t.animation; });
        destructions_seen_ = scene.destructions();
        scene_seen_ = &scene;
    }
    // No live camera: nothing is drawn this frame, so poses need only what rides on them.
    // Far from every camera, the parts that only show are posed on one frame in
    // far_pose_interval (each player on its own frame of the round), the rest every frame.
    std::vector<Eye> eyes;
    for (const Camera* c : scene.find_components<Camera>())
        if (c->is_live()) eyes.push_back(eye_of(*c));
    const bool unseen = eyes.empty();
    ++frames_;
    const bool large = animations_.size() >= large_pass;
    // Index loop: a pose may spawn objects whose animations join while this runs.
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        // Each player, its object and its clips lie apart in memory: asking for those of the
        // players a few places on lets their reads overlap with this one's pose. (In the loop
        // itself: a function holding only prefetches counts as doing nothing, and the compiler
        // drops its calls.)
        if (i + far_ahead < animations_.size()) {
            const Animation* later = animations_[i + far_ahead].pointer;
            __builtin_prefetch(later);
            __builtin_prefetch(&later->states_);
        }
        if (large && i + whole_ahead < animations_.size()) animations_[i + whole_ahead].pointer->prefetch_rest();
        if (i + near_ahead < animations_.size()) {
            const Animation* sooner = animations_[i + near_ahead].pointer;
            __builtin_prefetch(&sooner->object());
            if (sooner->sole_ != Animation::none) __builtin_prefetch(&sooner->states_[sooner->sole_]);
            if (large) {
                sooner->prefetch_liveness();
                sooner->prefetch_pose(Animation::PoseMemory::part_list, unseen);
            }
        }
        if (large && i + parts_ahead < animations_.size())
            animations_[i + parts_ahead].pointer->prefetch_pose(Animation::PoseMemory::parts, unseen);
        Animation* a = animations_[i].pointer;
        if (!a->is_live()) continue;
        const bool rests = (frames_ + i) % far_pose_interval != 0;
        a->advance(delta_time, unseen || (rests && far_from(eyes, a->transform().position())));
    }
}

}  // namespace engine
