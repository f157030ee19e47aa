// The capture key: the file it writes and where, its numbering, a single key
// through reloads, presses in a burst, and the failures it reports and outlives.
// Skipped where no offscreen OpenGL context can be made.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/prefabs/atmosphere.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/png.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/world/camera.hpp"
#include "game/atmosphere/screen_shot.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

namespace fs = std::filesystem;

std::set<std::string> files_in(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

int log_lines_with(const engine::Log& log, std::string_view text) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// A menu scene with a camera and the capture key, in a data folder of the test's own.
class ScreenShotTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        world.runtime.screen_size = {96, 64};
        if (const std::string error = engine::install_offscreen_renderer(world.runtime); !error.empty())
            GTEST_SKIP() << "no offscreen OpenGL context: " << error;
        data = fs::path(testing::TempDir()) / ("screen_shot_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        fs::create_directories(data);
        world.runtime.platform().set_data_folder(data);
        world.runtime.registry.add("Menu", [](engine::Scene& s) {
            s.create("Camera").add_component<engine::Camera>();
            content::add_screenshot_key(s);
        });
    }
    void load_menu() {
        world.runtime.load_scene_now("Menu");
        world.step();
    }
    // Presses K, lets the capture finish, then waits out the spacing between captures.
    void capture(engine::Key key = engine::Key::K) {
        world.key(key);
        world.step(3);
        world.run_for(static_cast<float>(game::ScreenShot::min_capture_spacing));
    }
    std::vector<game::ScreenShot*> keys() { return world.scene().find_components<game::ScreenShot>(true); }
    fs::path shots() const { return data / "screenshots"; }

    fs::path data;
};

TEST_F(ScreenShotTest, KAndF12WriteTheScreenAtItsSizeWithNumbersInTurn) {
    load_menu();
    capture(engine::Key::K);
    capture(engine::Key::F12);
    EXPECT_EQ(files_in(shots()), (std::set<std::string>{"testscreen-0.png", "testscreen-1.png"}));
    engine::RgbImage picture;
    ASSERT_EQ(engine::read_png(shots() / "testscreen-1.png", picture), "");
    EXPECT_EQ(picture.width, 96);
    EXPECT_EQ(picture.height, 64);
    EXPECT_EQ(keys().front()->count, 2);
}

TEST_F(ScreenShotTest, NumberingGoesOnAfterTheHighestCaptureInTheFolder) {
    const struct {
        const char* what;
        std::vector<std::string> there;
        std::string next;
    } cases[] = {
        // One run of the key, so each case also starts after the number the one before wrote.
        {"an empty folder", {}, "testscreen-0.png"},
        {"names that are no capture's",
         {"testscreen-x.png", "testscreen-.png", "testscreen-7.png.bak", "other-40.png", "testscreen--2.png"},
         "testscreen-1.png"},
        {"older captures", {"testscreen-0.png", "testscreen-11.png", "testscreen-3.png"}, "testscreen-12.png"},
    };
    load_menu();
    for (const auto& c : cases) {
        fs::remove_all(shots());
        fs::create_directories(shots());
        for (const std::string& name : c.there) std::ofstream(shots() / name) << "old";
        capture();
        EXPECT_TRUE(fs::exists(shots() / c.next)) << c.what;
        EXPECT_EQ(files_in(shots()).size(), c.there.size() + 1) << c.what << ": nothing overwritten";
    }
}

TEST_F(ScreenShotTest, ReloadingTheMenuKeepsOneKeySoOnePressWritesOneFile) {
    load_menu();
    capture();
    load_menu();
    load_menu();
    ASSERT_EQ(keys().size(), 1u);
    EXPECT_TRUE(keys().front()->object().survive_loads);
    capture();
    EXPECT_EQ(files_in(shots()), (std::set<std::string>{"testscreen-0.png", "testscreen-1.png"}));
}

TEST_F(ScreenShotTest, ABurstOfPressesMakesFewCapturesAndOneLogLine) {
    load_menu();
    for (int frame = 0; frame < 60; ++frame) {
        world.key(engine::Key::K);
        world.step();
    }
    world.step(3);
    const std::size_t written = files_in(shots()).size();
    EXPECT_GE(written, 1u);
    EXPECT_LE(written, static_cast<std::size_t>(1 / game::ScreenShot::min_capture_spacing));
    EXPECT_EQ(log_lines_with(world.runtime.log, "presses in quick succession are ignored"), 1);
}

TEST_F(ScreenShotTest, AFailedWriteIsLoggedOnceAndTheGameRunsOn) {
    const struct {
        const char* what;
        std::function<void(const fs::path& data)> spoil;
        std::string said;
    } cases[] = {
        {"the folder's name taken by a file", [](const fs::path& d) { std::ofstream(d / "screenshots") << "x"; },
         "is not a folder"},
        {"no data folder", [this](const fs::path&) { world.runtime.platform().set_data_folder({}); },
         "the game keeps no data folder"},
    };
    load_menu();
    for (const auto& c : cases) {
        c.spoil(data);
        capture();
        capture();
        EXPECT_EQ(log_lines_with(world.runtime.log, c.said), 1) << c.what;
        world.step(10);
        EXPECT_EQ(keys().size(), 1u) << c.what;
    }
}

TEST_F(ScreenShotTest, ACaptureInFlightIsDroppedWithItsObject) {
    load_menu();
    world.key(engine::Key::K);
    world.step();  // the screen is read at the end of this frame; the file waits for the next
    world.scene().destroy(keys().front()->object());
    world.step(3);
    EXPECT_FALSE(fs::exists(shots() / "testscreen-0.png"));
    EXPECT_TRUE(world.runtime.log.contains("ScreenShot: 1 capture(s) in flight dropped"));
}

TEST(ScreenShotDeathTest, WithoutOpenGlThePressesAreLoggedOnceAndTheGameRunsOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no context made before
    EXPECT_EXIT(
        {
            // Mesa finds no driver here: there is no OpenGL to be had.
            setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
            setenv("MESA_LOADER_DRIVER_OVERRIDE", "nonexistent", 1);
            test_support::World world;
            world.runtime.platform().set_data_folder(testing::TempDir());
            world.build([](engine::Scene& s) { content::add_screenshot_key(s); });
            for (int press = 0; press < 3; ++press) {
                world.key(engine::Key::K);
                world.step(20);
            }
            int lines = 0;
            for (const std::string& line : world.runtime.log.lines())
                lines += line.find("ScreenShot: no capture: no renderer") != std::string::npos ? 1 : 0;
            std::fprintf(stderr, "%d line(s)\n", lines);
            // Straight out: the driver loader's own leaks on its failed start are not ours to report.
            std::_Exit(lines == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "1 line");
}

}  // namespace
