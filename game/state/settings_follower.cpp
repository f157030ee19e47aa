/*
 * Registers one system per runtime that reads the stored settings afresh on each advance and
 * passes them to the audio system and the platform, so a changed setting takes effect without any
 * notification.
 */
#include "game/state/settings_follower.hpp"

#include <memory>

#include "engine/audio/audio_system.hpp"
#include "engine/core/runtime.hpp"
#include "game/state/player_settings.hpp"

namespace game {

void SettingsFollower::install(engine::Runtime& runtime) {
    // A repeated install returns before the repair as well.
    if (runtime.find_system<SettingsFollower>()) return;
    repair_settings(runtime.store(), runtime.log);
    runtime.add_system(std::make_unique<SettingsFollower>(runtime));
}

void SettingsFollower::advance(engine::Scene&, float) {
    const PlayerSettings settings = read_player_settings(runtime_.store());
    engine::Platform& platform = runtime_.platform();
    engine::AudioSystem::of(runtime_).set_master_gain(platform.in_background() ? 0.0f : settings.master_volume);
    platform.set_fullscreen(settings.fullscreen);
}

}  // namespace game
