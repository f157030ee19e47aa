#include "game/ballistics/how_to.hpp"

#include "engine/core/scene.hpp"
#include "engine/gui/gui.hpp"
#include "game/ballistics/as_action_camera.hpp"

namespace game {

void HowTo::on_gui(engine::Gui& gui) {
    AS_ActionCamera* camera = AS_ActionCamera::find(scene());
    if (!camera) return;
    // A key that went down is seen by every pass of its frame: it steps the preset once.
    if (gui.pass() == engine::GuiPass::layout && gui.key_down(engine::Key::F)) {
        ++camera->PresetIndex;
        presetname = "Preset " + std::to_string(camera->PresetIndex);
    }
    if (camera->PresetIndex >= static_cast<int>(camera->ActionPresets.size())) {
        camera->PresetIndex = -1;
        presetname = "Random Presets";
    }
}

}  // namespace game
