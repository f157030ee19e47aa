#include "game/player/fps_input_controller.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/gui/screen_picture.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/fps_controller.hpp"
#include "game/player/gun_handdle.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

bool FPSInputController::firestatus = false;
int FPSInputController::firecount = 0;
float FPSInputController::movingTime = 0;

namespace {
constexpr int level_frame_rate = 60;      // the per-frame smoothing of aim and zoom is tuned for it
constexpr float moves_before_aim = 25;    // moved-touch events before "Aim" is set
constexpr std::size_t up_texture = 0, pressed_texture = 1;
}  // namespace

bool FPSInputController::in_play() {
    return !GUI_Controller::missionfailed && !GUI_Controller::missionsuccess && !GUI_Controller::pause;
}

void FPSInputController::on_create() {
    gunHanddle = object().get_component<GunHanddle>();
    FPSmotor = object().get_component<FPSController>();
}

void FPSInputController::on_start() {
    firecount = 0;
    runtime().time.target_frame_rate = level_frame_rate;
    firestatus = false;
    const glm::vec2 screen = runtime().screen_size;
    const float half = static_cast<float>(static_cast<int>(screen.x) / 2);  // whole pixels
    touchMove.emplace(runtime(), engine::Rect{0, 0, half, screen.y});
}

void FPSInputController::on_frame() {
    if (GUI_Controller::gameover) {
        show_fire_button(false);
        return;
    }
    const std::vector<engine::Touch>& touches = runtime().input.touches();
    if (touches.empty()) show_fire_button(true);
    for (const engine::Touch& touch : touches) handle_touch(touch);
    if (FPSmotor) FPSmotor->mouseDirection = touchMove->OnDragDirection(true);
    // Desktop players zoom with Space or the right mouse button, as the zoom button would.
    const engine::Input& input = runtime().input;
    if (input.key_down(engine::Key::Space) || input.key_down(engine::Key::MouseRight)) press_zoom();
}

void FPSInputController::handle_touch(const engine::Touch& touch) {
    const bool playing = in_play();
    const bool on_button = on_fire_button(touch);
    if (playing && touch.phase == engine::TouchPhase::began && on_button) show_fire_texture(pressed_texture);
    // Released anywhere, the button comes back up.
    if (playing && touch.phase == engine::TouchPhase::ended) show_fire_texture(up_texture);
    // Every frame the finger stays on the button: held, it fires whenever the rifle is ready.
    if (playing && on_button) {
        if (gunHanddle) gunHanddle->Shoot();
        firestatus = true;
        runtime().store().set(keys::Shoot, 1);
    }
    if (touch.phase == engine::TouchPhase::moved) {
        movingTime += 1;
        if (movingTime >= moves_before_aim) runtime().store().set(keys::Aim, 1);
    }
}

bool FPSInputController::on_fire_button(const engine::Touch& touch) const {
    return btn_GUITexture && btn_GUITexture->hit_test(touch.position);
}

void FPSInputController::show_fire_button(bool shown) {
    if (btn_GUITexture) btn_GUITexture->set_enabled(shown);
}

void FPSInputController::show_fire_texture(std::size_t which) {
    if (btn_GUITexture && which < btn_Textures.size()) btn_GUITexture->texture = btn_Textures[which];
}

void FPSInputController::on_gui(engine::Gui& gui) {
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    scale = canvas.scale();
    if (GUI_Controller::gameover) return;
    // The frame around the fire button; the picture beneath does the firing.
    gui.button(fire_frame(), shootstyle);
    if (gui.button(zoom_button, zoomButton)) press_zoom();
}

void FPSInputController::press_zoom() {
    if (gunHanddle) {
        gunHanddle->Zoom();
        gunHanddle->ZoomAdjust(1);
    }
    runtime().store().set(keys::Zoom, 1);
}

}  // namespace game
