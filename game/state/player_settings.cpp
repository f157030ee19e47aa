/*
 * Reads, changes and repairs settings by following the rows of one table, so ranges, defaults and
 * on/off values are not repeated here. Reads go through setting_value, which supplies the fallback
 * and the clamp; changes go through write_setting, which clamps and keeps a mirror key equal.
 */
#include "game/state/player_settings.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/settings_store.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

namespace {

int clamped(const SettingRow& row, int value) {
    return row.kind == SettingKind::percent ? std::clamp(value, row.low, row.high) : value;
}

// Requires a key that is in setting_rows, because the lookup's null result is dereferenced
// unchecked.
const SettingRow& row_of(std::string_view key) { return *setting_row(key); }

// Whole percentages become multipliers: a look speed of 10..300 gives 0.1..3.0.
float fraction(const engine::SettingsStore& store, std::string_view key) {
    return static_cast<float>(setting_value(store, row_of(key))) / 100.0f;
}

}  // namespace

const SettingRow* setting_row(std::string_view key) {
    for (const SettingRow& row : setting_rows)
        if (row.key == key) return &row;
    return nullptr;
}

int setting_value(const engine::SettingsStore& store, const SettingRow& row) {
    // Asking for presence first matters because an absent key reads 0, which for the volume would
    // mean silence instead of the fallback 100.
    if (!store.contains(row.key)) return row.fallback;
    return clamped(row, store.get(row.key));
}

bool setting_on(const engine::SettingsStore& store, const SettingRow& row) { return setting_value(store, row) == row.on; }

void write_setting(engine::SettingsStore& store, const SettingRow& row, int value) {
    value = clamped(row, value);
    if (row.mirror.empty()) store.set(row.key, value);
    else store.set_together({{row.key, value}, {row.mirror, value}});
}

// A toggle ignores `steps`, and any value other than `on` flips to `on`. A percentage starts from
// its clamped value, so a stored 500 with a limit of 300 and one step of -10 becomes 290.
void change_setting(engine::SettingsStore& store, const SettingRow& row, int steps) {
    if (row.kind == SettingKind::toggle) write_setting(store, row, setting_on(store, row) ? row.off : row.on);
    else write_setting(store, row, setting_value(store, row) + steps * row.step);
}

void repair_settings(engine::SettingsStore& store, engine::Log& log) {
    for (const SettingRow& row : setting_rows) {
        // Absent keys are skipped so that they stay unwritten and keep following the fallback.
        if (row.kind != SettingKind::percent || !store.contains(row.key)) continue;
        const int stored = store.get(row.key);
        const int good = clamped(row, stored);
        if (good == stored) continue;
        log.write("settings: \"" + std::string(row.key) + "\" was " + std::to_string(stored) + ", outside " +
                  std::to_string(row.low) + ".." + std::to_string(row.high) + "; set to " + std::to_string(good));
        store.set(row.key, good);
    }
}

PlayerSettings read_player_settings(const engine::SettingsStore& store) {
    PlayerSettings settings;
    settings.master_volume = fraction(store, keys::MasterVolume);
    settings.look_sensitivity = fraction(store, keys::LookSensitivity);
    settings.scope_sensitivity = fraction(store, keys::ScopeSensitivity);
    settings.invert_look = setting_on(store, row_of(keys::InvertLook));
    settings.fullscreen = setting_on(store, row_of(keys::FullScreen));
    settings.show_promotions = setting_on(store, row_of(keys::ShowPromotions));
    return settings;
}

}  // namespace game
