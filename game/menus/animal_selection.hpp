// The quarry selection: the six quarries shown one at a time as 3D models that
// the menu camera circles, arrows to browse them, a hunt button that records
// the choice and opens the level menus, and a back button to the main menu.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class AnimalSecletion : public engine::Component {
public:
    // Seconds of scaled time between the hunt button's click and the load.
    static constexpr float hunt_click_wait = 0.5f;

    // The design canvas, stretched to the screen in every pass.
    float originalWidth = 1280;
    float originalHeight = 720;
    glm::vec3 scale{1.0f};  // of the latest pass

    // Drawn over the whole canvas: a frame with a clear middle, so the models show through.
    engine::TextureRef bg;
    // The six quarry models; exactly the one of `counter` is active.
    engine::Ref<engine::SceneObject> stag, rabbit, wolf, boar, eagle, duck;
    // What the menu camera circles for each quarry number (at least six entries).
    std::vector<engine::Ref<engine::SceneObject>> targets;
    // Buttons carry no text of their own: their caption and look are the style's.
    engine::GuiStyle huntbtn, LeftArrowStyle, RightArrowStyle, backbutton;
    // The name of the quarry shown, over the stage, so a player need not guess it from the model.
    engine::GuiStyle quarrynamestyle;
    // Played on every press, whatever "FX" says.
    engine::ClipPtr btnClick;

    int counter = 0;  // quarry number shown, 0 stag .. 5 duck

    // Repairs a "Gun" of 0 to the first rifle and opens on the stag.
    void on_create() override;
    void on_gui(engine::Gui& gui) override;

    // The hunt button's way out: a click, a short wait, the small busy indicator, the level menus.
    engine::Task waitforsound();

private:
    void draw_background(engine::Gui& gui);
    void show_current_model();
    // Moves `counter` by `step` and hands the camera the new quarry's target.
    void browse(int step);
    void click();  // whatever "FX" says

    bool reported_missing_bg_ = false;
};

}  // namespace game
