#include "game/atmosphere/water_sound.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

void waterSound::on_start() {
    engine::AudioSource* water = source.get();
    if (!water) {
        runtime().log.write("waterSound on \"" + object().name + "\": source is not set; no water is heard");
        return;
    }
    const bool on = runtime().store().get(keys::FX) == 1;
    water->set_enabled(on);
    // The source waits silent until told: enabling it is what starts the loop.
    if (on && !water->is_playing()) water->play();
}

}  // namespace game
