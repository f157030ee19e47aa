// The main menu, also shown as "Menu" and "mainmenu": the live landscape, the
// menu with its sliding buttons and exit dialogue, the texture buttons to the
// quarry selection, the campaign, the shop, the settings and the store pages,
// the loading picture and the music.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void build_main_menu(engine::Scene& scene);
// Paints and synthesises ahead, into the shared caches, what takes the menu longest to make:
// the promotions' pictures, the theme, the texture buttons and the panels' pictures. Safe on
// any thread, so the window run has it done while the splash shows; anything left out is
// made when the menu loads, as always.
void prepare_main_menu_art();

}  // namespace content
