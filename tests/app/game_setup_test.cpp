// Setting the game up: where the settings live and what a scripted run leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_setup.hpp"

namespace {

TEST(GameSetup, AScriptWithoutADataFolderKeepsItsSettingsInATemporaryOneRemovedAtExit) {
    // Declared outside the block so that the path outlives the game, whose end is what removes the
    // folder.
    std::filesystem::path folder;
    {
        std::string error;
        app::GameSettings settings;
        settings.scripted = true;
        settings.screen_size = {640, 480};
        settings.seed = 9;
        auto game = app::Game::create(settings, error);
        ASSERT_TRUE(game) << error;
        folder = game->data_folder();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        // No save or shutdown comes between this write and the check on the next line, so set
        // itself must bring the file to disk.
        game->runtime().store().set("cash", 5);
        EXPECT_TRUE(std::filesystem::exists(folder / "settings.txt"));
        EXPECT_EQ(game->runtime().screen_size, glm::vec2(640, 480));
        // A second generator with the same seed must give the same first number. This holds only
        // while nothing in setting up the game draws from runtime.random, since one earlier draw
        // would shift the sequence.
        engine::Random expected(9);
        EXPECT_EQ(game->runtime().random.value(), expected.value());
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(GameSetup, AGivenDataFolderKeepsTheSettingsAcrossRuns) {
    const app::TempFolder parent;
    const std::filesystem::path folder = parent.path() / "data";  // made by the store's first write
    app::GameSettings settings;
    settings.scripted = true;
    settings.data_dir = folder;
    // The game is destroyed at the end of each pass, so the second one can know the cash only from
    // the folder. In run 0 the missing key reads as 0; in run 1 it reads the 150 stored before.
    for (int run = 0; run < 2; ++run) {
        std::string error;
        auto game = app::Game::create(settings, error);
        ASSERT_TRUE(game) << error;
        EXPECT_EQ(game->data_folder(), folder);
        EXPECT_EQ(game->runtime().store().get("cash"), run == 0 ? 0 : 150);
        game->runtime().store().set("cash", 150);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.txt"));
}

TEST(GameSetup, ScreenshotsGoToTheDataFolderAndASecondRunNumbersOnAfterTheFirst) {
    const app::TempFolder parent;
    app::GameSettings settings;
    settings.scripted = true;
    settings.screen_size = {64, 48};
    settings.data_dir = parent.path() / "data";
    // Both runs share one data folder but have a runtime each, so the numbering must go by what
    // the folder already holds: run 0 expects testscreen-0.png and run 1 expects testscreen-1.png.
    for (int run = 0; run < 2; ++run) {
        std::string error;
        auto game = app::Game::create(settings, error);
        ASSERT_TRUE(game) << error;
        engine::Runtime& runtime = game->runtime();
        ASSERT_TRUE(app::start_game(runtime, "gallery"));
        runtime.input.inject_key(engine::Key::K);
        for (int frame = 0; frame < 3; ++frame) runtime.frame(1.0f / 60);
        // The skip has to come after the frames, because the log tells of a missing renderer only
        // once a capture was tried. Without it, a machine that has no OpenGL context would fail on
        // the missing file.
        if (runtime.log.contains("no capture: no renderer")) GTEST_SKIP() << "no offscreen OpenGL context";
        const std::filesystem::path shot = *settings.data_dir / "screenshots" / ("testscreen-" + std::to_string(run) + ".png");
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    }
    EXPECT_FALSE(std::filesystem::exists(parent.path() / "testscreen-0.png")) << "nothing beside the data folder";
}

}  // namespace
