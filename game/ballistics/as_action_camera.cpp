#include "game/ballistics/as_action_camera.hpp"

#include "engine/core/runtime.hpp"
#include "game/ballistics/as_action_preset.hpp"

namespace game {

AS_ActionCamera* AS_ActionCamera::find(const engine::Scene& in) { return in.find_component<AS_ActionCamera>(); }

AS_ActionPreset* AS_ActionCamera::GetPresets() {
    if (ActionPresets.empty()) return nullptr;
    const int count = static_cast<int>(ActionPresets.size());
    const int index = PresetIndex >= 0 && PresetIndex < count ? PresetIndex : runtime().random.range(0, count);
    return ActionPresets[static_cast<std::size_t>(index)].get();
}

}  // namespace game
