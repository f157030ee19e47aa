#include "content/prefabs/level_base.hpp"

#include "content/prefabs/plain_assets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "game/level/coins.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/level/player_health.hpp"
#include "game/level/sound_while_active.hpp"

namespace content {

namespace {

using engine::Color;
using engine::TextAnchor;

constexpr Color clear{0, 0, 0, 0};
constexpr Color white{1, 1, 1, 1};
constexpr Color gold{1.0f, 0.85f, 0.3f, 1};

void set_looks(game::GUI_Controller& hud) {
    hud.startstyle = plain_style("startstyle", "START", {0.2f, 0.6f, 0.2f, 1}, white, 32);
    hud.textstyle = plain_style("textstyle", "", clear, white, 26, TextAnchor::upper_left);
    hud.Timerstyle = plain_style("Timerstyle", "", clear, white, 28);
    hud.countstyle = plain_style("countstyle", "", clear, white, 32);
    hud.pausebtn = plain_style("pausebtn", "PAUSE", {0.25f, 0.25f, 0.3f, 0.9f}, white, 22);
    hud.resumestyle = plain_style("resumestyle", "RESUME", {0.2f, 0.6f, 0.2f, 1}, white, 26);
    hud.retrystyle = plain_style("retrystyle", "RETRY", {0.7f, 0.5f, 0.1f, 1}, white, 26);
    hud.homestyle = plain_style("homestyle", "HOME", {0.2f, 0.35f, 0.7f, 1}, white, 26);
    hud.nextstyle = plain_style("nextstyle", "NEXT", {0.2f, 0.6f, 0.2f, 1}, white, 26);
    hud.upgradebtn = plain_style("upgradebtn", "UPGRADE WEAPON", {0.8f, 0.4f, 0.1f, 1}, white, 28);
    hud.rewardstyle = plain_style("rewardstyle", "", clear, gold, 20, TextAnchor::middle_left);
}

void set_pictures(game::GUI_Controller& hud) {
    hud.Startbg = flat_texture("Startbg", {0.05f, 0.08f, 0.05f, 0.8f});
    hud.counterbg = flat_texture("counterbg", {0.1f, 0.1f, 0.1f, 0.6f});
    hud.healthbg = flat_texture("healthbg", {0.3f, 0.05f, 0.05f, 0.6f});
    hud.upgradeweapongtexture = flat_texture("upgradeweapongtexture", {0.8f, 0.4f, 0.1f, 0.9f});
    hud.pausedTexture = flat_texture("pausedTexture", {0, 0, 0, 0.6f});
    hud.vormel = flat_texture("vormel", {0.3f, 0.3f, 0.4f, 0.9f});
    hud.gameoverTexture = flat_texture("gameoverTexture", {0, 0, 0, 0.7f});
    hud.completedtext = flat_texture("completedtext", {0.2f, 0.6f, 0.2f, 1});
    hud.failedtext = flat_texture("failedtext", {0.7f, 0.15f, 0.1f, 1});
}

void set_sounds(game::GUI_Controller& hud) {
    hud.btnaudio = beep("btnaudio", 880, 0.06f);
    hud.completesound = beep("completesound", 660, 0.5f);
    hud.failedsound = beep("failedsound", 220, 0.5f);
}

// Ticks for as long as the HUD keeps it active.
engine::SceneObject& add_ticking(engine::Scene& scene, engine::SceneObject& parent) {
    engine::SceneObject& ticking = scene.create("timeraudio", &parent);
    ticking.add_component<engine::AudioSource>().clip = beep("timeraudio", 1200, 0.05f);
    ticking.add_component<game::SoundWhileActive>();
    ticking.set_active(false);
    return ticking;
}

}  // namespace

game::GUI_Controller& add_level_base(engine::Scene& scene) {
    engine::SceneObject& hud_object = scene.create("GUI_Controller");
    // Clicks are heard while the game is paused.
    hud_object.add_component<engine::AudioSource>().unscaled_time = true;
    auto& hud = hud_object.add_component<game::GUI_Controller>();
    set_looks(hud);
    set_pictures(hud);
    set_sounds(hud);
    hud.timeraudio = add_ticking(scene, hud_object);

    scene.create("DragonCounter").add_component<game::DragonCounter>();
    scene.create("PlayerHealth").add_component<game::PlayerHealth>();
    scene.create("Coins").add_component<game::Coins>();
    return hud;
}

}  // namespace content
