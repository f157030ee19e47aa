// The settings store: values survive restarts, saves replace the file atomically with
// a backup, failed saves keep the old file, and damaged files are recovered from.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/core/log.hpp"
#include "engine/platform/settings_store.hpp"

namespace {

namespace fs = std::filesystem;
using Pairs = std::vector<std::pair<std::string, int>>;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder per test, removed afterwards.
class SettingsFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "wildscope-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path file() const { return folder / "settings.txt"; }
    fs::path backup() const { return folder / "settings.txt.bak"; }

    // The names in `where`, sorted.
    static std::vector<std::string> names(const fs::path& where) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(where)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    static bool has_temp_files(const fs::path& where) {
        const auto all = names(where);
        return std::any_of(all.begin(), all.end(), [](const std::string& n) { return n.find(".tmp-") != std::string::npos; });
    }

    // What a store opened on `path` holds, checking that it opens cleanly.
    static Pairs reopen(const fs::path& path) {
        engine::Log log;
        engine::SettingsStore store;
        EXPECT_TRUE(store.open(path, log)) << path;
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        return store.sorted();
    }

    fs::path folder;
};

TEST_F(SettingsFolder, ValuesUnderAwkwardKeysSurviveARestart) {
    const Pairs values = {
        {"level_1_done", 1},
        {"a=b", INT_MIN},
        {"=", INT_MAX},
        {"line\nbreak", -1},
        {"\\n", 2},  // a backslash and an n, not a line break
        {" spaces around ", 3},
        {"back\\slash\\", 4},
        {"\"quoted\" 'too'", 0},
        {"hirsch_\xc3\xbc" "ber_\xe9\xb9\xbf", 5},
        {"not utf-8 \xff\xfe", 6},
        {"tab\there\x01\x7f\r", 7},
        {"checksum 0000000000000000", 8},
        {"# wildscope settings v1", 9},
    };
    {
        engine::Log log;
        engine::SettingsStore store;
        ASSERT_TRUE(store.open(file(), log));
        for (const auto& [key, value] : values) store.set(key, ~value);
        for (const auto& [key, value] : values) store.set(key, value);  // the later value wins
        EXPECT_TRUE(store.saved());
        EXPECT_TRUE(log.lines().empty());
    }
    Pairs expected = values;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reopen(file()), expected);

    engine::Log log;
    engine::SettingsStore store;
    store.open(file(), log);
    for (const auto& [key, value] : values) EXPECT_EQ(store.get(key), value) << key;
    EXPECT_EQ(store.get("never set"), 0);
    EXPECT_EQ(store.get("line"), 0);
}

TEST_F(SettingsFolder, TheFileIsOneKeyPerLineSortedWithAChecksumLast) {
    engine::Log log;
    engine::SettingsStore store;
    store.open(file(), log);
    store.set("zebra", 1);
    store.set("hunter=1\n", -3);
    store.set("deer", 2);

    std::istringstream text(read_bytes(file()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "# wildscope settings v1");
    EXPECT_EQ(lines[1], "deer=2");
    EXPECT_EQ(lines[2], "hunter\\=1\\n=-3");
    EXPECT_EQ(lines[3], "zebra=1");
    EXPECT_TRUE(lines[4].starts_with("checksum ")) << lines[4];
}

TEST_F(SettingsFolder, AMissingFileIsAFreshInstallAndTheFolderAppearsOnTheFirstSave) {
    const fs::path deep = folder / "not" / "yet" / "settings.txt";
    engine::Log log;
    engine::SettingsStore store;
    EXPECT_TRUE(store.open(deep, log));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(store.sorted().empty());
    EXPECT_FALSE(fs::exists(folder / "not"));  // opening writes nothing

    store.set("rifle", 2);
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(reopen(deep), (Pairs{{"rifle", 2}}));
}

TEST_F(SettingsFolder, AnEmptyKeyIsRefusedWithOneLogLine) {
    engine::Log log;
    engine::SettingsStore store;
    store.open(file(), log);
    store.set("", 5);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(store.sorted().empty());
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFolder, EachSaveLeavesTheFileAndThePreviousVersionAsBackupAndNothingElse) {
    engine::Log log;
    engine::SettingsStore store;
    store.open(file(), log);
    store.set("a", 1);
    EXPECT_EQ(names(folder), (std::vector<std::string>{"settings.txt"}));
    store.set("a", 2);
    store.set("b", 3);
    EXPECT_EQ(names(folder), (std::vector<std::string>{"settings.txt", "settings.txt.bak"}));
    EXPECT_EQ(reopen(file()), (Pairs{{"a", 2}, {"b", 3}}));
    EXPECT_EQ(reopen(backup()), (Pairs{{"a", 2}}));

    // Storing what is already stored (as code that sets a value every frame does) must not
    // push the previous version out of the backup.
    store.set("b", 3);
    EXPECT_EQ(reopen(backup()), (Pairs{{"a", 2}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsFolder, ValuesSetTogetherReachTheFileInOneSave) {
    engine::Log log;
    engine::SettingsStore store;
    store.open(file(), log);
    store.set("Earnings", 1500);
    store.set_together({{"Earnings", 500}, {"Level2", 1}});
    // One save: the backup is the file from before the pair, holding neither of its values.
    EXPECT_EQ(reopen(file()), (Pairs{{"Earnings", 500}, {"Level2", 1}}));
    EXPECT_EQ(reopen(backup()), (Pairs{{"Earnings", 1500}}));

    // A pair with an empty key is refused whole.
    store.set_together({{"Earnings", 0}, {"", 1}});
    EXPECT_EQ(store.get("Earnings"), 500);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Ways a save can fail, each with its repair; `data` is the folder holding the file.
struct Breakage {
    const char* name;
    std::function<void(const fs::path& data)> break_it, repair;
};

// Makes every write past `bytes` into a file fail with EFBIG (instead of raising SIGXFSZ),
// or, given nothing, undoes that.
void limit_file_size(std::optional<rlim_t> bytes) {
    static rlimit before{};
    if (bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = *bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    } else {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_DFL);
    }
}

const Breakage breakages[] = {
    {"the backup's place is taken by a folder",
     [](const fs::path& data) {
         fs::remove(data / "settings.txt.bak");
         fs::create_directories(data / "settings.txt.bak" / "inside");
     },
     [](const fs::path& data) { fs::remove_all(data / "settings.txt.bak"); }},
    {"the folder is replaced by a regular file",
     [](const fs::path& data) {
         fs::rename(data, data.string() + "-away");
         write_bytes(data, "not a folder");
     },
     [](const fs::path& data) {
         fs::remove(data);
         fs::rename(data.string() + "-away", data);
     }},
    // A write that stops part-way, as on a full disk (permissions would not stop root).
    {"writes stop at 16 bytes",
     [](const fs::path&) { limit_file_size(16); }, [](const fs::path&) { limit_file_size(std::nullopt); }},
};

TEST_F(SettingsFolder, AFailedSaveKeepsTheOldFileAndTheNextSetTriesAgain) {
    for (const Breakage& breakage : breakages) {
        SCOPED_TRACE(breakage.name);
        const fs::path data = folder / breakage.name;
        const fs::path path = data / "settings.txt";
        engine::Log log;
        engine::SettingsStore store;
        store.open(path, log);
        store.set("kept", 1);
        store.set("kept", 2);
        ASSERT_TRUE(store.saved());
        const std::string before = read_bytes(path);

        // Every set fails while the breakage lasts, and the player is told once, on stderr
        // even without --verbose.
        breakage.break_it(data);
        testing::internal::CaptureStderr();
        for (const int value : {3, 5, 3}) store.set("kept", value);
        const std::string warned = testing::internal::GetCapturedStderr();
        const bool saved = store.saved();
        const std::string problem = store.save_problem();
        breakage.repair(data);

        EXPECT_FALSE(saved);
        EXPECT_FALSE(problem.empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(path.string()), std::string::npos) << log.lines()[0];
        // (A prefix: the file-size breakage also cuts the file the test captures stderr in.)
        EXPECT_FALSE(warned.empty());
        EXPECT_TRUE((log.lines()[0] + "\n").starts_with(warned)) << warned;
        EXPECT_EQ(read_bytes(path), before);
        EXPECT_FALSE(has_temp_files(data));
        EXPECT_EQ(store.get("kept"), 3);  // memory keeps the value that could not be saved

        // One more line when saving works again.
        store.set("later", 4);
        store.set("later", 5);
        EXPECT_TRUE(store.saved());
        EXPECT_EQ(store.save_problem(), "");
        EXPECT_EQ(reopen(path), (Pairs{{"kept", 3}, {"later", 5}}));
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[1].find("saved again"), std::string::npos) << log.lines()[1];
    }
}

// The reason a player is shown names what is wrong, not the step that failed.
TEST_F(SettingsFolder, TheReasonForAFailedSaveIsShortAndPlain) {
    const fs::path taken = folder / "taken";
    write_bytes(taken, "a file where the data folder should be");
    engine::Log log;
    engine::SettingsStore store;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.open(taken / "settings.txt", log));
    store.set("cash", 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.save_problem(), taken.string() + " is not a folder");

    engine::SettingsStore full;
    full.open(file(), log);
    limit_file_size(16);
    testing::internal::CaptureStderr();
    full.set("cash", 1);
    testing::internal::GetCapturedStderr();
    limit_file_size(std::nullopt);
    EXPECT_EQ(full.save_problem(), "File too large");
}

TEST_F(SettingsFolder, AnUnchangedValueStillRetriesAFailedSave) {
    engine::Log log;
    engine::SettingsStore store;
    store.open(folder / "blocked" / "settings.txt", log);
    write_bytes(folder / "blocked", "a file where the folder should be");
    store.set("score", 7);
    EXPECT_FALSE(store.saved());
    fs::remove(folder / "blocked");
    store.set("score", 7);
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(reopen(folder / "blocked" / "settings.txt"), (Pairs{{"score", 7}}));
}

// How a file gets damaged, and the keys that can still be read from it. The good file
// holds a=1 b=2 c=4; its backup holds a=1 b=2 c=3.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> damage;
    Pairs readable;
};

std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 1024; ++i) bytes += static_cast<char>((i * 131 + 7) & 0xff);
    return bytes;
}

const Damage damages[] = {
    {"a changed digit",
     [](const std::string& good) { return good.substr(0, good.find("c=4")) + "c=5" + good.substr(good.find("c=4") + 3); },
     {{"a", 1}, {"b", 2}, {"c", 5}}},
    {"cut in the middle of a line", [](const std::string& good) { return good.substr(0, good.find("b=") + 1); },
     {{"a", 1}}},
    {"a line ending before its value",
     [](const std::string& good) { return good.substr(0, good.find("c=4") + 2) + "\n"; },
     {{"a", 1}, {"b", 2}}},
    {"no checksum line", [](const std::string& good) { return good.substr(0, good.find("checksum")); },
     {{"a", 1}, {"b", 2}, {"c", 4}}},
    {"zero bytes after the end", [](const std::string& good) { return good + std::string(4096, '\0'); },
     {{"a", 1}, {"b", 2}, {"c", 4}}},
    {"binary garbage", [](const std::string&) { return garbage(); }, {}},
    {"an empty file", [](const std::string&) { return std::string(); }, {}},
};

enum class BackupState { good, missing, damaged };

TEST_F(SettingsFolder, ADamagedFileIsKeptAsideAndTheStoreRecovers) {
    for (const Damage& damage : damages) {
        for (const BackupState state : {BackupState::good, BackupState::missing, BackupState::damaged}) {
            SCOPED_TRACE(std::string(damage.name) + ", backup " +
                         (state == BackupState::good ? "good" : state == BackupState::missing ? "missing" : "damaged"));
            fs::remove_all(folder);
            fs::create_directory(folder);
            {
                engine::Log log;
                engine::SettingsStore store;
                store.open(file(), log);
                store.set("a", 1);
                store.set("b", 2);
                store.set("c", 3);
                store.set("c", 4);
            }
            const std::string damaged = damage.damage(read_bytes(file()));
            write_bytes(file(), damaged);
            if (state == BackupState::missing) fs::remove(backup());
            if (state == BackupState::damaged) write_bytes(backup(), garbage());
            const std::string backup_before = read_bytes(backup());

            engine::Log log;
            engine::SettingsStore store;
            EXPECT_FALSE(store.open(file(), log));
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(file().string()), std::string::npos) << log.lines()[0];
            const Pairs expected = state == BackupState::good ? Pairs{{"a", 1}, {"b", 2}, {"c", 3}} : damage.readable;
            EXPECT_EQ(store.sorted(), expected);
            // What the player is told over the first screens.
            EXPECT_EQ(store.recovery(), state == BackupState::good ? "restored from the backup" : "kept what could still be read");

            const auto all = names(folder);
            const auto aside = std::find_if(all.begin(), all.end(), [](const std::string& n) {
                return n.starts_with("settings.txt.damaged-");
            });
            ASSERT_NE(aside, all.end());
            EXPECT_NE(log.lines()[0].find(*aside), std::string::npos) << log.lines()[0];
            EXPECT_EQ(read_bytes(folder / *aside), damaged);
            EXPECT_FALSE(has_temp_files(folder));

            // The store wrote a good file again and left the backup alone.
            EXPECT_EQ(reopen(file()), expected);
            EXPECT_EQ(read_bytes(backup()), backup_before);
            EXPECT_EQ(fs::exists(backup()), state != BackupState::missing);
        }
    }
}

// A file that cannot be saved over (a full disk) stays damaged from one start to the next:
// it is kept aside once, not under one more name at every start.
TEST_F(SettingsFolder, ADamagedFileThatCannotBeReplacedIsKeptAsideOnce) {
    write_bytes(file(), "damaged, and the disk is full");
    limit_file_size(16);
    for (int start = 0; start < 3; ++start) {
        engine::Log log;
        engine::SettingsStore store;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.open(file(), log));
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.saved());
    }
    limit_file_size(std::nullopt);
    const auto all = names(folder);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& n) { return n.starts_with("settings.txt.damaged-"); }), 1)
        << testing::PrintToString(all);
}

// Whatever sits in the file's place, opening returns at once: only a regular file is read.
TEST_F(SettingsFolder, AFifoInTheFilesPlaceIsRefusedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    engine::Log log;
    engine::SettingsStore store;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.open(file(), log));
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("not a regular file"), std::string::npos) << log.lines()[0];
    store.set("still", 1);
    EXPECT_EQ(reopen(file()), (Pairs{{"still", 1}}));
}

// A kill between a save's write and its rename leaves its temporary file; the next start
// removes those that are clearly stale, and only those.
TEST_F(SettingsFolder, StaleTemporaryFilesOfKilledSavesAreRemovedAtOpen) {
    const auto make = [this](const std::string& name, std::chrono::minutes age) {
        write_bytes(folder / name, "half a save");
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - age);
    };
    using std::chrono::minutes;
    make("settings.txt.tmp-a1B2c3", minutes(5));
    make("settings.txt.bak.tmp-Zz9Yy8", minutes(60 * 24));
    make("settings.txt.tmp-fresh1", minutes(0));    // another copy of the game saving right now
    make("settings.txt.tmp-toolong1", minutes(5));  // not a name a save makes
    make("other.txt.tmp-a1B2c3", minutes(5));
    make("settings.txt.damaged-5", minutes(5));
    engine::Log log;
    engine::SettingsStore store;
    EXPECT_TRUE(store.open(file(), log));
    EXPECT_EQ(names(folder), (std::vector<std::string>{"other.txt.tmp-a1B2c3", "settings.txt.damaged-5",
                                                       "settings.txt.tmp-fresh1", "settings.txt.tmp-toolong1"}));
}

TEST_F(SettingsFolder, AFileRenamedAwayAsDamagedIsRecoveredFromTheBackupAtTheNextStart) {
    // A start that found the file damaged renamed it aside and then could not write a good one
    // (a full disk): the next start finds no file at all, and must not take that for a fresh
    // install while the backup holds the progress. Without the damaged file beside it, a missing
    // file is a fresh install whatever backup lies there.
    for (const bool kept_aside : {true, false}) {
        SCOPED_TRACE(kept_aside ? "damaged file kept aside" : "nothing kept aside");
        fs::remove_all(folder);
        fs::create_directory(folder);
        {
            engine::Log log;
            engine::SettingsStore store;
            store.open(file(), log);
            store.set("Earnings", 900);
        }
        fs::rename(file(), backup());
        if (kept_aside) write_bytes(folder / "settings.txt.damaged-1700000000", "garbage");

        engine::Log log;
        engine::SettingsStore store;
        EXPECT_EQ(store.open(file(), log), !kept_aside);
        EXPECT_EQ(store.get("Earnings"), kept_aside ? 900 : 0);
        EXPECT_EQ(store.recovery(), kept_aside ? "restored from the backup" : "");
        EXPECT_EQ(log.lines().size(), kept_aside ? 1u : 0u);
        EXPECT_EQ(fs::exists(file()), kept_aside) << "a good file written again";
    }
}

TEST_F(SettingsFolder, EveryDamagedFileIsKeptUnderItsOwnName) {
    for (int i = 0; i < 3; ++i) {
        write_bytes(file(), "damage number " + std::to_string(i));
        engine::Log log;
        engine::SettingsStore store;
        EXPECT_FALSE(store.open(file(), log));
    }
    std::vector<std::string> kept;
    for (const auto& name : names(folder))
        if (name.starts_with("settings.txt.damaged-")) kept.push_back(read_bytes(folder / name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"damage number 0", "damage number 1", "damage number 2"}));
}

TEST_F(SettingsFolder, AFolderWhereTheFileShouldBeIsReportedNotFatal) {
    fs::create_directories(file() / "inside");
    engine::Log log;
    engine::SettingsStore store;
    EXPECT_FALSE(store.open(file(), log));
    EXPECT_EQ(log.lines().size(), 1u);
    store.set("still", 1);
    EXPECT_EQ(store.get("still"), 1);
    EXPECT_EQ(reopen(file()), (Pairs{{"still", 1}}));
}

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) assign(it->first, it->second);
    }
    void set(const std::string& name, std::optional<std::string> value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        assign(name, value);
    }

private:
    static void assign(const std::string& name, const std::optional<std::string>& value) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataFolder, OverrideThenXdgDataHomeThenHome) {
    struct Case {
        const char* override_folder;
        std::optional<std::string> xdg, home;
        const char* expected;
    };
    const Case cases[] = {
        {"/games/saves", "/xdg", "/home/ann", "/games/saves"},
        {"", "/xdg", "/home/ann", "/xdg/wildscope"},
        {"", "relative/xdg", "/home/ann", "/home/ann/.local/share/wildscope"},  // not absolute: ignored
        {"", "", "/home/ann", "/home/ann/.local/share/wildscope"},
        {"", std::nullopt, "/home/ann", "/home/ann/.local/share/wildscope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnvironment environment;
        environment.set("XDG_DATA_HOME", c.xdg);
        environment.set("HOME", c.home);
        EXPECT_EQ(engine::data_folder(c.override_folder), fs::path(c.expected));
    }
}

TEST(DataFolder, WithoutHomeTheUserDatabaseGivesTheHomeFolder) {
    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", std::nullopt);
    environment.set("HOME", std::nullopt);
    const fs::path found = engine::data_folder();
    EXPECT_TRUE(found.string().ends_with("/.local/share/wildscope")) << found;
}

}  // namespace
