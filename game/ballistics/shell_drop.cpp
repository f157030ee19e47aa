/*
 * Binds the audio source once at creation; from then on the frame and contact handlers test only
 * that reference. Sound and effect are independent, so a case without clips can still raise its
 * effect.
 */
#include "game/ballistics/shell_drop.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void ShellDrop::on_create() {
    auto* source = object().get_component<engine::AudioSource>();
    // Binding only when clips exist lets on_contact index Sounds without checking for an empty
    // list, so Sounds must be filled before this runs and not emptied later.
    if (source && !Sounds.empty()) audiosource = source;
}

void ShellDrop::on_frame() {
    if (engine::AudioSource* source = audiosource.get()) source->set_pitch(runtime().time.time_scale);
}

void ShellDrop::on_contact(const engine::Contact&) {
    if (engine::AudioSource* source = audiosource.get()) {
        const int pick = runtime().random.range(0, static_cast<int>(Sounds.size()));
        source->play_one_shot(Sounds[static_cast<std::size_t>(pick)]);
    }
    if (ParticleHit) {
        engine::SceneObject& effect =
            scene().spawn(ParticleHit, "ParticleHit", transform().position(), transform().rotation());
        scene().destroy(effect, effect_life);
    }
}

}  // namespace game
