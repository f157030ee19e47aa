// The play log of a long session: it stays bounded and its mark stays right.
#include <gtest/gtest.h>

#include "engine/audio/play_log.hpp"

namespace {

using engine::PlayLog;

TEST(PlayLog, ALongSessionKeepsTheLatestPlaysAndAMarkThatFellOffStillWorks) {
    PlayLog log;
    for (int i = 0; i < 5; ++i) log.add({"shot", "Gun3"});
    log.mark();
    for (std::size_t i = 0; i < PlayLog::capacity; ++i) log.add({"step", "Player"});
    log.add({"reload", "Gun3"});
    EXPECT_LE(log.plays().size(), PlayLog::capacity);
    EXPECT_EQ(log.plays().back().clip, "reload");
    // The marked plays are gone: everything kept came after the mark.
    EXPECT_EQ(log.since_mark().size(), log.plays().size());
    EXPECT_FALSE(log.played_since_mark("shot"));
    EXPECT_TRUE(log.played_since_mark("reload"));
    log.mark();
    EXPECT_TRUE(log.since_mark().empty());
    log.add({"shot", "Gun3"});
    ASSERT_EQ(log.since_mark().size(), 1u);
    EXPECT_EQ(log.since_mark()[0].clip, "shot");
}

}  // namespace
