/*
 * Fills a scene with the campaign map: a camera that carries the audio listener, and one menu
 * object holding an audio source beside the select-level script. The script's pictures, styles,
 * click sound and time limits are looked up by name or read from the campaign table here and
 * stored in its fields. The menu music is added last.
 */
#include <string>

#include "content/art/gui_skin.hpp"
#include "content/art/gui_textures.hpp"
#include "content/art/sounds.hpp"
#include "content/prefabs/menu_music.hpp"
#include "content/scenes/economy_menus.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/camera.hpp"
#include "game/menus/select_level_script.hpp"
#include "game/state/campaign_levels.hpp"

namespace content {

namespace {

using art::gui_style;
using art::gui_texture;

void set_pictures(game::SelectLevelScript& map) {
    map.map1 = gui_texture("map1");
    map.map2 = gui_texture("map2");
    map.map3 = gui_texture("map3");
    map.map4 = gui_texture("map4");
    map.lvldestex = gui_texture("lvldestex");
    map.warningpopup = gui_texture("warningpopup");
    map.success = gui_texture("success");
    map.coinboxtexture = gui_texture("coinboxtexture");
}

void set_looks(game::SelectLevelScript& map) {
    // The style names count from 1 and the array from 0, so entry 0 takes "levelstyle1". The
    // array's own size decides how many numbered styles are looked up.
    for (std::size_t i = 0; i < map.levelstyle.size(); ++i)
        map.levelstyle[i] = gui_style("levelstyle" + std::to_string(i + 1));
    // Styles are found by string, so the compiler cannot notice a key that no longer matches the
    // skin.
    map.menustyle = gui_style("menustyle");
    map.headlinestyle = gui_style("headlinestyle");
    map.coinstyle = gui_style("coinstyle");
    map.Labelstyle = gui_style("Labelstyle");
    map.rewardstyle = gui_style("rewardstyle");
    map.playstyle = gui_style("playstyle");
    map.buytyle = gui_style("buytyle");
    map.warningstyle = gui_style("warningstyle");
    map.closestyle = gui_style("closestyle");
    map.coinboxstyle = gui_style("coinboxstyle");
}

}  // namespace

void build_campaign_map(engine::Scene& scene) {
    // The map covers the whole screen; the camera only carries the listener.
    engine::SceneObject& camera = scene.create("Main Camera");
    camera.tag = "MainCamera";
    camera.add_component<engine::Camera>();
    camera.add_component<engine::AudioListener>();

    engine::SceneObject& menu = scene.create("SelectLevelScript");
    menu.add_component<engine::AudioSource>();
    auto& map = menu.add_component<game::SelectLevelScript>();
    set_pictures(map);
    set_looks(map);
    map.btnaudio = art::sound("click", "btnaudio");
    // Limits are appended in the table's order, so reordering the campaign table reorders these
    // too.
    for (const game::CampaignLevel& level : game::campaign_table()) map.LevelTime.push_back(level.time_limit);
    add_menu_music(scene);
}

}  // namespace content
