// Opening web pages: only http and https addresses reach the launcher, and the desktop
// launcher hands the address to xdg-open as one argument without leaving a zombie.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"

namespace {

namespace fs = std::filesystem;

// Records what reaches the launcher; the headless launcher underneath only logs.
class RecordingPlatform : public engine::Platform {
public:
    std::vector<std::string> launched;

protected:
    void launch_browser(const std::string& url) override {
        launched.push_back(url);
        Platform::launch_browser(url);
    }
};

TEST(OpenUrl, OnlyWebAddressesWithAHostReachTheBrowser) {
    struct Case {
        std::string url;
        bool opens;
        std::string logged;  // how a refused address appears in its log line
    };
    const Case cases[] = {
        {"http://example.com", true, ""},
        {"https://example.com/hunt?deer=1#top", true, ""},
        {"HTTPS://EXAMPLE.COM", true, ""},
        {"hTtP://guide@example.com:8080/", true, ""},
        {"http://[::1]:8080/", true, ""},
        {"ftp://example.com", false, "ftp://example.com"},
        {"file:///etc/passwd", false, "file:///etc/passwd"},
        {"javascript:alert(1)", false, "javascript:alert(1)"},
        {"-oProxyCommand=x", false, "-oProxyCommand=x"},
        {"http:example.com", false, "http:example.com"},
        {"http://", false, "http://"},
        {"https://", false, "https://"},
        {"http:///etc/passwd", false, "http:///etc/passwd"},
        {"http://:80/", false, "http://:80/"},
        {"https://guide@/", false, "https://guide@/"},
        {"http://[]/", false, "http://[]/"},
        {"https://example.com/a b", false, "https://example.com/a\\x20b"},
        {"http://x\nrm", false, "http://x\\x0Arm"},
        {" http://example.com", false, "\\x20http://example.com"},
        {"", false, "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::Log log;
        RecordingPlatform platform;
        platform.attach_log(log);
        platform.open_url(c.url);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        if (c.opens) {
            EXPECT_EQ(platform.launched, std::vector<std::string>{c.url});
            EXPECT_EQ(platform.last_url(), c.url);
            EXPECT_NE(line.find("would open URL " + c.url), std::string::npos) << line;
        } else {
            EXPECT_TRUE(platform.launched.empty());
            EXPECT_EQ(platform.last_url(), "");
            EXPECT_NE(line.find(c.logged), std::string::npos) << line;
            EXPECT_NE(line.find("refused"), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

TEST(OpenUrl, ARefusedAddressLeavesTheLastOpenedOne) {
    engine::Log log;
    engine::Platform platform;
    platform.attach_log(log);
    platform.open_url("https://example.com/shop");
    platform.open_url("file:///etc/passwd");
    EXPECT_EQ(platform.last_url(), "https://example.com/shop");
}

// A PATH holding only a folder of our own, so the desktop launcher can never reach a real
// browser: the folder may hold a stand-in xdg-open that writes down what it was given.
class LauncherFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "wildscope-launcher-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
        const char* path = std::getenv("PATH");
        saved_path_ = path ? std::optional<std::string>(path) : std::nullopt;
        ::setenv("PATH", folder.c_str(), 1);
    }
    void TearDown() override {
        if (saved_path_) ::setenv("PATH", saved_path_->c_str(), 1);
        else ::unsetenv("PATH");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A stand-in that writes its argument count and first argument to `opened`.
    void install_stand_in() const {
        const fs::path script = folder / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << (folder / "opened.part").string()
                              << "'\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // What the stand-in wrote, once it has (it runs on its own, after open_url returns).
    std::string opened() const {
        const fs::path part = folder / "opened.part";
        for (int tries = 0; tries < 500; ++tries) {
            std::ifstream in(part, std::ios::binary);
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (!text.empty()) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }
    // True when this process has no child left, not even a zombie.
    static bool no_children() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

    fs::path folder;

private:
    std::optional<std::string> saved_path_;
};

TEST_F(LauncherFolder, TheAddressIsOneArgumentNeverReadByAShell) {
    install_stand_in();
    const std::string url = "https://example.com/?q=$(touch%20pwned);echo'x'|cat&`id`";
    engine::Log log;
    engine::DesktopPlatform platform;
    platform.attach_log(log);
    platform.open_url(url);
    EXPECT_TRUE(no_children());
    EXPECT_EQ(opened(), "1|" + url);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(LauncherFolder, AMissingLauncherIsLoggedNotFatal) {
    engine::Log log;
    engine::DesktopPlatform platform;
    platform.attach_log(log);
    platform.open_url("https://example.com");
    EXPECT_EQ(platform.last_url(), "https://example.com");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not open https://example.com"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("xdg-open"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(no_children());
}

}  // namespace
