// The game as every mode starts it: the runtime with the build's scenes, the
// settings store on its file, the seeded random generator and the screen size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/script_hooks.hpp"
#include "app/temp_folder.hpp"
#include "engine/core/runtime.hpp"

namespace app {

struct GameSettings {
    // Where the settings store lives; none: the player's data folder, or for a scripted run a
    // fresh temporary folder removed when the game goes.
    std::optional<std::filesystem::path> data_dir;
    bool scripted = false;
    glm::ivec2 screen_size{1024, 768};  // pixels
    std::uint64_t seed = 1;
    bool verbose = false;  // echo the debug log to stderr
    bool desktop = false;  // a window run: web pages really open in the browser
};

class Game {
public:
    // Sets the game up; null, with `error` saying why, when its data folder cannot be made.
    static std::unique_ptr<Game> create(const GameSettings& settings, std::string& error);

    engine::Runtime& runtime() { return *runtime_; }
    // What later layers lend to scripts; the empty ones make their commands fail clearly.
    ScriptHooks& script_hooks() { return hooks_; }
    // The folder the settings file is in.
    const std::filesystem::path& data_folder() const { return data_folder_; }

private:
    Game() = default;

    std::optional<TempFolder> temp_;  // before the runtime: it must outlive the store's file
    std::filesystem::path data_folder_;
    std::unique_ptr<engine::Runtime> runtime_;
    ScriptHooks hooks_;
};

// Starts the game as it always starts: build index 0 (the splash scene) when the build has it,
// else the runtime's empty scene stays. With `scene`, starts there instead; false, with one line
// on stderr, when the build lacks it.
bool start_game(engine::Runtime& runtime, const std::string& scene = {});

}  // namespace app
