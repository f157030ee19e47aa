// The settings panel, closed, as the main menu and every level scene carry it.
#pragma once

namespace engine {
class Scene;
}

namespace game {
class SettingsPanel;
}

namespace content {

game::SettingsPanel& add_settings_panel(engine::Scene& scene);

}  // namespace content
