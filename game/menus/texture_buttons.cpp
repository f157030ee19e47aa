/*
 * Gives the texture buttons one shared course for a tap and each class its own last step. A tap is
 * dropped while the settings panel is open; otherwise the click sounds and the virtual after_click
 * acts. Hovering merely swaps the picture through show.
 */
#include "game/menus/texture_buttons.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/gui/screen_picture.hpp"
#include "game/menus/click_sound.hpp"
#include "game/menus/settings_panel.hpp"
#include "game/menus/store_pages.hpp"
#include "game/state/loading_image.hpp"
#include "game/state/platform_settings.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/scene_names.hpp"

namespace game {

void TextureButton::on_create() { show(normalTexture); }

void TextureButton::on_pointer_enter() { show(hoverTexture); }

void TextureButton::on_pointer_exit() { show(normalTexture); }

void TextureButton::on_pointer_tap() {
    if (SettingsPanel::is_open(scene())) return;
    if (sound_on(*this, keys::soundfx)) play_click(*this, btnClick);
    after_click();
}

void TextureButton::load_with_loading_picture(std::string_view scene) {
    // Raised before the load is requested, so that the loading picture can appear while the scene
    // is still to come.
    LoadingImage::loadingstart = true;
    runtime().load_scene(scene);
}

void TextureButton::show(const engine::TextureRef& texture) {
    // An object without a ScreenPicture is left as it is, and its taps still work.
    if (auto* picture = object().get_component<engine::ScreenPicture>()) picture->texture = texture;
}

void PlayButton::on_create() {
    // The override replaces the base version, so without this call the normal picture would not be
    // set at creation.
    TextureButton::on_create();
    // Only a switch never set is turned on: the button shares the main menu with the player's
    // own choice of sound effects, which every visit would otherwise undo.
    if (runtime().store().get(keys::FX) == 0) runtime().store().set(keys::FX, 1);
    runtime().time.time_scale = normal_time_scale;
}

void PlayButton::after_click() { load_with_loading_picture(scenes::AnimalSelection); }

void WeaponButton::after_click() { load_with_loading_picture(scenes::GunSelection); }

void CampaignButton::after_click() { load_with_loading_picture(scenes::CampaignSelection); }

void SettingButton::after_click() {
    // In a scene without a panel the tap does no more than click.
    if (SettingsPanel* panel = SettingsPanel::of(scene())) panel->open();
}

void PracticeButton::after_click() { load_with_loading_picture(scenes::Game); }

void RateButton::after_click() { open_store_page(runtime(), StorePage::rate); }

void MoreButton::after_click() { open_store_page(runtime(), StorePage::maker); }

}  // namespace game
