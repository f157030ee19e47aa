#include "game/menus/menu_script.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "game/menus/click_sound.hpp"
#include "game/menus/store_pages.hpp"
#include "game/state/advertising.hpp"
#include "game/state/platform_settings.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/scene_flow.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

// Moves `value` on towards `end` by `speed` × `dt`. A step may carry it past the end; the next
// call puts it back on the end, and only that call reports the arrival.
bool slide(float& value, float end, float speed, float dt) {
    if (value < end) {
        value += speed * dt;
        return false;
    }
    value = end;
    return true;
}

// A key that has never been written reads 0; the menu switches it on.
void switch_on_if_unset(engine::SettingsStore& store, std::string_view key) {
    if (store.get(key) == 0) store.set(key, 1);
}

}  // namespace

void MenuScript::on_create() {
    showcoinfree = true;
    runtime().time.time_scale = normal_time_scale;
    btnratestate = btnmorestate = false;
    Buttonplay = Buttonrate = Buttonmore = 0;
    logoanimation = logo_start;
    exitdialogue = false;
    switch_on_if_unset(runtime().store(), keys::Music);
    switch_on_if_unset(runtime().store(), keys::FX);
}

void MenuScript::on_frame() {
    if (runtime().input.key_down(engine::Key::Escape)) exitdialogue = true;
    const float dt = runtime().time.delta_time;
    slide(logoanimation, logo_rest, logo_speed, dt);
    if (slide(Buttonplay, play_end, button_speed, dt)) btnratestate = true;
    if (btnratestate && slide(Buttonrate, side_end, button_speed, dt)) btnmorestate = true;
    if (btnmorestate) slide(Buttonmore, side_end, button_speed, dt);
}

void MenuScript::on_gui(engine::Gui& gui) {
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    scale = canvas.scale();
    const float W = originalWidth, H = originalHeight;
    gui.draw_texture({W / 2 - 271, logoanimation, 542, 300}, logo);
    if (showcoinfree && gui.button({0, H - 140, 232, 129}, freecoins)) {
        showcoinfree = false;
        request_rewarded_video(scene());
        start(showfreecoinsbutton());
    }
    if (exitdialogue) draw_exit_dialogue(gui);
    else draw_sliding_buttons(gui);
}

void MenuScript::draw_exit_dialogue(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    gui.draw_texture({W / 2 - 281, H / 2 - 77, 562, 350}, exitbg);
    // The dialogue has no other way to close, and stays open over the store page.
    if (gui.button({W / 2 - 235, H / 2 + 150, 230, 70}, yesstyle)) open_store_page(runtime(), StorePage::game);
    if (gui.button({W / 2 + 5, H / 2 + 150, 230, 70}, nostyle)) runtime().platform().quit();
}

void MenuScript::draw_sliding_buttons(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    if (gui.button({W - Buttonplay, H / 2 + 40, 342, 119}, playstyle)) press_play();
    if (gui.button({W - Buttonrate, H / 2 + 160, 278, 102}, ratestyle)) click_to(StorePage::game);
    if (gui.button({W - Buttonmore, H / 2 + 260, 278, 102}, morestyle)) click_to(StorePage::maker);
}

void MenuScript::click_to(StorePage page) {
    if (sound_on(*this, keys::FX)) play_click(*this, btnaudio);
    open_store_page(runtime(), page);
}

void MenuScript::press_play() {
    if (sound_on(*this, keys::FX)) {
        runtime().log.write("audio playstyle");
        // A second press during the wait starts a second one; the first to end loads the scene.
        start(waitforlevelsound());
    } else {
        load_with_busy_indicator(runtime(), scenes::LevelSelection, engine::BusyStyle::large);
    }
}

engine::Task MenuScript::showfreecoinsbutton() {
    co_await engine::seconds(free_coins_hidden_for);
    showcoinfree = true;
}

engine::Task MenuScript::waitforlevelsound() {
    play_click(*this, btnaudio);
    co_await engine::seconds(play_sound_wait);
    load_with_busy_indicator(runtime(), scenes::LevelSelection, engine::BusyStyle::large);
}

}  // namespace game
