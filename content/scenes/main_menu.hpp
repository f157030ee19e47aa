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

}  // namespace content
