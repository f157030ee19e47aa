// The common way out of a scene: show the platform's busy indicator, then ask
// for the load, which happens at the end of this frame. The next scene clears
// the indicator; the game never stops it itself.
#pragma once

#include <string_view>

#include "engine/platform/platform.hpp"

namespace engine {
class Runtime;
}

namespace game {

// Busy indicator in `style`, then a load of the scene named `scene`.
void load_with_busy_indicator(engine::Runtime& runtime, std::string_view scene, engine::BusyStyle style);
// The same for the scene at `build_index` (a retry reloads its own scene so).
void load_with_busy_indicator(engine::Runtime& runtime, int build_index, engine::BusyStyle style);

}  // namespace game
