/*
 * Brings the audio system up on creation, dropping the reference AudioSystem::of returns.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

void AudioListener::on_create() { AudioSystem::of(runtime()); }

}  // namespace engine
