/*
 * Holds the steps animal behaviours call from their own frames: setting a model on the terrain,
 * matching a name against the last hit record, biting and dying. die_of_body_hit strings the
 * smaller helpers together, and the sound and clip helpers return quietly when the component they
 * need is missing. The hit record, the kill counters and the player's health are static state
 * shared by all animals.
 */
#include "game/wildlife/animal_rules.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/terrain.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/player_health.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

void TerrainStep::apply(engine::Transform& model) {
    engine::Terrain* ground = terrain_.get();
    // A terrain that is no longer live is looked up again, and an empty result is stored too, so
    // the search repeats on each call until a terrain is active.
    if (!ground || !ground->is_live()) {
        ground = engine::Terrain::active(model.object().scene());
        terrain_ = ground;
        if (!ground) return;
    }
    glm::vec3 p = model.position();
    const float height = ground->height(p.x, p.z);
    // An animal standing still on the ground has not moved: physics need not move its colliders.
    if (p.y == height) return;
    p.y = height;
    model.set_position(p);
}

bool hit_names(const std::string& name) { return !name.empty() && name == Hit_Body::name; }

void die_of_body_hit(engine::Component& self, engine::SceneObject* model, const engine::ClipPtr& deathsound,
                     const BodyDeath& how, bool& alive, bool& death) {
    if (how.cry) cry(self, deathsound);
    lie_down(self, model, how.clip);
    if (how.collider_off && model)
        if (auto* collider = model->get_component<engine::Collider>()) collider->set_enabled(false);
    alive = false;
    // Nothing here checks whether the animal is already dead, so callers test their own flags
    // first; a second call would tally it twice.
    if (how.counts) count_kill(Kill::animal);
    death = true;
}

void count_kill(Kill kill) {
    // Each call raises one counter: a stag kill leaves killedanimals alone.
    switch (kill) {
    case Kill::animal: ++DragonCounter::killedanimals; break;
    case Kill::stag_head: ++DragonCounter::headshoots; break;
    case Kill::stag_body: ++DragonCounter::bodyshoots; break;
    }
}

void cry(engine::Component& self, const engine::ClipPtr& clip) {
    if (!clip || self.runtime().store().get(keys::FX) != 1) return;
    if (auto* source = self.object().get_component<engine::AudioSource>()) source->play_one_shot(clip);
}

void lie_down(engine::Component& self, engine::SceneObject* model, std::string_view clip) {
    self.object().tag = std::string(dead_tag);
    play_clip(model, clip);
}

void play_clip(engine::SceneObject* model, std::string_view clip) {
    if (!model) return;
    if (auto* animation = model->get_component<engine::Animation>()) animation->play(clip);
}

void bite_player(float amount) {
    // The test looks at the health before the bite: from 0.5 a bite of 0.8 leaves -0.3, and
    // further bites then change nothing.
    if (PlayerHealth::playerhealth >= 0) PlayerHealth::playerhealth -= amount;
}

void report(const engine::Component& self, std::string_view kind, std::string_view what) {
    self.runtime().log.write(std::string(kind) + " on \"" + self.object().name + "\": " + std::string(what));
}

}  // namespace game
