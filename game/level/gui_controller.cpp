#include "game/level/gui_controller.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/level/coins.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/mission_state.hpp"
#include "game/level/player_health.hpp"
#include "game/state/advertising.hpp"
#include "game/menus/settings_panel.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/state/level_scenes.hpp"
#include "game/state/platform_settings.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/road.hpp"
#include "game/state/scene_flow.hpp"
#include "game/state/scene_names.hpp"

namespace game {

std::string GUI_Controller::hint;
int GUI_Controller::time_Limit = 0;
bool GUI_Controller::gameover = true;
bool GUI_Controller::pause = false;
bool GUI_Controller::resume = false;
bool GUI_Controller::timerstop = false;
bool GUI_Controller::missionsuccess = false;
bool GUI_Controller::missionfailed = false;
bool GUI_Controller::adstatus = false;

void GUI_Controller::on_create() {
    hidestart = false;
    headbonus = otherbonus = bonus = total = 0;
    start = true;
    mission::reset();  // a new run, whatever the last scene left behind
    runtime().time.time_scale = normal_time_scale;
}

void GUI_Controller::on_start() { vormelpause = vormelresume = vormelover = earn = 0; }

void GUI_Controller::on_frame() {
    // The scaled clock stands still at time scale 0, so a pause freezes the countdown and slow
    // motion slows it.
    const int clock = static_cast<int>(runtime().time.time);
    if (start) {
        a = clock;
        return;
    }
    follow_desktop();
    if (!counted) return;
    if (!gameover && !timerstop) timeCount = time_Limit - (clock - a);
    if (timeCount <= 0) missionfailed = true;
    if (fx_on() && timeraudio)
        timeraudio->set_active(!pause && !gameover && timeCount >= 0 && timeCount <= ticking_seconds);
}

void GUI_Controller::follow_desktop() {
    const bool p_pressed = runtime().input.key_down(engine::Key::P);
    // Nothing resumes by itself when the window comes back: the player finds the pause panel.
    if (running() && (p_pressed || runtime().platform().in_background())) pause_level();
    else if (pause && p_pressed && !SettingsPanel::is_open(scene())) resume_level();
}

bool GUI_Controller::running() const { return !start && !gameover && resume && !missionfailed && !missionsuccess; }

void GUI_Controller::pause_level() {
    click();
    gameover = true;
    runtime().time.time_scale = stopped_time_scale;
    resume = false;
    pause = true;
}

void GUI_Controller::resume_level() {
    runtime().log.write("resumehorha h ");
    // Counted again from here, so the pass of the press asks too.
    vormelpause = 0;
    click();
    gameover = false;
    runtime().time.time_scale = normal_time_scale;
    resume = true;
    pause = false;
}

void GUI_Controller::on_gui(engine::Gui& gui) {
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    if (start) {
        if (!hidestart) draw_start_panel(gui);
        return;
    }
    if (counted) draw_hud(gui);
    if (resume && !missionfailed && !missionsuccess) draw_running_controls(gui);
    // The settings panel, opened from the pause panel, lies over it and takes its place.
    if (pause && !SettingsPanel::is_open(scene())) draw_pause_panel(gui);
    // The success panel clears the failure flag first, so at most one outcome panel shows.
    if (missionsuccess) draw_success_panel(gui);
    if (missionfailed) draw_failure_panel(gui);
}

void GUI_Controller::draw_start_panel(engine::Gui& gui) {
    const float H = originalHeight;
    gui.draw_texture({0, H / 2 - 275, 500, 550}, Startbg);
    gui.label({15, H / 2 - 120, 600, 80}, hint, textstyle);
    gui.label({15, H / 2 - 30, 600, 80}, "Upgrade your weapon for better\nperformance.", textstyle);
    if (gui.button({100, H - 180, 242, 64}, startstyle)) {
        hidestart = true;
        engine::Component::start(overmethod());
    }
}

void GUI_Controller::draw_hud(engine::Gui& gui) {
    const float W = originalWidth;
    gui.draw_texture({10, 100, 236, 170}, counterbg);
    gui.draw_texture({W / 2 + 170, 100, 236, 96}, healthbg);
    gui.label({130, 115, 60, 60}, std::to_string(timeCount), Timerstyle);
    gui.label({90, 195, 60, 60}, health_text(), Timerstyle);
    const int kills = DragonCounter::killedanimals + DragonCounter::bodyshoots + DragonCounter::headshoots;
    gui.label({W / 2 + 280, 120, 50, 60}, std::to_string(kills), countstyle);
    gui.label({W / 2 + 310, 120, 20, 60}, "/", countstyle);
    gui.label({W / 2 + 340, 120, 50, 60}, std::to_string(DragonCounter::totalanimals), countstyle);
}

void GUI_Controller::draw_running_controls(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    if (gui.button({W - 120, 100, 108, 96}, pausebtn)) pause_level();
    if (FPSInputController::firecount > misses_before_prompt) {
        gui.draw_texture({10, H / 2 - 70, 280, 140}, upgradeweapongtexture);
        // One more in every pass that shows the prompt; each clears the misses when it ends.
        engine::Component::start(waittoshow());
    }
}

void GUI_Controller::draw_pause_panel(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    gui.draw_texture({0, 0, W, H}, pausedTexture);
    gui.draw_texture({W / 2 - 239, 260, 478, 84}, vormel);
    if (gui.button({40, H - 270, 200, 64}, resumestyle)) resume_level();
    if (gui.button({W / 2 - 100, H - 270, 200, 64}, retrystyle)) retry();
    if (gui.button({W - 240, H - 270, 200, 64}, homestyle)) leave_to(scenes::Newmenu);
    // Below the row of the three, so none of them moves.
    if (gui.button({W / 2 - 100, H - 185, 200, 56}, settingsstyle)) {
        click();
        if (SettingsPanel* panel = SettingsPanel::of(scene())) panel->open();
    }
    gui.label({0, H - 105, W, 32}, key_help, helpstyle);
    count_interstitial_pass(vormelpause);
}

void GUI_Controller::draw_success_panel(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    gameover = true;
    missionfailed = false;
    if (adstatus) {
        success_payout();
        adstatus = false;
    }
    gui.draw_texture({0, 0, W, H}, gameoverTexture);
    gui.label({W / 2 + 60, H / 2 - 45, 130, 20}, std::to_string(headbonus), rewardstyle);
    gui.label({W / 2 + 60, H / 2 + 10, 130, 20}, std::to_string(otherbonus), rewardstyle);
    gui.label({W / 2 + 60, H / 2 + 65, 130, 20}, std::to_string(bonus), rewardstyle);
    gui.label({W / 2 + 60, H / 2 + 120, 130, 20}, std::to_string(total), rewardstyle);
    gui.label({W / 2 + 60, H / 2 + 175, 130, 20}, std::to_string(earn), rewardstyle);
    gui.draw_texture({W / 2 - 235.5f, H / 2 - 130, 471, 65}, completedtext);
    if (gui.button({40, H - 80, 200, 64}, nextstyle)) leave_to(scenes::LevelSelection);
    if (gui.button({W - 240, H - 80, 200, 64}, retrystyle)) retry();
    if (gui.button({W - 240, H - 250, 200, 64}, homestyle)) leave_to(scenes::Newmenu);
    count_interstitial_pass(vormelresume);
}

void GUI_Controller::draw_failure_panel(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    gameover = true;
    if (adstatus) {
        failure_payout();
        adstatus = false;
    }
    gui.draw_texture({0, 0, W, H}, failurebg);
    gui.label({W / 2 + 60, H / 2 - 45, 130, 20}, std::to_string(DragonCounter::killedanimals), rewardstyle);
    gui.label({W / 2 + 60, H / 2 + 10, 130, 20}, std::to_string(bonus), rewardstyle);
    gui.label({W / 2 + 60, H / 2 + 65, 130, 20}, std::to_string(total), rewardstyle);
    gui.label({W / 2 + 60, H / 2 + 120, 130, 20}, std::to_string(earn), rewardstyle);
    gui.draw_texture({W / 2 - 185, H / 2 - 130, 370, 60}, failedtext);
    if (gui.button({W / 2 + 190, H / 2 - 20, 300, 150}, upgradebtn)) leave_to(scenes::GunSelection);
    if (gui.button({40, H - 80, 200, 64}, retrystyle)) retry();
    if (gui.button({W - 240, H - 80, 200, 64}, homestyle)) leave_to(scenes::Newmenu);
    count_interstitial_pass(vormelover);
}

void GUI_Controller::success_payout() {
    play(completesound);
    headbonus = DragonCounter::headshoots * head_shot_bonus;
    bonus = timeCount * bonus_per_second;
    otherbonus = (DragonCounter::bodyshoots + DragonCounter::killedanimals) * body_shot_bonus;
    total = otherbonus + headbonus + bonus;
    earn = Coins::earning + total;
    earnings(earn);
    if (const CampaignLevel* campaign = campaign_level_in_play(runtime().store(), scene().name())) {
        // The map draws the button of level n from "LastLevel" n + 1 on: a won campaign level
        // shows the next one. The campaign keeps no quarry's progress.
        level = campaign->number + 2;
        CheckLevel();
    } else {
        level = scene().build_index() + 1;
        mark_completed(runtime().store(), scene().name());
    }
}

void GUI_Controller::failure_payout() {
    bonus = timeCount * bonus_per_second;
    total = bonus + DragonCounter::killedanimals * failure_kill_bonus;
    earn = Coins::earning + total;
    earnings(earn);
    play(failedsound);
}

void GUI_Controller::count_interstitial_pass(int& passes) {
    if (passes++ < interstitial_passes) request_interstitial(scene());
}

void GUI_Controller::leave_to(std::string_view scene_name) {
    click();
    // The menus' click-sound waits run on scaled time: left at 0 by a pause or a catch, the shop's
    // back button would never load its scene.
    runtime().time.time_scale = normal_time_scale;
    load_with_busy_indicator(runtime(), scene_name, engine::BusyStyle::small);
}

void GUI_Controller::retry() {
    click();
    load_with_busy_indicator(runtime(), scene().build_index(), engine::BusyStyle::small);
}

engine::Task GUI_Controller::overmethod() {
    co_await engine::seconds(start_delay);
    start = false;
    gameover = false;
}

engine::Task GUI_Controller::waittoshow() {
    co_await engine::seconds(upgrade_prompt_time);
    FPSInputController::firecount = 0;
}

void GUI_Controller::earnings(int money) {
    if (Coins::earning < money) runtime().store().set(keys::Earnings, money);
}

void GUI_Controller::CheckLevel() {
    // A replayed early level must not close the map again: what is stored already counts as saved.
    savedlevel = std::max(savedlevel, runtime().store().get(keys::LastLevel));
    if (savedlevel < level) {
        runtime().store().set(keys::LastLevel, level);
        savedlevel = level;
    }
}

bool GUI_Controller::fx_on() const { return runtime().store().get(keys::FX) == 1; }

void GUI_Controller::play(const engine::ClipPtr& clip) {
    if (!clip || !fx_on()) return;
    if (auto* source = object().get_component<engine::AudioSource>()) source->play_one_shot(clip);
}

std::string GUI_Controller::health_text() const {
    // At most 7 significant digits, as the health has when bites of 0.8 have taken it down.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g / 100", static_cast<double>(PlayerHealth::playerhealth));
    return text;
}

}  // namespace game
