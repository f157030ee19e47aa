/*
 * Both loads raise the busy indicator before they request the scene; they differ only in whether
 * it is picked by name or by build index.
 */
#include "game/state/scene_flow.hpp"

#include "engine/core/runtime.hpp"

namespace game {

void load_with_busy_indicator(engine::Runtime& runtime, std::string_view scene, engine::BusyStyle style) {
    runtime.platform().show_busy_indicator(style);
    runtime.load_scene(scene);
}

void load_with_busy_indicator(engine::Runtime& runtime, int build_index, engine::BusyStyle style) {
    runtime.platform().show_busy_indicator(style);
    runtime.load_scene(build_index);
}

}  // namespace game
