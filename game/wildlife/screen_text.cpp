/*
 * Schedules its object's removal at start, lifts it each frame and draws the text where the main
 * camera projects it.
 */
#include "game/wildlife/screen_text.hpp"

#include "engine/core/runtime.hpp"
#include "engine/world/camera.hpp"

namespace game {

void ScreenText::on_start() { scene().destroy(object(), lifetime); }

void ScreenText::on_frame() { transform().translate({0, rise_speed * runtime().time.delta_time, 0}); }

void ScreenText::on_gui(engine::Gui& gui) {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return;
    const glm::vec3 at = camera->world_to_screen(transform().position());
    if (at.z <= 0) return;  // behind the camera
    // Flips y from bottom-up to top-down: on a 1080 pixel high screen 1000 becomes 80, and a 70
    // pixel box starts at 45.
    const float top_left_y = gui.screen_size().y - at.y;
    gui.label({at.x - box.x / 2, top_left_y - box.y / 2, box.x, box.y}, text, style);
}

}  // namespace game
