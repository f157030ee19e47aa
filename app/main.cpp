// wildscope: reads the command line and runs the game in the mode it asks for.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.hpp"
#include "app/game_setup.hpp"
#include "app/script_runner.hpp"
#include "app/session_recorder.hpp"
#include "content/scenes/main_menu.hpp"
#include "content/scenes/splash.hpp"
#include "game/state/player_settings.hpp"
#include "game/state/progress_keys.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/platform/desktop_window.hpp"

namespace {

constexpr float frame_seconds = 1.0f / 60.0f;

app::GameSettings settings_from(const app::Options& options) {
    app::GameSettings settings;
    settings.data_dir = options.data_dir;
    settings.scripted = options.script.has_value();
    if (options.size) settings.screen_size = *options.size;
    if (options.seed) settings.seed = *options.seed;
    settings.verbose = options.verbose;
    settings.desktop = !options.headless && !options.script;
    return settings;
}

std::unique_ptr<app::Game> make_game(const app::Options& options) {
    std::string error;
    auto game = app::Game::create(settings_from(options), error);
    if (!game) std::cerr << "wildscope: " << error << "\n";
    return game;
}

int play_script(const app::Options& options) {
    // The whole file is read and checked before the game exists: a malformed script plays nothing.
    const app::ParsedScript parsed = app::load_script(*options.script);
    if (!parsed.error.empty()) {
        std::cerr << parsed.error << "\n";
        return 2;
    }
    auto game = make_game(options);
    if (!game) return 1;
    app::ScriptRunner runner(game->runtime(), game->script_hooks(), std::cout);
    const app::ScriptResult result = runner.run(parsed.script);
    if (!result.error.empty()) std::cerr << result.error << "\n";
    return result.exit_code;
}

// Frames of 1/60 s paced to real time, until the game asks to quit.
int run_headless(const app::Options& options) {
    auto game = make_game(options);
    if (!game) return 1;
    engine::Runtime& runtime = game->runtime();
    if (!app::start_game(runtime, options.scene.value_or(""))) return 2;
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(frame_seconds));
    auto next = std::chrono::steady_clock::now();
    while (!runtime.platform().quit_requested()) {
        runtime.frame(frame_seconds);
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

// The game in a desktop window, until the window closes or the game quits.
int run_window(const app::Options& options) {
    engine::DesktopWindow::limit_software_rasteriser_threads();  // before the game's threads
    auto game = make_game(options);
    if (!game) return 1;
    // A recording that cannot be written is refused before anything is played. Made after the
    // game, it goes first, and writes the end state while the game still stands.
    std::unique_ptr<app::SessionRecorder> recorder;
    if (options.record) {
        std::string error;
        recorder = app::SessionRecorder::open(*options.record, error);
        if (!recorder) {
            std::cerr << "wildscope: " << error << "\n";
            return 2;
        }
    }
    engine::SettingsStore& store = game->runtime().store();
    // --fullscreen and --windowed change the player's own setting; without them it stands.
    if (options.fullscreen)
        game::write_setting(store, *game::setting_row(game::keys::FullScreen), *options.fullscreen ? 1 : 0);
    engine::WindowOptions window;
    if (options.size) window.size = *options.size;
    window.fullscreen = game::read_player_settings(store).fullscreen;
    // The splash's picture is painted while the window opens, and the main menu's art while
    // the splash shows; the painter is waited for at the latest when this function returns.
    std::jthread painter;
    if (!options.scene) painter = std::jthread([] {
        content::paint_splash_picture();
        content::prepare_main_menu_art();
    });
    std::string error;
    auto desktop = engine::DesktopWindow::open(game->runtime(), window, error);
    if (!desktop) {
        std::cerr << "wildscope: " << error << "\n";
        return 1;
    }
    // Sound only once there is a window to play in; headless runs keep the silent backend.
    if (!options.mute) engine::AudioSystem::install(game->runtime(), engine::AudioSystem::Backend::openal);
    // F11 and Alt+Enter flip the player's setting, which the window follows; no input of the
    // game's made that change, so a recording writes the setting itself.
    desktop->toggle_fullscreen_request = [&store, recorder = recorder.get()] {
        const game::SettingRow& row = *game::setting_row(game::keys::FullScreen);
        game::change_setting(store, row);
        if (recorder) recorder->setting(row.key, store.get(row.key));
    };
    if (recorder) {
        recorder->begin(game->runtime(), options.seed.value_or(1), options.scene.value_or(""));
        desktop->record_to(recorder.get());
    }
    if (!app::start_game(game->runtime(), options.scene.value_or(""))) return 2;
    desktop->run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParsedCommandLine command_line = app::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!command_line.error.empty()) {
        std::cerr << "wildscope: " << command_line.error << "\n\n" << app::usage();
        return 2;
    }
    const app::Options& options = command_line.options;
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "wildscope " << WILDSCOPE_VERSION << "\n";
        return 0;
    }
    if (options.record && (options.script || options.headless)) {
        std::cerr << "wildscope: --record records a game played in a window; it cannot go with --headless or --script\n";
        return 2;
    }
    if (options.script) return play_script(options);
    if (options.headless) return run_headless(options);
    return run_window(options);
}
