// The campaign menu: a map of the hunting region with up to 25 numbered level
// buttons, more of them and a wider map as "LastLevel" grows. A level's page
// tells its objective, target, reward and time; level 1 plays at once, the
// others are bought once with cash, and playing hands the level to its scene
// as the quarry menus do.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

// Which of the four map pictures (1..4) shows for a "LastLevel" of `completedlevels`: the region
// widens at 7, 17 and 22.
int campaign_map_number(int completedlevels);
// True when the map shows the button of campaign level `level` (1..25): level 1 always, a later
// level once `completedlevels` is past it.
bool campaign_button_shown(int completedlevels, int level);

class SelectLevelScript : public engine::Component {
public:
    // Seconds of scaled time: the unlock confirmation's stay, the back button's click before the load.
    static constexpr float success_wait = 2.0f;
    static constexpr float menu_sound_wait = 1.0f;

    // The design canvas, stretched to the screen in every pass.
    float originalWidth = 1024;
    float originalHeight = 768;

    engine::ClipPtr btnaudio;  // the back button's click on the map, while "FX" is 1

    engine::TextureRef map1, map2, map3, map4, lvldestex, warningpopup, success, coinboxtexture;
    // levelstyle[n - 1] is the look of level n's map button, "levelstyle" n.
    std::array<engine::GuiStyle, campaign_levels> levelstyle;
    engine::GuiStyle menustyle, headlinestyle, coinstyle, Labelstyle, rewardstyle, playstyle, buytyle, warningstyle,
        closestyle, coinboxstyle;
    // Seconds to win campaign level n at LevelTime[n - 1].
    std::vector<int> LevelTime;

    // Run state.
    int completedlevels = 0;  // "LastLevel" when the menu opened
    int levelchoose = 0;      // the level whose page is open, 1..25
    bool leveldes = false;    // the level's page shows
    bool buypopup = false;    // the unlock confirmation shows
    bool coinbox = false;     // the not-enough-cash popup shows

    void on_start() override;
    void on_gui(engine::Gui& gui) override;

    // Closes the unlock confirmation 2 s after it opened, back onto the bought level's page.
    engine::Task waitforsuccess();
    // The back button's way out with effects on: the click, a wait, the main menu.
    engine::Task waitformenusound();

private:
    void draw_map(engine::Gui& gui);
    void draw_description(engine::Gui& gui);
    void draw_popup(engine::Gui& gui);
    void draw_confirmation(engine::Gui& gui);

    const engine::TextureRef& map_picture() const;
    // LevelTime for `level`, or 0 where the scene data gave none.
    int time_of(int level) const;
    void buy(int level);
    void play(int level);
};

}  // namespace game
