/*
 * Sets up the level selection scene and turns a button press into a loaded level. LevelsChoice
 * picks the panel and clears the flags; a QuarryLevelMenu draws its buttons in every GUI pass from
 * the progress counter it read at creation. A press on an open level goes to open_level, which
 * must write the flags and the mission before it asks for the load. Leaving by a level or by the
 * back button ends in load_with_busy_indicator.
 */
#include "game/menus/level_selection.hpp"

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/menus/click_sound.hpp"
#include "game/menus/first_rifle.hpp"
#include "game/state/level_menus.hpp"
#include "game/state/scene_flow.hpp"
#include "game/state/scene_names.hpp"

namespace game {

void LevelsChoice::on_create() {
    const int selected = runtime().store().get(keys::SelectedAnimal);
    if (selected >= 0 && selected < quarry_count) {
        // Indexed by the number in the store, so the order matters: a stored 2 shows wolflevel and
        // hides the other five. An unset panel is skipped.
        const std::array<engine::SceneObject*, quarry_count> panels{staglevel.get(), rabbitlevel.get(),
                                                                    wolflevel.get(), boarlevel.get(),
                                                                    eaglelevel.get(), ducklevel.get()};
        for (int quarry = 0; quarry < quarry_count; ++quarry)
            if (engine::SceneObject* panel = panels[static_cast<std::size_t>(quarry)])
                panel->set_active(quarry == selected);
    }
    // Cleared on every visit, so a flag left over from an earlier hunt cannot set up a level.
    clear_level_flags(runtime().store());
}

namespace {

// Where a level button stands: `of_width` of the canvas width plus `dx` across, and `dy` from
// the middle of its height down; the odd levels on the upper row, the even ones below.
struct ButtonSpot {
    float of_width, dx, dy;
};
constexpr std::array<ButtonSpot, levels_per_quarry> button_spots{{
    {0.0f, 50, -80},
    {0.0f, 70, 70},
    {0.5f, -200, -80},
    {0.5f, -180, 70},
    {0.5f, 40, -80},
    {0.5f, 80, 70},
    {0.5f, 280, -80},
    {0.5f, 320, 70},
}};

constexpr int always_open = 1;

}  // namespace

void QuarryLevelMenu::on_create() {
    // Read once, so a counter changed later shows only when the menu is created again; the cash is
    // read in every pass instead.
    completedlevels = runtime().store().get(completed_key(quarry_));
    equip_first_rifle_if_none(runtime().store());
}

void QuarryLevelMenu::on_gui(engine::Gui& gui) {
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    scale = canvas.scale();
    const float W = originalWidth, H = originalHeight;
    gui.draw_texture({0, 0, W, H}, map1);
    gui.draw_texture({W / 2 - 238, 200, 476, 67}, labelBG);
    gui.draw_texture({40, 100, 305, 64}, vormel);
    gui.draw_texture({W - 282, 120, 282, 70}, cashbg);
    gui.draw_texture({W - 240, 100, 220, 103}, cashtexture);
    draw_cash(gui);
    draw_level_buttons(gui);
    if (gui.button({10, H - 80, 200, 65}, menustyle)) back();
}

// The counter acts as the highest open level: 3 opens levels 1 to 3 and locks 4, while 0 leaves
// level 1 alone.
bool QuarryLevelMenu::is_open(int level) const { return level == always_open || completedlevels >= level; }

// On the 1024 by 768 canvas level 3 stands at x = 512 - 200 = 312, y = 384 - 80 = 304. The lookup
// is unchecked, so level must be 1 to 8.
engine::Rect QuarryLevelMenu::level_button(int level) const {
    const ButtonSpot& spot = button_spots[static_cast<std::size_t>(level - 1)];
    return {originalWidth * spot.of_width + spot.dx, originalHeight / 2 + spot.dy, level_button_side,
            level_button_side};
}

void QuarryLevelMenu::draw_cash(engine::Gui& gui) {
    // Drawn as stored, a negative or huge figure included.
    const int cash = runtime().store().get(keys::Earnings);
    gui.label({originalWidth - 160, 140, 158, 36}, std::to_string(cash), coinstyle);
}

void QuarryLevelMenu::draw_level_buttons(engine::Gui& gui) {
    for (int level = 1; level <= levels_per_quarry; ++level) {
        // A locked level is a button that does nothing when pressed.
        if (!is_open(level)) {
            gui.button(level_button(level), lockedstyle);
        } else if (gui.button(level_button(level), open_style(level))) {
            open_level(level);
        }
    }
}

const engine::GuiStyle& QuarryLevelMenu::open_style(int level) const {
    // Pointers to members let one table, in level order, serve all the menus; the return line
    // applies the chosen pointer to this menu's own styles.
    static constexpr std::array<engine::GuiStyle QuarryLevelMenu::*, levels_per_quarry> styles{
        &QuarryLevelMenu::levelstyle1, &QuarryLevelMenu::levelstyle2, &QuarryLevelMenu::levelstyle3,
        &QuarryLevelMenu::levelstyle4, &QuarryLevelMenu::levelstyle5, &QuarryLevelMenu::levelstyle6,
        &QuarryLevelMenu::levelstyle7, &QuarryLevelMenu::levelstyle8};
    return this->*styles[static_cast<std::size_t>(level - 1)];
}

void QuarryLevelMenu::open_level(int level) {
    // Dereferenced without a test, so the level must have a mission; draw_level_buttons passes
    // only 1 to 8.
    const LevelMission& mission = *level_mission(quarry_, level);
    write_level_flags(runtime().store(), quarry_, level);
    // These fields are static, so they outlast this menu and still hold the mission after the
    // scene changes.
    DragonCounter::totalanimals = mission.totalanimals;
    GUI_Controller::time_Limit = mission.time_Limit;
    GUI_Controller::hint = std::string(mission.hint);
    load_with_busy_indicator(runtime(), level_scene(quarry_, level), engine::BusyStyle::small);
}

void QuarryLevelMenu::back() {
    // With the switch off there is no click to wait for, so the load is requested at once.
    if (sound_on(*this, keys::FX)) {
        start(waitformenusound());
        return;
    }
    load_with_busy_indicator(runtime(), scenes::AnimalSelection, engine::BusyStyle::small);
}

engine::Task QuarryLevelMenu::waitformenusound() {
    // Without a clip or an audio source the click is silent, but the wait still runs.
    play_click(*this, btnaudio);
    co_await engine::seconds(back_click_wait);
    load_with_busy_indicator(runtime(), scenes::AnimalSelection, engine::BusyStyle::small);
}

}  // namespace game
