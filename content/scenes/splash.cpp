/*
 * Puts the splash behaviour and its full-screen picture on one object, so both live and go
 * together.
 */
#include "content/scenes/splash.hpp"

#include "content/art/gui_textures.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/gui/screen_picture.hpp"
#include "game/state/splash_screen.hpp"

namespace content {

void build_splash(engine::Scene& scene) {
    engine::SceneObject& splash = scene.create("SplashScreen");
    splash.add_component<game::SplashScreen>();
    auto& picture = splash.add_component<engine::ScreenPicture>();
    // The whole screen, whatever its size.
    picture.place_on_canvas({0, 0, 1, 1}, {1, 1}, scene.runtime().screen_size);
    picture.texture = art::gui_texture("splash");
}

// The returned texture is dropped: the call only fills the cache, under the same name build_splash
// asks for.
void paint_splash_picture() { art::gui_texture("splash"); }

}  // namespace content
