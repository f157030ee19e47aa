/*
 * Gives hit receivers a default root and a shared way to sound a hit, on a separate timed object
 * rather than on the receiver itself.
 */
#include "game/ballistics/as_bullet_hiter.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene_object.hpp"
#include "game/ballistics/as_sound_on_hit.hpp"

namespace game {

void AS_BulletHiter::on_create() {
    if (!RootObject) RootObject = &object();
}

void AS_BulletHiter::OnHit(const engine::RayHit&, AS_Bullet&) {}

void AS_BulletHiter::AddAudio(const glm::vec3& point) {
    engine::SceneObject& sound = scene().create("SoundHit");
    sound.transform().set_position(point);
    auto& player = sound.add_component<AS_SoundOnHit>();
    // The source and clips must be handed over before the player's on_start, which returns
    // silently when either is missing.
    player.audiosource = &sound.add_component<engine::AudioSource>();
    player.Sounds = Sounds;
    scene().destroy(sound, sound_life);
}

}  // namespace game
