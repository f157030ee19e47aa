/*
 * Checks the stored switch against the source's playing state each frame, so a changed setting
 * takes effect on the next frame without any notification.
 */
#include "game/state/bgmusic.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

namespace {
constexpr int music_on = 1;
constexpr int music_off = 2;
}  // namespace

void bgmusic::on_frame() {
    auto* source = object().get_component<engine::AudioSource>();
    if (!source || !source->clip) {
        // Without a clip to watch, "not playing" would start a new one-shot every frame.
        if (!reported_) runtime().log.write("bgmusic on \"" + object().name + "\" has no audio source with a clip; no music");
        // Never cleared, so the log gets one line per component; the check itself goes on, and
        // music can start once a clip is there.
        reported_ = true;
        return;
    }
    const int music = runtime().store().get(keys::Music);
    // The playing test keeps a running track from being restarted every frame.
    if (music == music_on && !source->is_playing()) {
        if (bgmusicaud) source->play_one_shot(bgmusicaud);
        source->play();
    } else if (music == music_off) {
        source->stop();
    }
}

}  // namespace game
