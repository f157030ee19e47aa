/*
 * Pins down how settings travel from stored integers to their effect in the running game. The
 * first tests use the row table and a bare SettingsStore: change_setting writes a row's new value,
 * while setting_value and read_player_settings read values back within the row's rules. The later
 * ones use a Runtime, where installing SettingsFollower corrects the stored values and later
 * frames carry them to audio and window. So the store must be opened before the install, and a
 * frame must run before an effect can be checked.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/audio_system.hpp"
#include "engine/core/runtime.hpp"
#include "game/state/player_settings.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/settings_follower.hpp"

namespace {

using game::SettingKind;
using game::setting_row;

// Dereferences the lookup unchecked, so the key must have a row in the table.
const game::SettingRow& row(std::string_view key) { return *setting_row(key); }

TEST(PlayerSettings, EveryRowIsWellFormed) {
    for (const game::SettingRow& r : game::setting_rows) {
        SCOPED_TRACE(std::string(r.key));
        EXPECT_FALSE(r.caption.empty());
        // Compares addresses, not contents: the lookup can return only one of two rows with the
        // same key, so the other one fails here.
        EXPECT_EQ(setting_row(r.key), &r) << "two rows share a key";
        if (r.kind == SettingKind::toggle) {
            EXPECT_NE(r.on, r.off);
            EXPECT_TRUE(r.fallback == r.on || r.fallback == r.off);
        } else {
            EXPECT_LT(r.low, r.high);
            EXPECT_GT(r.step, 0);
            EXPECT_GE(r.fallback, r.low);
            EXPECT_LE(r.fallback, r.high);
            // One step up from the bottom must land above zero; low -20 with step 10 would give
            // -10 and fail.
            EXPECT_GT(r.low + r.step, 0) << "a few presses of - would freeze the look or mute for good";
        }
    }
}

TEST(PlayerSettings, TheSpecKeysKeepTheirValues) {
    engine::SettingsStore store;
    // "Music" is 1 on and 2 off; "FX" 1 on and 0 off, written together with "soundfx".
    game::change_setting(store, row(game::keys::Music));
    // Nothing is stored yet, so the change starts from the row's fallback, which is on, and writes
    // 2.
    EXPECT_EQ(store.get(game::keys::Music), 2);
    game::change_setting(store, row(game::keys::Music));
    EXPECT_EQ(store.get(game::keys::Music), 1);
    game::change_setting(store, row(game::keys::FX));
    EXPECT_EQ(store.get(game::keys::FX), 0);
    EXPECT_EQ(store.get(game::keys::soundfx), 0);
    game::change_setting(store, row(game::keys::FX));
    EXPECT_EQ(store.get(game::keys::FX), 1);
    EXPECT_EQ(store.get(game::keys::soundfx), 1);
}

TEST(PlayerSettings, StoredValuesAreReadWithinTheirRange) {
    struct Case {
        std::string_view key;
        int stored;
        int read;
    };
    // Values beyond an end read as that end: look sensitivity 0 gives 10 and 1000000000 gives 300,
    // while 150 lies inside and stays.
    const Case cases[] = {
        {game::keys::LookSensitivity, 0, 10},       {game::keys::LookSensitivity, -50, 10},
        {game::keys::LookSensitivity, 1000000000, 300}, {game::keys::LookSensitivity, INT_MIN, 10},
        {game::keys::ScopeSensitivity, 150, 150},  {game::keys::MasterVolume, 101, 100},
        {game::keys::MasterVolume, 0, 0},          {game::keys::MasterVolume, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        engine::SettingsStore store;
        store.set(c.key, c.stored);
        EXPECT_EQ(game::setting_value(store, row(c.key)), c.read);
    }
}

TEST(PlayerSettings, KeysNeverWrittenReadAsTheirDefaults) {
    // An unwritten key must not pass for a stored 0, which for the volume is a valid value and
    // means silence.
    const engine::SettingsStore store;
    const game::PlayerSettings s = game::read_player_settings(store);
    EXPECT_FLOAT_EQ(s.master_volume, 1);
    EXPECT_FLOAT_EQ(s.look_sensitivity, 1);
    EXPECT_FLOAT_EQ(s.scope_sensitivity, 1);
    EXPECT_FALSE(s.invert_look);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.show_promotions);
}

TEST(PlayerSettings, AStrayToggleValueIsOffNeverInverted) {
    engine::SettingsStore store;
    // 7 is neither on nor off. A plain non-zero test would read it as on and invert the look.
    store.set(game::keys::InvertLook, 7);
    EXPECT_FALSE(game::read_player_settings(store).invert_look);
}

TEST(PlayerSettings, StepsStopAtTheEndsOfTheRange) {
    engine::SettingsStore store;
    const game::SettingRow& volume = row(game::keys::MasterVolume);
    game::change_setting(store, volume, 1);
    EXPECT_EQ(store.get(game::keys::MasterVolume), 100);
    for (int i = 0; i < 15; ++i) game::change_setting(store, volume, -1);
    EXPECT_EQ(store.get(game::keys::MasterVolume), 0);
}

// A settings file as a player might have edited it, read as the game starts.
TEST(PlayerSettings, ADamagedFileIsRepairedWithOneLogLinePerBadValue) {
    const auto folder = std::filesystem::temp_directory_path() / ("wildscope-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        // The log is declared first so that it outlives the writer, and the block ends both before
        // the runtime opens the same file.
        engine::Log log;
        engine::SettingsStore writer;
        writer.open(folder / "settings.txt", log);
        writer.set(game::keys::LookSensitivity, 0);
        writer.set(game::keys::MasterVolume, 250);
        writer.set(game::keys::ScopeSensitivity, 120);
        writer.set(game::keys::Earnings, 4000);
    }
    engine::Runtime runtime;
    runtime.store().open(folder / "settings.txt", runtime.log);
    // Drops whatever opening the file logged, so the count below covers the install alone.
    runtime.log.clear();
    game::SettingsFollower::install(runtime);
    EXPECT_EQ(runtime.log.lines().size(), 2u);
    EXPECT_TRUE(runtime.log.contains("\"LookSensitivity\" was 0"));
    EXPECT_TRUE(runtime.log.contains("\"MasterVolume\" was 250"));
    EXPECT_EQ(runtime.store().get(game::keys::LookSensitivity), 10);
    EXPECT_EQ(runtime.store().get(game::keys::MasterVolume), 100);
    EXPECT_EQ(runtime.store().get(game::keys::ScopeSensitivity), 120);
    EXPECT_EQ(runtime.store().get(game::keys::Earnings), 4000);
    std::filesystem::remove_all(folder);
}

TEST(SettingsFollower, TheVolumeFollowsTheSettingAndFallsSilentInTheBackground) {
    engine::Runtime runtime;
    game::SettingsFollower::install(runtime);
    // Runs a frame before reading, to give the follower its turn to pass on the change.
    const auto gain = [&] {
        runtime.frame(1.0f / 60);
        return engine::AudioSystem::of(runtime).master_gain();
    };
    EXPECT_FLOAT_EQ(gain(), 1);
    runtime.store().set(game::keys::MasterVolume, 40);
    EXPECT_FLOAT_EQ(gain(), 0.4f);
    runtime.platform().set_window_focused(false);
    EXPECT_FLOAT_EQ(gain(), 0);
    runtime.platform().set_window_focused(true);
    // Focus is back by now, so minimising alone must cause the silence.
    runtime.platform().set_window_minimised(true);
    EXPECT_FLOAT_EQ(gain(), 0);
    runtime.platform().set_window_minimised(false);
    EXPECT_FLOAT_EQ(gain(), 0.4f);
    runtime.store().set(game::keys::FullScreen, 1);
    gain();
    EXPECT_TRUE(runtime.platform().fullscreen());
}

}  // namespace
