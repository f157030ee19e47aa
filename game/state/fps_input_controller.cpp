/*
 * Defines the process-wide storage for the shot and touch records, starting cleared.
 */
#include "game/state/fps_input_controller.hpp"

namespace game {

bool FPSInputController::firestatus = false;
int FPSInputController::firecount = 0;
float FPSInputController::movingTime = 0;

}  // namespace game
