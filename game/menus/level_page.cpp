#include "game/menus/level_page.hpp"

#include <array>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/scene_flow.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

// The level scenes in build order. The buttons open them by name: the build's first indices
// hold the splash and the menus, not levels.
constexpr std::array<std::string_view, levelselect::levels_per_page * levelselect::page_count> page_scenes{
    scenes::Level1, scenes::Level2, scenes::Level3, scenes::Level4,
    scenes::Level5, scenes::Level6, scenes::Level8, scenes::Level9,
};

constexpr float open_side = 150, locked_side = 140;  // canvas units
constexpr float button_spacing = 200;                 // canvas units between buttons, before the spread below
constexpr float open_spread = 1.02f, locked_spread = 1.026f;

}  // namespace

void levelselect::on_create() {
    no = 1;
    const int last = runtime().store().get(keys::LastLevel);
    levels = last == 0 ? 1 : last;
}

void levelselect::on_frame() {
    if (runtime().input.key_down(engine::Key::Escape)) runtime().platform().quit();
}

std::string_view levelselect::level_scene(int i) {
    return i >= 0 && i < static_cast<int>(page_scenes.size()) ? page_scenes[static_cast<std::size_t>(i)] : "";
}

void levelselect::on_gui(engine::Gui& gui) {
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    const float W = originalWidth, H = originalHeight;
    gui.draw_texture({0, 0, W, H}, bg);
    gui.label({W / 1.48f, H / 4.3f - 42, 300, 100}, "SELECT LEVEL", SelectLevelStyle);
    draw_page(gui);
    // No upper bound: past the last page the page is empty until the player leaves.
    if (gui.button({W / 2 + 380, H / 2 + 250, 75, 75}, NextButton)) ++no;
    if (gui.button({W / 4 - 185, H / 3 - 20, 90, 90}, homestyle)) runtime().load_scene(scenes::Menu);
}

void levelselect::draw_page(engine::Gui& gui) {
    if (no < 1 || no > page_count) return;
    const float x0 = originalWidth / 2 - 375, y = originalHeight / 1.28f;
    const int first = (no - 1) * levels_per_page;
    for (int i = first; i < first + levels_per_page; ++i) {
        const float t = button_spacing * static_cast<float>(i - first);
        if (i >= levels) {
            gui.button({x0 + locked_spread * t, y, locked_side, locked_side}, locked);
        } else if (gui.button({x0 + open_spread * t, y, open_side, open_side}, picture(i))) {
            load_with_busy_indicator(runtime(), level_scene(i), engine::BusyStyle::large);
        }
    }
}

engine::TextureRef levelselect::picture(int i) const {
    // A short picture list leaves the button bare rather than reading past its end.
    return i < static_cast<int>(level.size()) ? level[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace game
