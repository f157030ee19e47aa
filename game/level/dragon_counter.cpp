#include "game/level/dragon_counter.hpp"

#include "game/level/gui_controller.hpp"

namespace game {

int DragonCounter::totalanimals = 0;
int DragonCounter::killedanimals = 0;
int DragonCounter::headshoots = 0;
int DragonCounter::bodyshoots = 0;

void DragonCounter::on_start() {
    totalkilled = 0;
    headshoots = 0;
    bodyshoots = 0;
    killedanimals = 0;
}

void DragonCounter::on_frame() {
    totalkilled = headshoots + bodyshoots;
    if (totalkilled >= totalanimals) target_met();
    // Exact equality: two animals dying past the target in one frame never meet it this way.
    if (killedanimals == totalanimals) target_met();
}

void DragonCounter::target_met() {
    GUI_Controller::timerstop = true;
    start(waitcomplete());
}

engine::Task DragonCounter::waitcomplete() {
    co_await engine::seconds(completion_wait);
    GUI_Controller::missionsuccess = true;
    GUI_Controller::missionfailed = false;
}

}  // namespace game
