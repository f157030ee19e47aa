// The player's settings: one table of every switch and level the settings
// panel shows, how each is stored and what an absent or damaged value reads
// as. The panel draws this table; the look, the audio and the window read
// their values through it, so a hand-edited file can never freeze or invert
// the look or blow out the speakers.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class Log;
class SettingsStore;
}  // namespace engine

namespace game {

enum class SettingKind {
    toggle,   // two stored values, `on` and anything else
    percent,  // a whole percentage within low..high, changed in steps
};

struct SettingRow {
    std::string_view key;
    std::string_view caption;  // as the panel shows it
    SettingKind kind;
    int fallback;              // what a key never written reads as
    int on = 1, off = 0;       // toggle: the values written for on and off
    int low = 0, high = 0, step = 0;  // percent: the range and one press of - or +
    std::string_view mirror{};  // a second key always written with the same value
};

inline constexpr std::array<SettingRow, 8> setting_rows{{
    // The menus read "Music" 1 as on and 2 as off, and switch it on where it was never set.
    {.key = "Music", .caption = "MUSIC", .kind = SettingKind::toggle, .fallback = 1, .on = 1, .off = 2},
    // The texture buttons listen to "soundfx", the rest of the game to "FX": one switch for both.
    {.key = "FX", .caption = "SOUND EFFECTS", .kind = SettingKind::toggle, .fallback = 1, .mirror = "soundfx"},
    {.key = "MasterVolume", .caption = "VOLUME", .kind = SettingKind::percent, .fallback = 100,
     .low = 0, .high = 100, .step = 10},
    {.key = "LookSensitivity", .caption = "LOOK SPEED", .kind = SettingKind::percent, .fallback = 100,
     .low = 10, .high = 300, .step = 10},
    {.key = "ScopeSensitivity", .caption = "SCOPE SPEED", .kind = SettingKind::percent, .fallback = 100,
     .low = 10, .high = 300, .step = 10},
    {.key = "InvertLook", .caption = "INVERT LOOK", .kind = SettingKind::toggle, .fallback = 0},
    {.key = "FullScreen", .caption = "FULL SCREEN", .kind = SettingKind::toggle, .fallback = 0},
    {.key = "ShowPromotions", .caption = "PROMOTIONS", .kind = SettingKind::toggle, .fallback = 1},
}};

// The row of `key`; null for a key the panel does not show.
const SettingRow* setting_row(std::string_view key);

// The row's value: the fallback when never written; a percentage clamped into its range.
int setting_value(const engine::SettingsStore& store, const SettingRow& row);
// A toggle reads on only at its `on` value.
bool setting_on(const engine::SettingsStore& store, const SettingRow& row);
// Writes the row's key (and its mirror); a percentage is clamped into its range first.
void write_setting(engine::SettingsStore& store, const SettingRow& row, int value);
// Flips a toggle; moves a percentage by `steps` steps.
void change_setting(engine::SettingsStore& store, const SettingRow& row, int steps = 1);

// Once at start-up: every stored percentage outside its range is written back clamped, with
// one log line for each.
void repair_settings(engine::SettingsStore& store, engine::Log& log);

// The values the game follows, read at once from the store.
struct PlayerSettings {
    float master_volume = 1;      // 0..1
    float look_sensitivity = 1;   // multiplier of the rifle's own, unzoomed
    float scope_sensitivity = 1;  // multiplier of the rifle's own, zoomed
    bool invert_look = false;
    bool fullscreen = false;
    bool show_promotions = true;
};
PlayerSettings read_player_settings(const engine::SettingsStore& store);

}  // namespace game
