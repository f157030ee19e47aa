// The player's touch controls: a drag on the left half of the screen aims, the
// on-screen fire button shoots (as fast as the rifle allows while held), and a
// zoom button in the GUI pass (or Space, or the right mouse button) raises the
// scope a step further each time. They drive the weapon handler and the look
// controller on the same object, and own the process-wide records of the run's
// shots that the animals and the HUD read.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"
#include "game/player/touch_screen_val.hpp"

namespace engine {
class ScreenPicture;
}

namespace game {

class FPSController;
class GunHanddle;

class FPSInputController : public engine::Component {
public:
    // The player has fired at least once in this run (the shy animals take fright at it).
    static bool firestatus;
    // Shots whose ray ended on something that is not a hit receiver, since the last reset.
    static int firecount;
    // Moved-touch events seen over the whole process; never cleared. From 25 on, "Aim" is set.
    static float movingTime;

    float originalWidth = 1024, originalHeight = 768;   // design canvas of the GUI pass
    glm::vec3 scale{1.0f};                               // GUI scale of the current pass
    engine::Ref<GunHanddle> gunHanddle;                  // the weapon handler on this object
    engine::Ref<FPSController> FPSmotor;                 // the look controller on this object
    std::optional<TouchScreenVal> touchMove;             // the aiming area: the left half of the screen
    engine::Ref<engine::ScreenPicture> btn_GUITexture;   // the fire button
    std::vector<engine::TextureRef> btn_Textures;        // [0] fire button up, [1] pressed
    engine::GuiStyle zoomButton, shootstyle;             // the zoom button, the fire button's frame

    // The fire button's frame on the design canvas; the fire button picture sits inside it.
    engine::Rect fire_frame() const { return {originalWidth - 141, originalHeight - 171, 120, 140}; }
    // The zoom button on the design canvas.
    static constexpr engine::Rect zoom_button{30, 600, 120, 140};

    void on_create() override;
    // A new level: no shot fired yet, no miss counted; 60 frames per second.
    void on_start() override;
    void on_frame() override;
    // The fire button's frame and the zoom button, on the design canvas.
    void on_gui(engine::Gui& gui) override;

private:
    // The mission counts as in play while no result and no pause panel is up.
    static bool in_play();
    void show_fire_button(bool shown);
    void show_fire_texture(std::size_t which);
    bool on_fire_button(const engine::Touch& touch) const;
    void handle_touch(const engine::Touch& touch);
    // What the zoom button does: the scope up or down, a step further in.
    void press_zoom();
};

}  // namespace game
