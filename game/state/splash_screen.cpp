/*
 * Sets the sleep timeout on creation, then leaves the wait and the scene request to a coroutine,
 * so that creating the component does not block.
 */
#include "game/state/splash_screen.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "game/state/platform_settings.hpp"

namespace game {

void SplashScreen::on_create() {
    runtime().platform().set_screen_sleep_timeout(screen_never_sleeps);
    start(waitandload());
}

engine::Task SplashScreen::waitandload() {
    co_await engine::seconds(shown_for);
    // Build index 1 is the main menu.
    runtime().load_scene(1);
}

}  // namespace game
