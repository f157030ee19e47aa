/*
 * Builds a ready-to-run Game and puts its first scene up. Game::create chooses the data folder
 * first, because the settings store, the ad configuration and the platform are all pointed at it,
 * then fills the runtime and the hooks that scripts call. start_game is a separate, later step,
 * which leaves callers room to change settings or open a window before a scene loads.
 */
#include "app/game_setup.hpp"

#include "content/scenes/scene_table.hpp"
#include <iostream>

#include "engine/audio/audio_system.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/render/screenshot.hpp"
#include "game/player/aim_at.hpp"
#include "game/player/autohunt.hpp"

namespace app {

namespace {

// The clips the audio system played since the previous sound assertion.
std::vector<std::string> take_sounds(engine::Runtime& runtime) {
    engine::PlayLog& log = engine::AudioSystem::of(runtime).play_log();
    std::vector<std::string> clips;
    // The clips are copied out before the mark moves, because since_mark counts from it; marking
    // first would lose them.
    for (const engine::PlayRecord& play : log.since_mark()) clips.push_back(play.clip);
    log.mark();
    return clips;
}

}  // namespace

std::unique_ptr<Game> Game::create(const GameSettings& settings, std::string& error) {
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<Game> game(new Game());
    if (settings.data_dir) {
        // A folder the caller names wins even for a scripted run, which then gets no temporary
        // one.
        game->data_folder_ = engine::data_folder(*settings.data_dir);
    } else if (settings.scripted) {
        game->temp_.emplace();
        if (!game->temp_->error().empty()) {
            error = game->temp_->error();
            return nullptr;
        }
        game->data_folder_ = game->temp_->path();
    } else {
        game->data_folder_ = engine::data_folder();
    }
    game->runtime_ = std::make_unique<engine::Runtime>(settings.desktop ? std::make_unique<engine::DesktopPlatform>()
                                                                        : nullptr);
    engine::Runtime& runtime = *game->runtime_;
    runtime.log.verbose = settings.verbose;
    content::register_scenes(runtime.registry);
    content::register_variables(runtime.variables);
    // A damaged file is reported in the log and recovered from; the game plays on either way.
    runtime.store().open(game->data_folder_ / "settings.txt", runtime.log);
    // Scripts answer ads in lockstep with their frames, so a run gives the same ads every time.
    engine::AdService::install(runtime, engine::read_ad_config(game->data_folder_ / "ads.conf", runtime.log),
                               settings.scripted);
    runtime.platform().set_data_folder(game->data_folder_);
    runtime.random.reseed(settings.seed);
    runtime.screen_size = glm::vec2(settings.screen_size);
    game->hooks_.take_sounds = take_sounds;
    game->hooks_.screenshot = engine::take_screenshot;
    game->hooks_.aim = [](engine::Runtime& r, std::string_view object, AimPart part) {
        return game::aim_at(r, object, part == AimPart::head);
    };
    // std::function may copy its callable; the shared pointer makes the copies use one Autohunt,
    // which lasts from frame to frame.
    game->hooks_.autohunt_frame = [hunter = std::make_shared<game::Autohunt>()](engine::Runtime& r) {
        const game::Autohunt::Step step = hunter->frame(r);
        return AutohuntStep{step.finished, step.error};
    };
    return game;
}

bool start_game(engine::Runtime& runtime, const std::string& scene) {
    if (scene.empty()) {
        if (runtime.registry.find(0)) runtime.load_scene_now(0);
        return true;
    }
    if (runtime.load_scene_now(scene)) return true;
    std::cerr << "wildscope: --scene: no scene \"" << scene << "\" in this build\n";
    return false;
}

}  // namespace app
