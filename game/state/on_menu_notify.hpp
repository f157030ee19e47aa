// A menu helper whose operations scene controls call by name (as messages): start
// the game, go back to the menu, quit. Its own frame only listens for the back
// key, which quits.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class OnMenuNotify : public engine::Component {
public:
    // Time scale 1, a log line, and a load of "Levels".
    void PlayGame();
    // A log line and a load of "mainmenu".
    void dispMenu();
    void ExitGame();

    // Escape quits the program.
    void on_frame() override;
    // Answers "PlayGame", "dispMenu", "ExitGame", and the sound controls "onMusicClick",
    // "onSoundClick" and "playAnimSound", which do nothing.
    bool on_message(std::string_view message) override;
};

}  // namespace game
