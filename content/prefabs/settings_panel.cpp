/*
 * Puts the settings panel into a scene as one object: an audio source on unscaled time, then the
 * panel component, which is handed its click sound, background picture and six GUI styles before
 * the caller gets it back.
 */
#include "content/prefabs/settings_panel.hpp"

#include "content/art/gui_skin.hpp"
#include "content/art/gui_textures.hpp"
#include "content/art/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "game/menus/settings_panel.hpp"

namespace content {

game::SettingsPanel& add_settings_panel(engine::Scene& scene) {
    // Nothing here looks for an existing panel, so each call creates another object.
    engine::SceneObject& object = scene.create("SettingsPanel");
    // Clicks are heard while a level is paused.
    object.add_component<engine::AudioSource>().unscaled_time = true;
    auto& panel = object.add_component<game::SettingsPanel>();
    panel.btnaudio = art::sound("click", "btnaudio");
    panel.settingsbg = art::gui_texture("settingsbg");
    panel.settingcaption = art::gui_style("settingcaption");
    panel.settingswitch = art::gui_style("settingswitch");
    panel.settingminus = art::gui_style("settingminus");
    panel.settingplus = art::gui_style("settingplus");
    panel.settingvalue = art::gui_style("settingvalue");
    panel.settingback = art::gui_style("settingback");
    return panel;
}

}  // namespace content
