/*
 * Draws one clip at the start, then retunes the source to the time scale every frame.
 */
#include "game/ballistics/as_sound_on_hit.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"

namespace game {

void AS_SoundOnHit::on_start() {
    engine::AudioSource* source = audiosource.get();
    if (!source || Sounds.empty()) return;
    // At time scale 0.2 the pitch starts at 0.5, and the next on_frame lowers it to 0.2.
    source->set_pitch(std::max(runtime().time.time_scale, lowest_start_pitch));
    // The early return above keeps this range from being empty; pick is used directly as an index.
    const int pick = runtime().random.range(0, static_cast<int>(Sounds.size()));
    source->play_one_shot(Sounds[static_cast<std::size_t>(pick)]);
}

void AS_SoundOnHit::on_frame() {
    if (engine::AudioSource* source = audiosource.get()) source->set_pitch(runtime().time.time_scale);
}

}  // namespace game
