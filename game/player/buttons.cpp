/*
 * Each frame every touch is tested against the button's picture: one that begins on it swaps in
 * the pressed texture, and one that rests on it sends the command through the handler's object.
 * The handler is looked up once, at start.
 */
#include "game/player/buttons.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/gui/screen_picture.hpp"
#include "game/player/gun_handdle.hpp"

namespace game {

void Buttons::on_start() {
    action = object().get_component<GunHanddle>();
    if (command().empty())
        runtime().log.write("Buttons on \"" + object().name + "\": btn_Name \"" + btn_Name +
                            "\" is neither \"Fire\" nor \"Zoom\"; the button does nothing");
}

std::string_view Buttons::command() const {
    if (btn_Name == "Fire") return "Shoot";
    if (btn_Name == "Zoom") return "Zoom";
    return {};
}

// Without a picture, or with too short a texture list, the picture stays as it is.
void Buttons::show(std::size_t which) {
    if (btn_GUITexture && which < btn_Textures.size()) btn_GUITexture->texture = btn_Textures[which];
}

void Buttons::on_frame() {
    if (!btn_GUITexture) return;
    for (const engine::Touch& touch : runtime().input.touches()) {
        const bool on_button = btn_GUITexture->hit_test(touch.position);
        if (touch.phase == engine::TouchPhase::began && on_button) show(1);
        // Not tied to on_button, so a finger that slid off before lifting still releases the
        // picture.
        if (touch.phase == engine::TouchPhase::ended) show(0);
        if (on_button && action && !command().empty()) action->object().send_message(command());
    }
}

}  // namespace game
