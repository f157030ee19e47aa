/*
 * Assembles the HUD and, for a full level, the objects that go with it. Both public functions
 * start with add_hud, which makes the GUI_Controller, fills in its styles, textures and sounds,
 * and gives it the ticking object. The practice version then only switches the counting off, while
 * the level version adds the tally, health and cash objects and the settings panel. Each returns
 * the HUD so the caller can go on setting it up.
 */
#include "content/prefabs/level_base.hpp"

#include "content/art/gui_skin.hpp"
#include "content/art/gui_textures.hpp"
#include "content/art/sounds.hpp"
#include "content/prefabs/settings_panel.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "game/level/coins.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/level/player_health.hpp"
#include "game/level/sound_while_active.hpp"

namespace content {

namespace {

using art::gui_style;
using art::gui_texture;
using art::sound;

// Each style is asked for under the name of the field it fills, so these strings must stay in step
// with the names the skin uses.
void set_looks(game::GUI_Controller& hud) {
    hud.startstyle = gui_style("startstyle");
    hud.textstyle = gui_style("textstyle");
    hud.Timerstyle = gui_style("Timerstyle");
    hud.countstyle = gui_style("countstyle");
    hud.pausebtn = gui_style("pausebtn");
    hud.resumestyle = gui_style("resumestyle");
    hud.retrystyle = gui_style("retrystyle");
    hud.homestyle = gui_style("homestyle");
    hud.nextstyle = gui_style("nextstyle");
    hud.upgradebtn = gui_style("upgradebtn");
    hud.rewardstyle = gui_style("rewardstyle");
    hud.settingsstyle = gui_style("settingsstyle");
    hud.helpstyle = gui_style("helpstyle");
}

// The same scheme for the textures. The strings are lookup keys, so odd spellings such as
// "upgradeweapongtexture" have to stay as the art code has them.
void set_pictures(game::GUI_Controller& hud) {
    hud.Startbg = gui_texture("Startbg");
    hud.counterbg = gui_texture("counterbg");
    hud.healthbg = gui_texture("healthbg");
    hud.upgradeweapongtexture = gui_texture("upgradeweapongtexture");
    hud.pausedTexture = gui_texture("pausedTexture");
    hud.vormel = gui_texture("vormel");
    hud.gameoverTexture = gui_texture("gameoverTexture");
    hud.failurebg = gui_texture("failurebg");
    hud.completedtext = gui_texture("completedtext");
    hud.failedtext = gui_texture("failedtext");
}

// Here the sound and the field have different names: the first argument picks the sound, the
// second repeats the field it goes to.
void set_sounds(game::GUI_Controller& hud) {
    hud.btnaudio = sound("click", "btnaudio");
    hud.completesound = sound("success", "completesound");
    hud.failedsound = sound("failure", "failedsound");
}

// Ticks for as long as the HUD keeps it active.
engine::SceneObject& add_ticking(engine::Scene& scene, engine::SceneObject& parent) {
    // A child of the HUD object, with an audio source of its own, so the ticking can be switched
    // on and off without touching the source that plays the clicks.
    engine::SceneObject& ticking = scene.create("timeraudio", &parent);
    ticking.add_component<engine::AudioSource>().clip = sound("tick", "timeraudio");
    ticking.add_component<game::SoundWhileActive>();
    // Starts inactive, since SoundWhileActive ties the sound to the object's active state; the HUD
    // switches it through the timeraudio field.
    ticking.set_active(false);
    return ticking;
}

game::GUI_Controller& add_hud(engine::Scene& scene) {
    engine::SceneObject& hud_object = scene.create("GUI_Controller");
    // Clicks are heard while the game is paused.
    hud_object.add_component<engine::AudioSource>().unscaled_time = true;
    auto& hud = hud_object.add_component<game::GUI_Controller>();
    set_looks(hud);
    set_pictures(hud);
    set_sounds(hud);
    // Needs the component to exist already, so the ticking object is bound last.
    hud.timeraudio = add_ticking(scene, hud_object);
    return hud;
}

}  // namespace

game::GUI_Controller& add_practice_base(engine::Scene& scene) {
    game::GUI_Controller& hud = add_hud(scene);
    // Set after add_hud, which leaves `counted` at the controller's own default; add_level_base
    // keeps that default.
    hud.counted = false;
    return hud;
}

game::GUI_Controller& add_level_base(engine::Scene& scene) {
    game::GUI_Controller& hud = add_hud(scene);
    // These three components each get an object of their own, separate from the HUD.
    scene.create("DragonCounter").add_component<game::DragonCounter>();
    scene.create("PlayerHealth").add_component<game::PlayerHealth>();
    scene.create("Coins").add_component<game::Coins>();
    add_settings_panel(scene);
    return hud;
}

}  // namespace content
