/*
 * Resets a static request and the picture on creation, then polls the request each frame. An
 * object without a ScreenPicture still resets the request but shows nothing.
 */
#include "game/state/loading_image.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/gui/screen_picture.hpp"

namespace game {

bool LoadingImage::loadingstart = false;

void LoadingImage::on_create() {
    loadingstart = false;
    show_picture(false);
}

void LoadingImage::on_frame() {
    if (loadingstart) show_picture(true);
}

void LoadingImage::show_picture(bool shown) const {
    if (auto* picture = object().get_component<engine::ScreenPicture>()) picture->set_enabled(shown);
}

}  // namespace game
