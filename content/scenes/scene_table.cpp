/*
 * Holds the order in which scenes get their build indices and the names under which the game's
 * global state can be reached. One function walks a constant table and hands each scene's name and
 * builder to the scene registry, so a row's position in the table becomes its index. The other
 * passes the variable registry a text name and the address of each static field. The two share no
 * state, and neither builds a scene nor reads a variable itself.
 */
#include "content/scenes/scene_table.hpp"

#include <array>
#include <string>
#include <utility>

#include "content/scenes/bench_walkers.hpp"
#include "content/scenes/economy_menus.hpp"
#include "content/scenes/gallery.hpp"
#include "content/scenes/hunting_grounds.hpp"
#include "content/scenes/main_menu.hpp"
#include "content/scenes/practice_range.hpp"
#include "content/scenes/quarry_menus.hpp"
#include "content/scenes/splash.hpp"
#include "content/scenes/test_range.hpp"
#include "content/scenes/wildlife.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/variables.hpp"
#include "game/ads/tamblin_monetization.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/level/coins.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/level/player_health.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/state/loading_image.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/static_variables.hpp"

namespace content {

namespace {

// One row of the table below. The array's size is written out there, so it must change with the
// rows: one row too few would leave a last entry with an empty name and a null builder, which
// would still be registered.
struct SceneEntry {
    std::string_view name;
    void (*build)(engine::Scene&);  // null: an empty scene until its content lands
};

namespace s = game::scenes;

// Build order. The splash loads build index 1, so the main menu must stay there.
constexpr std::array<SceneEntry, 22> build_order{{
    {s::Splash, build_splash},
    {s::Newmenu, build_main_menu},
    {s::LevelSelection, build_level_selection},
    {s::AnimalSelection, build_animal_selection},
    {s::GunSelection, build_shop},
    {s::CampaignSelection, build_campaign_map},
    {s::Level1, build_night_forest},
    {s::Level2, build_night_meadow},
    {s::Level3, build_lake},
    {s::Level4, build_hills},
    {s::Level5, build_valley},
    {s::Level6, build_snowfield},
    {s::Level8, build_plain},
    {s::Level9, build_snowy_pass},
    {s::Levels, build_levels_page},
    {s::mainmenu, build_main_menu},
    {s::Menu, build_main_menu},
    {s::Game, build_practice_range},
    {s::TestRange, build_test_range},
    {s::Wildlife, build_wildlife},
    // Developer scenes, after the game's own.
    {"BenchWalkers", build_bench_walkers},
    {"gallery", build_gallery},
}};

}  // namespace

// Rows are added strictly from first to last, so inserting one shifts the index of each row after
// it. An index does not follow from a level's number: Level6 is at 11 and Level8 at 12.
void register_scenes(engine::SceneRegistry& registry) {
    // A null function pointer is swapped for a default-constructed builder.
    for (const SceneEntry& e : build_order) registry.add(std::string(e.name), e.build ? e.build : engine::SceneBuilder());
}

// The names are typed by hand, so renaming a field in its class leaves the text as it was until it
// is changed here too.
void register_variables(engine::Variables& v) {
    using namespace game;
    v.add("GUI_Controller.hint", &GUI_Controller::hint);
    v.add("GUI_Controller.time_Limit", &GUI_Controller::time_Limit);
    v.add("GUI_Controller.gameover", &GUI_Controller::gameover);
    v.add("GUI_Controller.pause", &GUI_Controller::pause);
    v.add("GUI_Controller.resume", &GUI_Controller::resume);
    v.add("GUI_Controller.timerstop", &GUI_Controller::timerstop);
    v.add("GUI_Controller.missionsuccess", &GUI_Controller::missionsuccess);
    v.add("GUI_Controller.missionfailed", &GUI_Controller::missionfailed);
    v.add("GUI_Controller.adstatus", &GUI_Controller::adstatus);
    v.add("DragonCounter.totalanimals", &DragonCounter::totalanimals);
    v.add("DragonCounter.killedanimals", &DragonCounter::killedanimals);
    v.add("DragonCounter.headshoots", &DragonCounter::headshoots);
    v.add("DragonCounter.bodyshoots", &DragonCounter::bodyshoots);
    v.add("PlayerHealth.playerhealth", &PlayerHealth::playerhealth);
    v.add("Coins.earning", &Coins::earning);
    v.add("Hit_Body.name", &Hit_Body::name);
    v.add("FPSInputController.firestatus", &FPSInputController::firestatus);
    v.add("FPSInputController.firecount", &FPSInputController::firecount);
    v.add("FPSInputController.movingTime", &FPSInputController::movingTime);
    v.add("LoadingImage.loadingstart", &LoadingImage::loadingstart);
    v.add("StaticVariables.isBannerLoaded", &StaticVariables::isBannerLoaded);
    // Naming std::pair in each element turns the literals, which differ in length, into plain
    // const char pointers, so the three elements share one type and can form a list.
    for (auto [kind, counts] : {std::pair{"banner", &TamblinMonetization::banner},
                                std::pair{"interstitial", &TamblinMonetization::interstitial},
                                std::pair{"reward", &TamblinMonetization::reward}}) {
        // Joins the group and its counter with an underscore: "banner" and requests give
        // "TamblinMonetization.banner_requests".
        const std::string prefix = std::string("TamblinMonetization.") + kind + "_";
        v.add(prefix + "requests", &counts->requests);
        v.add(prefix + "loaded", &counts->loaded);
        v.add(prefix + "failed", &counts->failed);
        v.add(prefix + "shown", &counts->shown);
    }
    // A static member of its own, not one of the per-kind counters, so it is added outside the
    // loop.
    v.add("TamblinMonetization.reward_closed", &TamblinMonetization::reward_closed);
}

}  // namespace content
