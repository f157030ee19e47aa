// The advertising configuration: "ads.conf" beside the settings file, one
// `key=value` a line, `#` starting a comment. Every key has its default here;
// a value that cannot be used is reported in one log line and the default (or
// the nearest allowed value) is taken, so a bad file never stops the game.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Log;

struct AdConfig {
    bool enabled = true;  // false: no ad ever fills (the service answers every load with a failure)
    std::string banner_id = "house-banner";
    std::string interstitial_id = "house-interstitial";
    std::string reward_id = "house-reward";
    // How long a load takes, milliseconds of unscaled frame time, drawn between the two.
    int latency_min_ms = 150;
    int latency_max_ms = 400;
    int fill_percent = 100;  // 0: every load fails; 100: every load fills
    // Which placements the game runs (the advertising component's UseBannerAds, ...).
    bool use_banner = true;
    bool use_interstitial = true;
    bool use_reward = true;

    static constexpr int max_latency_ms = 10'000;
    static constexpr std::size_t max_id_length = 256;

    // Applies one setting. Returns "" when taken as given, else the one line saying what was
    // wrong and what was used instead (the value is then clamped or left at its default).
    std::string apply(std::string_view key, std::string_view value);
};

// Reads `text` (the contents of a file named `source`), logging one line per problem.
AdConfig parse_ad_config(std::string_view text, std::string_view source, Log& log);
// Reads the file; a missing, unreadable, oversized or binary file gives one log line and the
// defaults.
AdConfig read_ad_config(const std::filesystem::path& file, Log& log);

}  // namespace engine
