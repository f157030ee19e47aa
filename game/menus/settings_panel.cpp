/*
 * Draws the settings table as rows of controls and writes each change straight to the store, so
 * the panel keeps no copy of the values. A press goes through change_setting and then click, and
 * the next pass shows the new value. Both ways of closing run through close, which notes the frame
 * so that holds_back_key can still answer for it.
 */
#include "game/menus/settings_panel.hpp"

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "game/menus/click_sound.hpp"
#include "game/state/player_settings.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

namespace {

// The panel's layout on its canvas: the rows under the title, the controls right of their captions.
constexpr float first_row = 150, row_step = 60, row_height = 48;
constexpr float caption_x = 250, caption_width = 260;
constexpr float control_x = 520, control_width = 260, step_button = 60;
// Eight rows fit above this button: the eighth ends at 150 + 7 * 60 + 48 = 618, and a ninth would
// reach 678.
constexpr engine::Rect back_button{412, 660, 200, 60};

std::string value_text(const engine::SettingsStore& store, const SettingRow& row) {
    if (row.kind == SettingKind::toggle) return setting_on(store, row) ? "ON" : "OFF";
    return std::to_string(setting_value(store, row)) + " %";
}

}  // namespace

SettingsPanel* SettingsPanel::of(engine::Scene& scene) { return scene.find_component<SettingsPanel>(); }

bool SettingsPanel::is_open(engine::Scene& scene) {
    const SettingsPanel* panel = of(scene);
    return panel && panel->shown;
}

// Closed in frame 200, the panel holds the key through 200 and lets go in 201, so it does not
// matter whether the code beneath runs before or after the panel in that frame.
bool SettingsPanel::holds_back_key(engine::Scene& scene) {
    const SettingsPanel* panel = of(scene);
    return panel && (panel->shown || panel->closed_frame_ == panel->runtime().time.frame_count);
}

void SettingsPanel::close() {
    shown = false;
    closed_frame_ = runtime().time.frame_count;
}

void SettingsPanel::on_frame() {
    if (shown && runtime().input.key_down(engine::Key::Escape)) close();
}

void SettingsPanel::on_gui(engine::Gui& gui) {
    if (!shown) return;
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    gui.draw_texture({0, 0, originalWidth, originalHeight}, settingsbg);
    float top = first_row;
    for (const SettingRow& row : setting_rows) {
        draw_row(gui, row, top);
        top += row_step;
    }
    if (gui.button(back_button, settingback)) {
        click();
        close();
    }
}

void SettingsPanel::draw_row(engine::Gui& gui, const SettingRow& row, float top) {
    engine::SettingsStore& store = runtime().store();
    gui.label({caption_x, top, caption_width, row_height}, row.caption, settingcaption);
    const std::string value = value_text(store, row);
    if (row.kind == SettingKind::toggle) {
        if (gui.button({control_x, top, control_width, row_height}, value, settingswitch)) {
            // The change comes before the click, because click looks up "FX": a row that alters it
            // is heard, or not, by its new value.
            change_setting(store, row);
            click();
        }
        return;
    }
    // The figure gets what the two step buttons leave, 260 - 2 * 60 = 140 units, between - at 520
    // and + at 720.
    const float figure_width = control_width - 2 * step_button;
    gui.label({control_x + step_button, top, figure_width, row_height}, value, settingvalue);
    int steps = 0;
    if (gui.button({control_x, top, step_button, row_height}, settingminus)) steps = -1;
    if (gui.button({control_x + control_width - step_button, top, step_button, row_height}, settingplus)) steps = 1;
    if (steps == 0) return;
    change_setting(store, row, steps);
    click();
}

void SettingsPanel::click() {
    if (sound_on(*this, keys::FX)) play_click(*this, btnaudio);
}

}  // namespace game
