/*
 * Holds the fixed table of campaign levels and, for each scene, the group of store flags that
 * belong to it. Starting a level goes from its number to its row, from the row's scene to the flag
 * group, and then writes that group so that only the row's own flag is 1. The table and the groups
 * must therefore agree: a row's flag has to be listed, spelled the same, in the group of the row's
 * scene. All of it is constant data; only the store and the road change.
 */
#include "game/state/campaign_levels.hpp"

#include <algorithm>
#include <array>

#include "engine/platform/settings_store.hpp"
#include "game/state/road.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

// 30 s and 10 s more per animal of the target, at most 90 s. A steady marksman with the first
// rifle needs at most 8 s of it in any level; the rest is a player's, who must find the animals,
// wait out a walker's turn behind a tree and face the lions' and bears' charges.
constexpr int default_time(int totalanimals) { return std::min(90, 30 + 10 * totalanimals); }

// Builds one table row and fills in the time limit from totalanimals, so no row states its own:
// one animal gives 40 s, two 50 s, four 70 s. The 90 s cap is first reached at six animals.
constexpr CampaignLevel row(int number, std::string_view objective, std::string_view target_text, int reward,
                            int price, std::string_view flag, int totalanimals, std::string_view hint,
                            std::string_view scene) {
    return {number, objective, target_text, reward, price, flag, totalanimals, hint, scene, default_time(totalanimals)};
}

using namespace scenes;

// Rows must stay in number order without gaps, because campaign_level finds a row by position and
// does not look at its number. The target text repeats totalanimals as a string, so the two have
// to be changed together. Several rows share a scene, and there the flag is what tells them apart.
constexpr std::array<CampaignLevel, 25> levels{{
    row(1, "Hunt One Bear by Sniper Gun.", "1", 300, 0, "BearLevel1", 1, "Hunt One Bear by sniper gun.", Level1),
    row(2, "Hunt One Rabbit by Sniper Gun.", "1", 400, 1000, "RabbitLevel1", 1, "Hunt One Rabbit by sniper gun.", Level8),
    row(3, "Hunt One Flyying Duck by Sniper Gun.", "1", 600, 1200, "DuckLevel1", 1, "Hunt One Flying Duck by sniper gun.", Level3),
    row(4, "Hunt One Golden Eagle by Sniper Gun.", "1", 800, 1400, "Eaglelevel2", 1, "Hunt One Eagle by sniper gun.", Level6),
    row(5, "Hunt Two Bear by Sniper Gun.", "2", 900, 1600, "Bearlevel2", 2, "Hunt Two Bear by sniper gun.", Level6),
    row(6, "Hunt One Wolf by Sniper Gun.", "1", 1000, 1900, "Wolflevel1", 1, "Hunt One Wolf by sniper gun.", Level6),
    row(7, "Hunt Two Wolf's by Sniper Gun.", "2", 1200, 2200, "WolflevelNight", 2, "Hunt Two Wolf's by sniper gun.", Level1),
    row(8, "Hunt One Stag by Sniper Gun.", "1", 1100, 2200, "Staglevel1", 1, "Hunt One Stag by sniper gun.", Level8),
    row(9, "Hunt Two Stag by Sniper Gun.", "2", 1300, 2500, "Staglevel2", 2, "Hunt Two Stag's by sniper gun.", Level8),
    row(10, "Hunt Two Stag by Sniper Gun.", "2", 1400, 2800, "Staglevel3", 2, "Hunt Two Stag's by sniper gun.", Level8),
    row(11, "Hunt One Lion by Sniper Gun.", "1", 1500, 3200, "Lionlevel1", 1, "Hunt One Lion by Sniper Gun.", Level8),
    row(12, "Hunt Two Lion by Sniper Gun.", "2", 2000, 4000, "Lionlevel2", 2, "Hunt Two Lion by Sniper Gun.", Level8),
    row(13, "Hunt Two Wolf's by Sniper Gun.", "2", 2200, 4500, "Wolflevel2", 2, "Hunt Two Wolf's by Sniper Gun.", Level6),
    row(14, "Hunt Four Eagle's by Sniper Gun.", "4", 2500, 5500, "Eaglelevel4", 4, "Hunt Four Eagle's by Sniper Gun.", Level6),
    row(15, "Hunt Three Stag's by Sniper Gun.", "3", 2800, 6500, "Staglevel1Night", 3, "Hunt Three Stag's by Sniper Gun.", Level3),
    row(16, "Hunt One Bear by Sniper Gun.", "1", 2500, 6500, "Bear_NightLevel1", 1, "Hunt One Bear by Sniper Gun.", Level1),
    row(17, "Hunt One Lion by Sniper Gun.", "1", 2800, 7500, "Lion_NightLevel1", 1, "Hunt One Lion by Sniper Gun.", Level1),
    row(18, "Hunt Four Duck's by Sniper Gun.", "4", 3200, 6500, "Ducklevel1Night", 4, "Hunt Four Duck's by Sniper Gun.", Level3),
    row(19, "Hunt Four Stag's by Sniper Gun.", "4", 4000, 7500, "Staglevel4", 4, "Hunt Four Stag's by Sniper Gun.", Level8),
    row(20, "Hunt Two Stag by Sniper Gun.", "2", 1500, 8000, "Stag_Snow_Level1", 2, "Hunt Two Stag by Sniper Gun.", Level9),
    row(21, "Hunt Two Bear's by Sniper Gun.", "2", 2000, 8500, "Bear_Snow_Level1", 2, "Hunt Two Bear's by Sniper Gun.", Level9),
    row(22, "Hunt Two Lion's by Sniper Gun.", "2", 2500, 9500, "Lion_Snow_Level1", 2, "Hunt Two Lion's by Sniper Gun.", Level9),
    row(23, "Hunt Four Stag's by Sniper Gun.", "4", 4000, 11000, "Stag_Snow_Level2", 4, "Hunt Four Stag's by Sniper Gun.", Level9),
    row(24, "Hunt Four Bear's by Sniper Gun.", "4", 5000, 13000, "Bear_Snow_Level2", 4, "Hunt Four Bear's by Sniper Gun.", Level9),
    row(25, "Hunt Four Lion's by Sniper Gun.", "4", 6000, 15000, "Lion_Snow_Level2", 4, "Hunt Four Lion's by Sniper Gun.", Level9),
}};

// Flags of the levels played in one scene, five groups in all. The order inside a group has no
// effect, but the spelling does: comparison is exact, and the names mix "Level" and "level". A new
// row in the table needs its flag added to the group of its scene, or starting that level would
// set none of the group's flags to 1.
constexpr std::array<std::string_view, 4> forest_group{"WolflevelNight", "BearLevel1", "Bear_NightLevel1",
                                                       "Lion_NightLevel1"};
constexpr std::array<std::string_view, 7> plain_group{"Staglevel1", "Staglevel2", "Staglevel3", "Staglevel4",
                                                      "Lionlevel1", "Lionlevel2", "RabbitLevel1"};
constexpr std::array<std::string_view, 3> lake_group{"DuckLevel1", "Staglevel1Night", "Ducklevel1Night"};
constexpr std::array<std::string_view, 5> snowfield_group{"Wolflevel1", "Wolflevel2", "Bearlevel2", "Eaglelevel2",
                                                          "Eaglelevel4"};
constexpr std::array<std::string_view, 6> pass_group{"Stag_Snow_Level1", "Stag_Snow_Level2", "Bear_Snow_Level1",
                                                     "Bear_Snow_Level2", "Lion_Snow_Level1", "Lion_Snow_Level2"};

// Ties a scene name to its flags. The span only views one of the arrays above, which last for the
// whole program, so it can be copied and returned freely.
struct SceneGroup {
    std::string_view scene;
    std::span<const std::string_view> flags;
};

constexpr std::array<SceneGroup, 5> groups{{
    {Level1, forest_group},
    {Level8, plain_group},
    {Level3, lake_group},
    {Level6, snowfield_group},
    {Level9, pass_group},
}};

}  // namespace

// Level numbers start at 1, so 25 reads levels[24], while 0 and 26 give null. The pointer leads
// into the constant table and stays valid for the whole run.
const CampaignLevel* campaign_level(int n) {
    if (n < 1 || n > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(n - 1)];
}

std::span<const CampaignLevel> campaign_table() { return levels; }

// A scene without a group gives an empty span, so a loop over the result simply does nothing.
std::span<const std::string_view> campaign_flag_group(std::string_view scene) {
    for (const SceneGroup& g : groups)
        if (g.scene == scene) return g.flags;
    return {};
}

// An unknown number returns before anything is written, leaving both the road and the stored flags
// as they were. For level 16 the scene is Level1, so "Bear_NightLevel1" becomes 1 and the other
// three flags of that group become 0.
void write_campaign_flags(engine::SettingsStore& store, int n) {
    const CampaignLevel* level = campaign_level(n);
    if (!level) return;
    set_road(Road::campaign);
    // Writing the zeros matters as much as the one: they clear the flag of a level played earlier
    // in the same scene. Flags of other scenes keep their values, so a flag means something only
    // together with its scene.
    for (std::string_view flag : campaign_flag_group(level->scene)) store.set(flag, flag == level->flag ? 1 : 0);
}

}  // namespace game
