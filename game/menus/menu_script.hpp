// The main menu, drawn in GUI passes on its design canvas: the logo falls in
// from above, then play, rate and more-games slide in from the right one after
// the other; a free-coins button hides itself for half a minute when pressed;
// the back key opens an exit dialogue whose yes opens the game's store page
// and whose no quits. Positions are canvas units, speeds canvas units per
// second of scaled time.
#pragma once

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"
#include "game/menus/store_pages.hpp"

namespace game {

class MenuScript : public engine::Component {
public:
    static constexpr float logo_start = -300, logo_rest = 10, logo_speed = 300;
    static constexpr float play_end = 342, side_end = 278, button_speed = 400;
    // Seconds of scaled time: the free-coins button's rest, the play button's click before the load.
    static constexpr float free_coins_hidden_for = 30;
    static constexpr float play_sound_wait = 1;

    // The design canvas, stretched to the screen in every pass.
    float originalWidth = 1024;
    float originalHeight = 768;
    glm::vec3 scale{1.0f};  // of the latest pass

    engine::ClipPtr btnaudio;  // the click, on this object's audio source
    // Buttons carry no text of their own: their caption and look are the style's.
    engine::GuiStyle playstyle, ratestyle, morestyle, freecoins, yesstyle, nostyle;
    engine::TextureRef logo, exitbg;

    float logoanimation = logo_start;  // the logo's top edge
    // How far each button has slid in from the right edge.
    float Buttonplay = 0, Buttonrate = 0, Buttonmore = 0;
    bool btnratestate = false, btnmorestate = false;  // the rate (more-games) button has started sliding
    bool exitdialogue = false;
    bool showcoinfree = true;

    // A fresh slide-in, time scale 1, and the sound switches on where they were never set.
    void on_create() override;
    // The back key, then the slides.
    void on_frame() override;
    void on_gui(engine::Gui& gui) override;

    // Hides the free-coins button for its rest, then shows it again.
    engine::Task showfreecoinsbutton();
    // The click, its second, then the level menus.
    engine::Task waitforlevelsound();

private:
    void draw_exit_dialogue(engine::Gui& gui);
    void draw_sliding_buttons(engine::Gui& gui);
    void press_play();
    // The click (while "FX" is 1), then the store page.
    void click_to(StorePage page);
};

}  // namespace game
