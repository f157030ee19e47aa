#include "game/level/level_setup.hpp"

// Skeleton: the set-up tables land next.
namespace game {

void NightLevelSetup::on_gui(engine::Gui&) {}
void LevelController::on_start() {}
bool LevelController::offers_night_vision() const { return false; }
void Level_2_Controller::on_start() {}
bool Level_2_Controller::offers_night_vision() const { return false; }
void DuckLevelController::on_start() {}
bool DuckLevelController::offers_night_vision() const { return false; }
void Level_Controller_Snow::on_start() {}
void WolfInstantiate::on_start() {}
void StagInstantiate::on_start() {}

}  // namespace game
