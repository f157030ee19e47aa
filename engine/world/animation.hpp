// The animation player: named procedural clips posed onto an object's
// hierarchy. A clip is a length and a pose function that sets the local
// transforms of named parts for a point in the clip; the Animation component
// plays, stops and cross-fades its clips, and the Animator system advances
// every one of them on scaled game time (paused with the game).
//
// Times: a state's time is seconds since it started and keeps growing while a
// looping clip repeats, so normalized_time() (time / length) passes 1 for
// loops. A once clip stops at its end with normalized time 1 and stays in its
// last pose.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/system.hpp"

namespace engine {

class Camera;

enum class WrapMode {
    once,  // plays to its end, then stops
    loop,  // starts over at its end
};

class Animation;

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds; must be above 0
    WrapMode wrap = WrapMode::once;
    // Sets the local pose of the parts of `player`'s object for `normalized_time`, 0 at the start
    // and 1 at the end.
    std::function<void(const Animation& player, float normalized_time)> pose;
};

// A model's clips, by the order they were added. One table may serve many players (a herd of
// one kind plays the same clips): each player keeps only its own times and weights.
using AnimationClips = std::vector<AnimationClip>;

class Animation : public Component {
public:
    // Shortest clip we play; a shorter length in the scene data is raised to this, with a log line.
    static constexpr float minimum_clip_length = 0.001f;  // seconds

    std::string default_clip;        // what play() and play_automatically play
    bool play_automatically = true;  // plays default_clip on start
    // When false, the Animator tells the clips while no camera is live (posing_unseen) and they
    // may leave alone the parts that only show; when true, every part is posed every frame.
    bool animate_even_when_off_screen = false;
    // True while the Animator poses this hierarchy with no live camera in the scene, or far
    // from every live camera on the frames its shown parts sit out (and
    // animate_even_when_off_screen is false): a clip may then skip the parts that carry only
    // meshes, but must pose every part below which anything else rides (a collider, a sound).
    bool posing_unseen() const { return posing_unseen_; }

    // Adds a clip, or replaces the one of that name (a playing one keeps its time). A table
    // shared with other players is copied first: they keep theirs as it was.
    void add_clip(AnimationClip clip);
    // True when a clip of that name was added.
    bool has_clip(std::string_view name) const;
    // The clips, as a table another player may take up with share_clips.
    const std::shared_ptr<const AnimationClips>& clips() const { return clips_; }
    // Plays from `clips` (one this player or another made) instead of its own, every clip stopped.
    void share_clips(std::shared_ptr<const AnimationClips> clips);

    // Plays the clip at full weight and stops the others. A clip already playing continues from
    // where it is; any other starts at 0. False, with a log line, for a clip it lacks.
    bool play(std::string_view name);
    bool play() { return play(default_clip); }  // the default clip
    // Fades the clip in to weight 1 and the others out to 0, linearly over `fade_seconds` of game
    // time; a clip that fades out to 0 stops. A fade of 0 is play().
    bool cross_fade(std::string_view name, float fade_seconds = 0.3f);
    // Stops every clip (or the one named) and puts its time back to 0; the pose stays as it is.
    void stop();
    void stop(std::string_view name);

    // True while any clip plays.
    bool is_playing() const;
    // Playing, also while fading out.
    bool is_playing(std::string_view name) const;
    // The clip's time over its length: 0 when stopped, 1 at a once clip's end, past 1 for loops.
    float normalized_time(std::string_view name) const;
    // Blend weight 0..1; the weights of the playing clips are relative to each other.
    float weight(std::string_view name) const;

    void on_create() override;  // joins the animator
    void on_start() override;   // plays the default clip when asked to

    // Moves every playing clip on by `delta_time` scaled seconds and poses the hierarchy: with
    // one clip at weight, its pose; with several, each part's position, rotation and scale
    // blended by the weights of the clips that set that part (a clip should set the whole local
    // pose of each part it moves). Run by the Animator.
    void advance(float delta_time);

protected:
    // What of its next pose's memory a player is asked to fetch ahead: the list of the parts it
    // moves, or, once that has arrived, the parts themselves, which lie apart.
    enum class PoseMemory { part_list, parts };
    // Asks the processor, ahead of the Animator reaching this player, for that memory; the
    // Animator asks for the part list a few players before the parts. `unseen`: the parts that
    // only show may sit the pose out. Nothing by default: a player that cannot name its parts.
    virtual void prefetch_pose(PoseMemory memory, bool unseen) const {
        (void)memory;
        (void)unseen;
    }

private:
    // Where one clip of the table stands in this player.
    struct State {
        float time = 0;           // seconds since it started
        float weight = 0;         // 0..1
        float target_weight = 0;  // where a fade is heading
        float fade_speed = 0;     // weight per second
        bool playing = false;
    };

    const AnimationClip& clip_of(const State& state) const {
        return (*clips_)[static_cast<std::size_t>(&state - states_.data())];
    }
    State* find(std::string_view name);
    const State* find(std::string_view name) const;
    // The clip's state, or null after one log line per unknown name.
    const State* known(std::string_view name) const;
    State* known(std::string_view name);
    static void halt(State& state);
    static float pose_time(const State& state, const AnimationClip& clip);

    friend class Animator;
    // advance(), saying whether a camera may see the pose.
    void advance(float delta_time, bool unseen);

    // The states that may be playing, beside their clips: the sole one while play() left one
    // alone, else all.
    struct Live {
        std::span<State> states;
        const AnimationClip* clips;  // clips[i] is the clip of states[i]
    };
    Live live_states();
    static void update_weights(std::span<State> live, float delta_time);
    static void advance_times(const Live& live, float delta_time);
    void apply_pose(const Live& live);
    // Blends the poses of the live clips at these places.
    void blend_poses(const Live& live, const std::vector<std::size_t>& posing);

    std::shared_ptr<const AnimationClips> clips_;  // changed in place only while no other player holds it
    std::vector<State> states_;                    // one per clip, in the table's order
    // Unknown names already logged; made by the first.
    mutable std::unique_ptr<std::set<std::string, std::less<>>> reported_;
    bool posing_unseen_ = false;  // within an advance by the Animator with no live camera
    // The state the last play() left playing alone at full weight, while nothing has changed
    // that since (a walker asks for its walk every frame); none otherwise.
    static constexpr std::uint32_t none = ~0u;
    std::uint32_t sole_ = none;  // beside posing_unseen_: together in one word
};

// Advances every live Animation of the scene once per frame.
class Animator : public System {
public:
    // The runtime's animator, added on first use.
    static Animator& of(Runtime& runtime);

    // Adds an animation to the ones advanced each frame; it leaves when destroyed.
    void track(Animation& animation);
    void advance(Scene& scene, float delta_time) override;

private:
    struct Tracked {
        Ref<Animation> animation;
        Animation* pointer;  // read while the scene has destroyed nothing since the last look
    };
    // Places ahead of the player being advanced at which its memory is asked for: first the
    // player itself, then, once that has arrived, its object and its playing clip. Among a
    // large_pass of players, also the rest of the player, its object's flags, the list of the
    // parts it poses, and last the parts.
    static constexpr std::size_t far_ahead = 8;
    static constexpr std::size_t whole_ahead = 6;
    static constexpr std::size_t near_ahead = 4;
    static constexpr std::size_t parts_ahead = 2;

    // Beyond this many metres from every camera (at a 60 degree view; a scope's narrower view
    // reaches further), an animal's mesh-only parts are posed on one frame in far_pose_interval.
    static constexpr float far_distance = 60.0f;
    static constexpr std::uint64_t far_pose_interval = 4;
    struct Eye {
        glm::vec3 position;
        float reach_squared;  // square metres: farther than this is far
    };
    static Eye eye_of(const Camera& camera);
    // True when `position` is far from every one of `eyes` (false when there are none).
    static bool far_from(const std::vector<Eye>& eyes, const glm::vec3& position);

    std::vector<Tracked> animations_;
    std::uint64_t frames_ = 0;  // frames advanced, for the far players' round
    std::uint64_t destructions_seen_ = 0;  // Scene::destructions() at the last look at the Refs
    const Scene* scene_seen_ = nullptr;
};

}  // namespace engine
