// The process-wide mission state lives in static members of the components that own it
// (GUI_Controller's flags, DragonCounter's tallies, PlayerHealth, the fire controls, the last
// body hit). reset() gives all of it the values a fresh level run starts from, in one place:
// a level's HUD calls it when it is created, and every test fixture that touches the state.
#pragma once

namespace game::mission {

// No kills, full health, no shot on its way, the level standing still at its start panel.
// The mission a level menu hands over (DragonCounter::totalanimals, GUI_Controller::time_Limit
// and hint) is kept: the menu sets it just before the level loads.
void reset();

}  // namespace game::mission
