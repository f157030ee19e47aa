// The mission HUD: the start panel with the objective, the countdown, the HUD
// (time left, health, kills against the target), pause with resume, retry,
// home and the settings panel (P pauses and resumes too; a window that loses
// the focus or is minimised pauses a running level), the upgrade prompt after missed shots, and the success and failure
// panels with their payout, paid once per run. It owns the mission flags through
// which every component of a level scene knows what phase the run is in.
#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class GUI_Controller : public engine::Component {
public:
    // Mission parameters, set by a level menu just before it loads the level; a retry keeps them.
    static std::string hint;  // objective on the start panel
    static int time_Limit;    // whole seconds

    // Mission flags.
    static bool gameover;        // the level stands still: start panel, pause, outcome, a bear's catch
    static bool pause;           // the pause panel shows
    static bool resume;          // the pause button may be offered (false exactly while paused)
    static bool timerstop;       // the kill target was met: the countdown is frozen
    static bool missionsuccess;  // the success panel is to show
    static bool missionfailed;   // the failure panel is to show
    static bool adstatus;        // this run's outcome has not been paid out yet

    // Bonuses, in cash units.
    static constexpr int head_shot_bonus = 50;
    static constexpr int body_shot_bonus = 25;    // also every non-stag kill of a success
    static constexpr int failure_kill_bonus = 50; // a non-stag kill of a failure
    static constexpr int bonus_per_second = 10;   // time left at the outcome
    // Seconds of scaled time: from the start button to the run, and an upgrade prompt's stay.
    static constexpr float start_delay = 0.5f;
    static constexpr float upgrade_prompt_time = 2.0f;
    // Misses above this bring up the upgrade prompt.
    static constexpr int misses_before_prompt = 1;
    // The countdown ticks (timeraudio active) while this many seconds or fewer are left.
    static constexpr int ticking_seconds = 4;
    // An interstitial is asked for while a panel's pass counter stood below this.
    static constexpr int interstitial_passes = 2;

    // False for the practice range's round: no countdown, no tally, no outcome panel.
    bool counted = true;

    // The design canvas, stretched to the screen in every pass.
    float originalWidth = 1024;
    float originalHeight = 728;

    // One-shots on this object's audio source, only while "FX" is 1.
    engine::ClipPtr btnaudio, completesound, failedsound;
    // Active while the last seconds tick away.
    engine::Ref<engine::SceneObject> timeraudio;

    engine::TextureRef Startbg, counterbg, healthbg, upgradeweapongtexture, pausedTexture, vormel, gameoverTexture,
        completedtext, failedtext;
    // The failure panel's backdrop: its figures are not the success panel's, nor are their captions.
    engine::TextureRef failurebg;
    // Buttons carry no text of their own: their caption and look are the style's.
    engine::GuiStyle startstyle, textstyle, Timerstyle, countstyle, pausebtn, resumestyle, retrystyle, homestyle,
        nextstyle, upgradebtn, rewardstyle;
    // The pause panel's settings button, and its line naming the desktop keys.
    engine::GuiStyle settingsstyle, helpstyle;
    // What the pause panel's help line says.
    static constexpr const char* key_help = "P  pause / resume     SPACE or RIGHT MOUSE  zoom     F11 or ALT+ENTER  full screen";

    // Run state.
    bool start = true;       // the start panel phase, until overmethod
    bool hidestart = false;  // the start button was pressed
    int a = 0;               // whole seconds of the scaled clock at the end of the start phase
    int timeCount = 0;       // seconds left
    int headbonus = 0, otherbonus = 0, bonus = 0, total = 0, earn = 0;
    int vormelpause = 0, vormelresume = 0, vormelover = 0;  // GUI passes of the pause, success, failure panels
    int level = 0;       // a campaign success: the level's number + 2, for CheckLevel
    int savedlevel = 1;  // the highest "LastLevel" known to be stored

    // Resets the mission flags for a new run and the time scale to 1.
    void on_create() override;
    void on_start() override;
    // The countdown.
    void on_frame() override;
    // The panels, on the design canvas.
    void on_gui(engine::Gui& gui) override;

    // What the pause button does: the level stands still under the pause panel.
    void pause_level();
    // What the resume button does: the level runs on.
    void resume_level();

    // 0.5 s after the start button: the level runs.
    engine::Task overmethod();
    // 2 s after a pass that showed the upgrade prompt: the misses are forgotten.
    engine::Task waittoshow();
    // Writes `money` to "Earnings" when it is more than the cash: a payout never lowers it.
    void earnings(int money);
    // Writes `level` to "LastLevel" when it is past `savedlevel` and what is stored: the campaign
    // map never closes again.
    void CheckLevel();

private:
    // Panels, in drawing order.
    void draw_start_panel(engine::Gui& gui);
    void draw_hud(engine::Gui& gui);
    void draw_running_controls(engine::Gui& gui);
    void draw_pause_panel(engine::Gui& gui);
    // P pauses and resumes; a window in the background pauses.
    void follow_desktop();
    // The level runs: the pause button is offered and no panel is up.
    bool running() const;
    void draw_success_panel(engine::Gui& gui);
    void draw_failure_panel(engine::Gui& gui);

    void success_payout();
    void failure_payout();
    // A panel's pass: counts it, and asks for an interstitial in the panel's first passes.
    void count_interstitial_pass(int& passes);
    // Buttons that leave the level: a click, the small busy indicator and the load.
    void leave_to(std::string_view scene);
    void retry();

    bool fx_on() const;
    void play(const engine::ClipPtr& clip);
    void click() { play(btnaudio); }
    std::string health_text() const;
};

}  // namespace game
