// ads.conf: what a good file sets, and what every kind of bad one gives: one
// log line, and the default or the nearest allowed value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/platform/ad_config.hpp"

namespace {

using engine::AdConfig;

TEST(AdConfig, AGoodFileSetsEveryKey) {
    engine::Log log;
    // Covers a comment line, spaces around the equals sign and a latency range: 20-30 must split
    // into a minimum of 20 and a maximum of 30.
    const AdConfig c = engine::parse_ad_config(
        "# the house network\nenabled=1\nbanner_id = b-1\ninterstitial_id=i-1\nreward_id=r-1\n"
        "latency_ms=20-30\nfill_percent=40\nuse_banner=0\nuse_interstitial=0\nuse_reward=1\n",
        "ads.conf", log);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(c.banner_id, "b-1");
    EXPECT_EQ(c.interstitial_id, "i-1");
    EXPECT_EQ(c.reward_id, "r-1");
    EXPECT_EQ(c.latency_min_ms, 20);
    EXPECT_EQ(c.latency_max_ms, 30);
    EXPECT_EQ(c.fill_percent, 40);
    EXPECT_FALSE(c.use_banner);
    EXPECT_FALSE(c.use_interstitial);
    EXPECT_TRUE(c.use_reward);
}

TEST(AdConfig, EachBadLineGivesOneLogLineAndAUsableValue) {
    struct Case {
        std::string line;
        std::string logged;  // part of the one line
        int latency_min, latency_max, fill;
        std::string banner_id;
    };
    // Expected values come from a default AdConfig, so the table keeps fitting if the defaults
    // change.
    const AdConfig d;
    // Numbers out of range go to the nearest bound: fill 200 becomes 100, and latency 1e9 becomes
    // 10000 for both ends. A leading minus is a sign, not a range, so -1 gives 0. Anything else
    // unusable keeps the default; the overlong id is not cut to fit.
    const std::vector<Case> cases = {
        {"latency_ms=-1", "outside 0..10000", 0, 0, d.fill_percent, d.banner_id},
        {"latency_ms=1e9", "outside 0..10000", 10000, 10000, d.fill_percent, d.banner_id},
        {"latency_ms=soon", "not a number", d.latency_min_ms, d.latency_max_ms, d.fill_percent, d.banner_id},
        {"fill_percent=200", "outside 0..100", d.latency_min_ms, d.latency_max_ms, 100, d.banner_id},
        {"fill_percent=-3", "outside 0..100", d.latency_min_ms, d.latency_max_ms, 0, d.banner_id},
        {"banner_id=" + std::string(10 * 1024, 'x'), "1 to 256 characters", d.latency_min_ms, d.latency_max_ms,
         d.fill_percent, d.banner_id},
        {"enabled=yes", "not 1 or 0", d.latency_min_ms, d.latency_max_ms, d.fill_percent, d.banner_id},
        {"colour=green", "unknown key", d.latency_min_ms, d.latency_max_ms, d.fill_percent, d.banner_id},
        {"just some words", "not a key=value line", d.latency_min_ms, d.latency_max_ms, d.fill_percent, d.banner_id},
    };
    for (const Case& c : cases) {
        engine::Log log;
        const AdConfig got = engine::parse_ad_config(c.line, "ads.conf", log);
        // The banner case is over ten thousand characters long, so failure messages show only its
        // start.
        const std::string shown = c.line.substr(0, 30);
        // Stops here on a wrong count, because the checks below index the first line.
        ASSERT_EQ(log.lines().size(), 1u) << shown;
        EXPECT_TRUE(log.contains(c.logged)) << shown << " logged: " << log.lines()[0];
        EXPECT_LT(log.lines()[0].size(), 200u) << shown << ": the line quotes too much";
        EXPECT_EQ(got.latency_min_ms, c.latency_min) << shown;
        EXPECT_EQ(got.latency_max_ms, c.latency_max) << shown;
        EXPECT_EQ(got.fill_percent, c.fill) << shown;
        EXPECT_EQ(got.banner_id, c.banner_id) << shown;
    }
}

class AdConfigFile : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is read. Binary mode keeps them unchanged.
    void write(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    // The process id keeps test processes running at once out of each other's folders. This must
    // stay declared before file, which is built from it.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("wildscope-ads-" + std::to_string(::getpid()));
    std::filesystem::path file = folder / "ads.conf";
    engine::Log log;
};

TEST_F(AdConfigFile, MissingBinaryOrGarbageFilesGiveAFewLinesAndTheDefaults) {
    const AdConfig defaults;
    // SetUp makes only the folder, so this first read meets a missing file.
    EXPECT_EQ(engine::read_ad_config(file, log).fill_percent, defaults.fill_percent);
    EXPECT_EQ(log.lines().size(), 1u);

    std::string binary(4096, '\0');
    // Steps of 7 wrap round at 256 and pass through all byte values, zero included, 16 times over
    // the 4096 bytes.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
    write(binary);
    log.clear();
    EXPECT_EQ(engine::read_ad_config(file, log).banner_id, defaults.banner_id);
    // The file is turned down as a whole with one line, not once for each broken piece.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("not a text file"));

    std::string garbage;
    for (int i = 0; i < 2000; ++i) garbage += "%%%% ==== ?? line " + std::to_string(i) + "\n";
    write(garbage);
    log.clear();
    EXPECT_EQ(engine::read_ad_config(file, log).latency_max_ms, defaults.latency_max_ms);
    // The 2000 bad lines may not give 2000 log lines; the log is cleared before each stage so the
    // limit covers this file alone.
    EXPECT_LE(log.lines().size(), 9u) << "a garbage file is told in a few lines";
}

}  // namespace
