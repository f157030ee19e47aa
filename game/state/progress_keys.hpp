// Every integer key the game keeps in the settings store between runs. Keys are
// case-sensitive and their spellings are not uniform ("Staglevel1" beside
// "RabbitLevel1", "Ducklevel1" beside the campaign's "DuckLevel1"): use these
// names, never a retyped literal. Every key reads 0 until something writes it.
#pragma once

#include <array>
#include <string_view>

namespace game {

namespace keys {
inline constexpr std::string_view Music = "Music";              // 1 music on, 2 off, others: unchanged
inline constexpr std::string_view FX = "FX";                    // 1 sound effects on, anything else off
inline constexpr std::string_view soundfx = "soundfx";          // read by the texture buttons, never written
inline constexpr std::string_view Earnings = "Earnings";        // the player's cash, whole units
inline constexpr std::string_view Gun = "Gun";                  // equipped rifle, 1..7
inline constexpr std::string_view GameScore = "GameScore";      // +100 per closed rewarded video
inline constexpr std::string_view SelectedAnimal = "SelectedAnimal";  // quarry index, see Quarry
inline constexpr std::string_view LastLevel = "LastLevel";      // highest level of the simple level page
inline constexpr std::string_view Shoot = "Shoot";              // usage markers, set to 1, never read
inline constexpr std::string_view Aim = "Aim";
inline constexpr std::string_view Zoom = "Zoom";
}  // namespace keys

// Cash a level scene gives a player whose "Earnings" reads 0.
inline constexpr int starting_cash = 1500;

// Rifles 2..7 have an ownership key "Gun2".."Gun7"; rifle 1 is always owned.
inline constexpr int first_bought_rifle = 2;
inline constexpr int last_rifle = 7;
// "Gun2".."Gun7"; empty for a rifle without a key.
std::string_view owned_rifle_key(int rifle);

// Campaign levels 2..25 are bought once; their keys are "Level2".."Level25".
inline constexpr int campaign_levels = 25;
// "Level2".."Level25"; empty for a level without a key (level 1 is always open).
std::string_view campaign_purchase_key(int level);

// The six quarries, numbered as "SelectedAnimal" stores them.
enum class Quarry { stag, rabbit, wolf, boar, eagle, duck };
inline constexpr int quarry_count = 6;
inline constexpr int levels_per_quarry = 8;
// A progress counter holds at most this: winning level 8 opens "level 9", which is all eight.
inline constexpr int highest_progress = levels_per_quarry + 1;

struct QuarryKeys {
    Quarry quarry;
    std::string_view flag_prefix;    // + level number 1..8 is the level selection flag
    std::string_view completed_key;  // highest open level of the quarry
};

inline constexpr std::array<QuarryKeys, quarry_count> quarry_keys{{
    {Quarry::stag, "Staglevel", "StagLevelCompleted"},
    {Quarry::rabbit, "RabbitLevel", "RabbitLevelCompleted"},
    {Quarry::wolf, "Wolflevel", "WolfLevelCompleted"},
    {Quarry::boar, "Boarlevel", "BoarLevelCompleted"},
    {Quarry::eagle, "Eaglelevel", "EagleLevelCompleted"},
    {Quarry::duck, "Ducklevel", "DuckLevelCompleted"},
}};

const QuarryKeys& keys_of(Quarry quarry);
// The quarry's level selection flag ("Wolflevel3"); empty for a level outside 1..8.
std::string_view level_flag(Quarry quarry, int level);
// The quarry's progress counter ("WolfLevelCompleted").
inline std::string_view completed_key(Quarry quarry) { return keys_of(quarry).completed_key; }

// The flags only the campaign menu writes; the campaign set-up of each campaign scene reads them.
enum class CampaignFlag {
    BearLevel1, Bearlevel2, Bear_NightLevel1, Bear_Snow_Level1, Bear_Snow_Level2,
    Lionlevel1, Lionlevel2, Lion_NightLevel1, Lion_Snow_Level1, Lion_Snow_Level2,
    Stag_Snow_Level1, Stag_Snow_Level2, Staglevel1Night, WolflevelNight, DuckLevel1, Ducklevel1Night,
};
inline constexpr std::array<std::string_view, 16> campaign_flag_keys{
    "BearLevel1", "Bearlevel2", "Bear_NightLevel1", "Bear_Snow_Level1", "Bear_Snow_Level2",
    "Lionlevel1", "Lionlevel2", "Lion_NightLevel1", "Lion_Snow_Level1", "Lion_Snow_Level2",
    "Stag_Snow_Level1", "Stag_Snow_Level2", "Staglevel1Night", "WolflevelNight", "DuckLevel1", "Ducklevel1Night",
};
inline constexpr std::string_view key_of(CampaignFlag flag) {
    return campaign_flag_keys[static_cast<std::size_t>(flag)];
}

}  // namespace game
