#include "game/ballistics/as_action_camera.hpp"

#include "engine/core/runtime.hpp"
#include "game/ballistics/as_action_preset.hpp"

namespace game {

std::vector<AS_ActionCamera*> AS_ActionCamera::made_;

void AS_ActionCamera::on_create() { made_.push_back(this); }

void AS_ActionCamera::on_destroy() { std::erase(made_, this); }

AS_ActionCamera* AS_ActionCamera::find(const engine::Scene& in) {
    for (AS_ActionCamera* camera : made_)
        if (&camera->scene() == &in && camera->object().active_in_hierarchy()) return camera;
    return nullptr;
}

AS_ActionPreset* AS_ActionCamera::GetPresets() {
    if (ActionPresets.empty()) return nullptr;
    const int count = static_cast<int>(ActionPresets.size());
    const int index = PresetIndex >= 0 && PresetIndex < count ? PresetIndex : runtime().random.range(0, count);
    return ActionPresets[static_cast<std::size_t>(index)].get();
}

}  // namespace game
