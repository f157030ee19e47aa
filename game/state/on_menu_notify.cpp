/*
 * Routes control messages by exact name through a small table to the menu operations, which act on
 * the shared runtime. Escape takes the same quit path as the "ExitGame" message.
 */
#include "game/state/on_menu_notify.hpp"

#include <array>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "game/state/platform_settings.hpp"
#include "game/state/scene_names.hpp"

namespace game {

void OnMenuNotify::PlayGame() {
    // The time scale is global, so a pause that left it at 0 would otherwise carry over into the
    // loaded scene.
    runtime().time.time_scale = normal_time_scale;
    runtime().log.write("PlayGame");
    runtime().load_scene(scenes::Levels);
}

void OnMenuNotify::dispMenu() {
    runtime().log.write("dispMenu");
    runtime().load_scene(scenes::mainmenu);
}

void OnMenuNotify::ExitGame() { runtime().platform().quit(); }

void OnMenuNotify::on_frame() {
    if (runtime().input.key_down(engine::Key::Escape)) ExitGame();
}

bool OnMenuNotify::on_message(std::string_view message) {
    using Operation = void (OnMenuNotify::*)();
    struct Entry {
        std::string_view name;
        Operation operation;  // null: the control exists and does nothing
    };
    static constexpr std::array<Entry, 6> operations{{
        {"PlayGame", &OnMenuNotify::PlayGame},
        {"dispMenu", &OnMenuNotify::dispMenu},
        {"ExitGame", &OnMenuNotify::ExitGame},
        {"onMusicClick", nullptr},
        {"onSoundClick", nullptr},
        {"playAnimSound", nullptr},
    }};
    for (const Entry& e : operations) {
        if (e.name != message) continue;
        // A null operation skips the call but still returns true below, so the sound controls
        // count as answered, unlike an unknown name.
        if (e.operation) (this->*e.operation)();
        return true;
    }
    return false;
}

}  // namespace game
