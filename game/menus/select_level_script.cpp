/*
 * Draws the campaign map, a level's page and two popups, choosing among them in each GUI pass by
 * the flags leveldes, coinbox and buypopup. A press on the map stores levelchoose and sets
 * leveldes; the page then plays that level or tries to buy it, and buying sets coinbox when the
 * cash falls short or buypopup when it succeeds. Since on_gui tests the flags one after another, a
 * press can bring up the next view in the same pass. Cash and purchases live in the settings
 * store, while playing hands the level over through stored flags and static members before the
 * load.
 */
#include "game/menus/select_level_script.hpp"

#include "game/menus/first_rifle.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/platform/settings_store.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/state/campaign_levels.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/scene_flow.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

// Where a map button's left edge is measured from.
enum class From { left_edge, centre };

// A map button's top left on the canvas: x from the left edge or from the middle, y from the
// middle (canvas units).
struct MapPlace {
    From from;
    float x, y;
};

// Level n sits at index n - 1. On the 1024 by 768 canvas level 4, at -350 and -200 from the
// middle, lands at 512 - 350 = 162 across and 384 - 200 = 184 down. If campaign_levels grows, a
// level without an entry here gets zeros, which puts its button at the left edge, halfway down.
constexpr std::array<MapPlace, campaign_levels> map_places{{
    {From::left_edge, 20, -200}, {From::left_edge, 100, -120}, {From::left_edge, 80, -20},
    {From::centre, -350, -200},  {From::left_edge, 180, -20},  {From::centre, -240, -110},
    {From::centre, 50, -195},    {From::centre, 70, -70},      {From::centre, 140, -130},
    {From::centre, 175, -230},   {From::centre, 250, -120},    {From::centre, 300, -250},
    {From::centre, 340, -100},   {From::centre, 410, -210},    {From::centre, 435, -90},
    {From::centre, -275, -280},  {From::centre, -180, -320},   {From::centre, -100, -300},
    {From::centre, -200, -200},  {From::centre, -130, -200},   {From::centre, -270, 45},
    {From::centre, -300, 140},   {From::centre, -220, 110},    {From::centre, -150, 140},
    {From::centre, -190, 230},
}};
// Levels 21..25 sit closer together on the map and get smaller buttons.
constexpr int first_small_button = 21;
// Width and height alone are used; draw_map works out the position.
constexpr engine::Rect large_button{0, 0, 72, 98}, small_button{0, 0, 67, 93};

// The levels whose page gives the time line a wider box.
bool wide_time_line(int level) { return level <= 2 || level >= 19; }

}  // namespace

// The edges are 6 and 7, 16 and 17, 21 and 22: a count of 6 still gives 1, and 7 gives 2. The
// result stays within 1 to 4 for every input, which map_picture relies on when it indexes without
// a check.
int campaign_map_number(int completedlevels) {
    if (completedlevels < 7) return 1;
    if (completedlevels < 17) return 2;
    if (completedlevels < 22) return 3;
    return 4;
}

// Level 5 needs a count of 6. Counts up to 2 therefore show level 1 alone, 3 adds level 2, and 26
// shows all 25.
bool campaign_button_shown(int completedlevels, int level) { return level == 1 || completedlevels >= level + 1; }

void SelectLevelScript::on_start() {
    // The map leads straight into a level: a fresh player must not arrive there without a rifle.
    equip_first_rifle_if_none(runtime().store());
    // Read once, so the map and its buttons keep to this value while the menu is open; the cash is
    // read afresh in each pass and shows a purchase from the next one on.
    completedlevels = runtime().store().get(keys::LastLevel);
}

void SelectLevelScript::on_gui(engine::Gui& gui) {
    // This must stay a named local: the scope holds the canvas scaling until the function returns,
    // and a temporary would end before the first draw.
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    const float W = originalWidth, H = originalHeight;
    gui.draw_texture({0, 0, W, H}, map_picture());
    gui.label({W - 210, 25, 158, 36}, std::to_string(runtime().store().get(keys::Earnings)), coinstyle);
    if (!leveldes && !buypopup) draw_map(gui);
    if (leveldes && !coinbox) draw_description(gui);
    // The popup takes the page's place from the next pass on; in the pass of the failed purchase
    // itself it is drawn over the page.
    if (coinbox) draw_popup(gui);
    if (buypopup) draw_confirmation(gui);
}

void SelectLevelScript::draw_map(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    coinbox = false;
    gui.label({W / 2 - 200, 5, 300, 80}, "Select Level", headlinestyle);
    for (int level = 1; level <= campaign_levels; ++level) {
        if (!campaign_button_shown(completedlevels, level)) continue;
        const MapPlace& at = map_places[static_cast<std::size_t>(level - 1)];
        const engine::Rect size = level >= first_small_button ? small_button : large_button;
        const engine::Rect place{at.from == From::centre ? W / 2 + at.x : at.x, H / 2 + at.y, size.width,
                                 size.height};
        if (gui.button(place, levelstyle[static_cast<std::size_t>(level - 1)])) {
            levelchoose = level;
            leveldes = true;
        }
    }
    if (gui.button({5, 5, 91, 78}, menustyle)) {
        // With effects on, the load is left to a task so that the click has time to sound;
        // otherwise there is nothing to wait for.
        if (runtime().store().get(keys::FX) == 1) {
            start(waitformenusound());
        } else {
            load_with_busy_indicator(runtime(), scenes::Newmenu, engine::BusyStyle::large);
        }
    }
}

void SelectLevelScript::draw_description(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    const CampaignLevel* level = campaign_level(levelchoose);
    if (!level) return;  // nothing chosen: no page to show
    const int n = level->number;
    gui.draw_texture({0, 0, W, H}, lvldestex);
    gui.label({W / 2 - 220, H / 2 - 180, 300, 100}, "Level " + std::to_string(n), headlinestyle);
    // Only the flag changes here: the rest of the page is still drawn in this pass, and the map
    // returns in the next.
    if (gui.button({5, 5, 91, 78}, menustyle)) leveldes = false;

    const std::string reward = std::to_string(level->reward);
    gui.label({80, H / 2 - 80, 600, 100}, level->objective, Labelstyle);
    gui.label({80, H / 2 - 40, wide_time_line(n) ? 740.0f : 600.0f, 100}, "Complete in time to get more reward.",
              Labelstyle);
    gui.label({80, H / 2, 600, 100}, "Reward : " + reward + ".", Labelstyle);

    gui.label({W - 135, H / 2 - 170, 130, 20}, level->target_text, rewardstyle);
    gui.label({W - 135, H / 2 - 137, 130, 20}, "$ " + reward, rewardstyle);
    gui.label({W - 135, H / 2 - 102, 130, 20}, "00 : " + std::to_string(time_of(n)), rewardstyle);

    const engine::Rect action{W - 260, H - 150, 220, 70};
    // An empty key marks a level that needs no purchase. For the others a stored 1 means bought,
    // so the price button gives way to the play button as soon as buy has written it.
    const std::string_view key = campaign_purchase_key(n);
    if (key.empty() || runtime().store().get(key) == 1) {
        if (gui.button(action, playstyle)) play(n);
    } else if (gui.button(action, " " + std::to_string(level->price), buytyle)) {
        buy(n);
    }
}

void SelectLevelScript::draw_popup(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    gui.draw_texture({W / 2 - 464.5f, H / 2 - 230, 929, 460}, coinboxtexture);
    gui.label({145, H / 2 - 90, 300, 100}, "You have insufficent cash.", coinboxstyle);
    gui.label({145, H / 2 - 40, 300, 100}, "Hunt more to earn cash or", coinboxstyle);
    if (gui.button({W - 110, H / 2 - 253, 74, 78}, closestyle)) {
        leveldes = false;
        coinbox = false;
    }
}

void SelectLevelScript::draw_confirmation(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    leveldes = false;
    gui.draw_texture({W / 2 - 225, H / 2 - 150, 450, 300}, warningpopup);
    gui.draw_texture({W / 2 - 160, H / 2 - 140, 300, 40}, success);
    gui.label({W / 2 - 175, H / 2 - 70, 300, 100}, "Level unlocked successfully.", warningstyle);
    gui.label({W / 2 - 175, H / 2 - 30, 300, 100}, "Play previous Levels to ", warningstyle);
    gui.label({W / 2 - 175, H / 2 - 10, 300, 100}, "earn more cash.", warningstyle);
    // One more in every pass that shows the confirmation: the first to end closes it.
    start(waitforsuccess());
}

// Called from draw_description alone, for a level that campaign_level knows and whose key does not
// read 1; hence the price is read without a null check.
void SelectLevelScript::buy(int level) {
    engine::SettingsStore& store = runtime().store();
    const int cash = store.get(keys::Earnings);
    const int price = campaign_level(level)->price;
    // The cash must pass the price: a balance equal to it is not enough.
    if (cash <= price) {
        // With a price of 500, a balance of 500 ends here, while 501 goes on and leaves 1.
        // leveldes stays set, and the popup's close button clears both flags to return to the map.
        coinbox = true;
        return;
    }
    // Cash and the level's key in one save: a crash between two writes would take the cash and
    // leave the level locked.
    store.set_together({{keys::Earnings, cash - price}, {campaign_purchase_key(level), 1}});
    // levelchoose is left alone, so the page that follows the confirmation is again this level's,
    // now with its play button.
    buypopup = true;
    leveldes = false;
}

void SelectLevelScript::play(int level) {
    const CampaignLevel& chosen = *campaign_level(level);
    constexpr int small_indicator_level = 8;  // the one level that shows the small spinner
    runtime().platform().show_busy_indicator(level == small_indicator_level ? engine::BusyStyle::small
                                                                            : engine::BusyStyle::large);
    // The flags, the quarry count, the time and the hint must be in place before the scene is
    // asked for, since this is how the level learns which hunt it is.
    write_campaign_flags(runtime().store(), level);
    DragonCounter::totalanimals = chosen.totalanimals;
    GUI_Controller::time_Limit = time_of(level);
    GUI_Controller::hint = std::string(chosen.hint);
    runtime().load_scene(chosen.scene);
}

engine::Task SelectLevelScript::waitforsuccess() {
    co_await engine::seconds(success_wait);
    buypopup = false;
    leveldes = true;
}

engine::Task SelectLevelScript::waitformenusound() {
    // A missing clip or audio source only makes the way out silent; the wait and the load follow
    // all the same.
    if (btnaudio)
        if (auto* source = object().get_component<engine::AudioSource>()) source->play_one_shot(btnaudio);
    co_await engine::seconds(menu_sound_wait);
    load_with_busy_indicator(runtime(), scenes::Newmenu, engine::BusyStyle::large);
}

// Returns a reference to one of this component's own textures, picked through pointers so that
// none is copied.
const engine::TextureRef& SelectLevelScript::map_picture() const {
    const std::array<const engine::TextureRef*, 4> maps{&map1, &map2, &map3, &map4};
    return *maps[static_cast<std::size_t>(campaign_map_number(completedlevels) - 1)];
}

// Level 0 becomes index -1, which the cast turns into a huge number, so the one comparison rejects
// it along with levels beyond the end of LevelTime.
int SelectLevelScript::time_of(int level) const {
    const auto index = static_cast<std::size_t>(level - 1);
    return index < LevelTime.size() ? LevelTime[index] : 0;
}

}  // namespace game
