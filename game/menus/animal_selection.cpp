#include "game/menus/animal_selection.hpp"

#include <array>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/menus/click_sound.hpp"
#include "game/menus/first_rifle.hpp"
#include "game/player/cameramove_new.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/scene_flow.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {
constexpr int last_quarry = quarry_count - 1;
// By quarry number.
constexpr std::array<std::string_view, quarry_count> quarry_names{"STAG", "RABBIT", "WOLF", "BOAR", "EAGLE", "DUCK"};
}  // namespace

void AnimalSecletion::on_create() {
    equip_first_rifle_if_none(runtime().store());
    // Every visit opens on the stag, whatever was chosen before.
    counter = 0;
}

void AnimalSecletion::on_gui(engine::Gui& gui) {
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    scale = canvas.scale();
    const float W = originalWidth, H = originalHeight;
    draw_background(gui);
    show_current_model();
    if (counter >= 0 && counter <= last_quarry)
        gui.label({W / 2 - 200, 24, 400, 64}, quarry_names[static_cast<std::size_t>(counter)], quarrynamestyle);
    if (gui.button({W - 280, H - 80, 200, 62}, huntbtn)) {
        runtime().store().set(keys::SelectedAnimal, counter);
        start(waitforsound());
    }
    if (counter < last_quarry && gui.button({W - 100, H / 2 - 35.5f, 53, 71}, RightArrowStyle)) browse(+1);
    // Asked after the right arrow, so the press that reaches the duck brings the left arrow in
    // the same pass.
    if (counter > 0 && gui.button({29, H / 2 - 35.5f, 53, 71}, LeftArrowStyle)) browse(-1);
    if (gui.button({30, H - 80, 196, 62}, backbutton)) {
        click();
        runtime().load_scene(scenes::Newmenu);
    }
}

void AnimalSecletion::draw_background(engine::Gui& gui) {
    if (!bg) {
        // A menu without its frame still works; say so once rather than every pass.
        if (!reported_missing_bg_) runtime().log.write("AnimalSecletion on \"" + object().name + "\" has no bg texture");
        reported_missing_bg_ = true;
        return;
    }
    gui.draw_texture({0, 0, originalWidth, originalHeight}, bg);
}

void AnimalSecletion::show_current_model() {
    const std::array<engine::SceneObject*, quarry_count> models{stag.get(),  rabbit.get(), wolf.get(),
                                                                boar.get(),  eagle.get(),  duck.get()};
    for (int quarry = 0; quarry < quarry_count; ++quarry)
        if (engine::SceneObject* model = models[static_cast<std::size_t>(quarry)]) model->set_active(quarry == counter);
}

void AnimalSecletion::browse(int step) {
    click();
    counter += step;
    // A short target list leaves the camera where it is rather than reading past its end.
    if (counter < static_cast<int>(targets.size())) Cameramove_New::target = targets[static_cast<std::size_t>(counter)];
}

void AnimalSecletion::click() { play_click(*this, btnClick); }

engine::Task AnimalSecletion::waitforsound() {
    click();
    co_await engine::seconds(hunt_click_wait);
    load_with_busy_indicator(runtime(), scenes::LevelSelection, engine::BusyStyle::small);
}

}  // namespace game
