/*
 * Holds one static health value, refilled on start, and turns its loss into a failed mission.
 */
#include "game/level/player_health.hpp"

#include "game/level/gui_controller.hpp"

namespace game {

float PlayerHealth::playerhealth = PlayerHealth::full_health;

void PlayerHealth::on_start() { playerhealth = full_health; }

void PlayerHealth::on_frame() {
    if (playerhealth > 0) return;
    // Overrides a success set earlier.
    GUI_Controller::missionsuccess = false;
    GUI_Controller::missionfailed = true;
}

}  // namespace game
