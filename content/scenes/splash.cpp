#include "content/scenes/splash.hpp"

#include "content/prefabs/plain_assets.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/gui/screen_picture.hpp"
#include "game/state/splash_screen.hpp"

namespace content {

void build_splash(engine::Scene& scene) {
    engine::SceneObject& splash = scene.create("SplashScreen");
    splash.add_component<game::SplashScreen>();
    auto& picture = splash.add_component<engine::ScreenPicture>();
    const glm::vec2 screen = scene.runtime().screen_size;
    picture.rect = {0, 0, screen.x, screen.y};
    picture.texture = flat_texture("splash", {0.1f, 0.2f, 0.12f, 1});
}

}  // namespace content
