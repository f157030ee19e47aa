/*
 * Writes start values straight into the components' static members, which outlive a scene load, so
 * nothing from the last run carries over.
 */
#include "game/level/mission_state.hpp"

#include "game/ballistics/bullet_hit.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/level/player_health.hpp"
#include "game/player/fps_input_controller.hpp"

namespace game::mission {

void reset() {
    // Set, not cleared: a fresh run begins with this flag true, whatever its name suggests.
    GUI_Controller::gameover = true;
    GUI_Controller::pause = false;
    GUI_Controller::resume = true;
    GUI_Controller::timerstop = false;
    GUI_Controller::missionsuccess = false;
    GUI_Controller::missionfailed = false;
    GUI_Controller::adstatus = true;
    DragonCounter::killedanimals = DragonCounter::headshoots = DragonCounter::bodyshoots = 0;
    // PlayerHealth::on_start stores the same value, so either may run first.
    PlayerHealth::playerhealth = PlayerHealth::full_health;
    FPSInputController::firestatus = false;
    FPSInputController::firecount = 0;
    FPSInputController::movingTime = 0;
    Hit_Body::name.clear();
    BulletHit::hitbullet = false;
}

}  // namespace game::mission
