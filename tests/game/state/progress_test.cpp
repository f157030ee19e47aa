// The progress keys and the completion marks of a won level.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/settings_store.hpp"
#include "game/state/level_scenes.hpp"
#include "game/state/progress_keys.hpp"

namespace {

using game::Quarry;

// Ducklevel1 and DuckLevel1 differ only in one capital yet belong to different flags, so tidying
// the spelling would merge two records.
TEST(ProgressKeys, IrregularSpellingsAreDistinctKeys) {
    EXPECT_EQ(game::level_flag(Quarry::stag, 1), "Staglevel1");
    EXPECT_EQ(game::level_flag(Quarry::rabbit, 8), "RabbitLevel8");
    EXPECT_EQ(game::level_flag(Quarry::duck, 1), "Ducklevel1");
    EXPECT_EQ(game::key_of(game::CampaignFlag::DuckLevel1), "DuckLevel1");
    EXPECT_EQ(game::key_of(game::CampaignFlag::Bearlevel2), "Bearlevel2");
    EXPECT_EQ(game::key_of(game::CampaignFlag::Ducklevel1Night), "Ducklevel1Night");
    EXPECT_EQ(game::completed_key(Quarry::eagle), "EagleLevelCompleted");
    EXPECT_EQ(game::owned_rifle_key(7), "Gun7");
    EXPECT_EQ(game::campaign_purchase_key(25), "Level25");
    // Outside their ranges there is no key to write by mistake.
    EXPECT_EQ(game::level_flag(Quarry::wolf, 9), "");
    EXPECT_EQ(game::owned_rifle_key(1), "");
    EXPECT_EQ(game::campaign_purchase_key(1), "");

    engine::SettingsStore store;
    store.set(game::level_flag(Quarry::duck, 1), 1);
    // Reads the near namesake of the key just written; 0 is what a key that was never written
    // gives.
    EXPECT_EQ(store.get(game::key_of(game::CampaignFlag::DuckLevel1)), 0);
}

TEST(LevelScenes, EveryQuarryLevelIsPlayedInExactlyOneScene) {
    // A multiset keeps repeats, so a level listed in two scenes counts 2 instead of vanishing.
    std::multiset<std::string_view> flags;
    for (const game::LevelScene& s : game::level_scenes())
        for (const game::QuarryLevel& l : s.levels) flags.insert(game::level_flag(l.quarry, l.level));
    for (const game::QuarryKeys& q : game::quarry_keys)
        for (int level = 1; level <= game::levels_per_quarry; ++level)
            EXPECT_EQ(flags.count(game::level_flag(q.quarry, level)), 1u) << game::level_flag(q.quarry, level);
    // The loop above looks only for the expected flags; the total also catches extra entries, such
    // as the empty flag of a level out of range.
    EXPECT_EQ(flags.size(), 48u);
}

struct MarkCase {
    const char* scene;
    // Must not be empty, since the failure message prints the first flag.
    std::vector<std::string_view> flags_set;
    std::string_view counter;
    int before, after;
};

// A flagged level n that belongs to the scene raises the counter to n + 1 unless it is already
// higher: Staglevel1 in Level6 takes 0 to 2, while Staglevel2 in Level3 would give 3 and leaves 7
// alone.
TEST(CompletionMarks, RaiseTheCounterOfTheFlaggedLevelAndNeverLowerIt) {
    const std::vector<MarkCase> cases = {
        {"Level6", {"Staglevel1"}, "StagLevelCompleted", 0, 2},
        {"Level3", {"Staglevel2"}, "StagLevelCompleted", 7, 7},  // already further
        {"Level3", {"Ducklevel8"}, "DuckLevelCompleted", 3, 9},  // the last level opens "level 9"
        {"Level1", {"Wolflevel3", "Boarlevel7"}, "BoarLevelCompleted", 0, 8},
        {"Level1", {"Staglevel1"}, "StagLevelCompleted", 0, 0},  // a flag of another scene
        {"Level8", {"Staglevel1", "Ducklevel1Night"}, "StagLevelCompleted", 0, 0},
        {"Level9", {"Wolflevel3"}, "WolfLevelCompleted", 1, 1},
        {"TestRange", {"Wolflevel3"}, "WolfLevelCompleted", 0, 0},
    };
    for (const MarkCase& c : cases) {
        engine::SettingsStore store;
        for (std::string_view flag : c.flags_set) store.set(flag, 1);
        store.set(c.counter, c.before);
        game::mark_completed(store, c.scene);
        EXPECT_EQ(store.get(c.counter), c.after) << c.scene << " " << c.flags_set.front();
    }
}

// With the flags of all quarries set, a scene treated like the others would raise some counter.
// Comparing the whole store shows a write to any key, not just to the counters.
TEST(CompletionMarks, TheCampaignScenesRecordNothingAtAll) {
    for (const char* scene : {"Level8", "Level9"}) {
        engine::SettingsStore store;
        for (const game::QuarryKeys& q : game::quarry_keys)
            for (int level = 1; level <= game::levels_per_quarry; ++level) store.set(game::level_flag(q.quarry, level), 1);
        const auto before = store.sorted();
        game::mark_completed(store, scene);
        EXPECT_EQ(store.sorted(), before) << scene;
    }
}

}  // namespace
