// The rules every animal of the game shares, whatever it does between them:
// standing on the terrain, learning from the hit records that it has been
// shot (bullets never call an animal; they leave a record that the animal
// reads in its own frame), falling, and raising the kill tally. The waypoint
// walkers, the stationary animals, the path chasers and the birds all build
// on these, each leaving out what its kind does not do (see BodyDeath).
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Component;
class SceneObject;
class Terrain;
class Transform;
}  // namespace engine

namespace game {

// The tag an animal's object takes when it dies: shots and the autohunt pass it by.
inline constexpr std::string_view dead_tag = "deadbody";

// Keeps an object on the scene's active terrain: each call sets its height to the ground's
// height at its x and z and leaves x and z alone. Without a terrain the object keeps its height.
// The terrain is looked up once and again only after it goes away, so the step stays one
// height sample per animal and frame.
class TerrainStep {
public:
    void apply(engine::Transform& model);

private:
    engine::Ref<engine::Terrain> terrain_;
};

// True when the last body hit named `name`: the animal with that name has been shot. Every
// animal of that name reads the same record, so namesakes fall together. An empty name never
// matches (the record is empty until the first body hit of a run).
bool hit_names(const std::string& name);

// What an animal's body-hit death includes; kinds leave parts out (a bear that ends the run
// instead of counting, birds that keep their collider).
struct BodyDeath {
    std::string_view clip = "death";  // played on the model
    bool cry = true;                  // the death sound, when "FX" is 1
    bool collider_off = true;         // the model's collider, so later shots pass through
    bool counts = true;               // raises DragonCounter::killedanimals
};

// The death of a body hit, in order: the cry on `self`'s audio source, `self`'s object tagged
// "deadbody", the clip on `model`, its collider off, `alive` cleared, the tally raised, `death`
// set. A missing model or audio source skips what needs it.
void die_of_body_hit(engine::Component& self, engine::SceneObject* model, const engine::ClipPtr& deathsound,
                     const BodyDeath& how, bool& alive, bool& death);

// The kinds of kill the tally tells apart: stags by where they were hit, every other animal once.
enum class Kill { animal, stag_head, stag_body };
void count_kill(Kill kill);

// Plays `clip` once on `self`'s own audio source when the "FX" key is 1.
void cry(engine::Component& self, const engine::ClipPtr& clip);
// Tags `self`'s object "deadbody" and plays `clip` on `model`'s animation player.
void lie_down(engine::Component& self, engine::SceneObject* model, std::string_view clip);
// Plays `clip` on the object's animation player; nothing when it has none.
void play_clip(engine::SceneObject* model, std::string_view clip);

// Lowers the player's health by `amount` while it is 0 or more, so the last bite leaves it at
// most one bite below 0.
void bite_player(float amount);

// One log line for scene data an animal needs and lacks: `Kind on "Name": what`.
void report(const engine::Component& self, std::string_view kind, std::string_view what);

}  // namespace game
