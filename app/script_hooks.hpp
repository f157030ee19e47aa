// What the game, the renderer and the audio layer lend the script runner: the
// commands whose machinery lives outside the app (`aim`, `autohunt`,
// `screenshot`, `expect sound`). A hook left empty makes its command fail with
// one clear line, so the parser and the runner never change when one lands.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

// Which collider `aim` looks at.
enum class AimPart { body, head };

// What one autohunt frame found before it ran.
struct AutohuntStep {
    bool finished = false;  // the success or failure panel shows: the hunt is over
    std::string error;      // why the hunt cannot go on ("" while it can)
};

struct ScriptHooks {
    // Turns the player's look controller at once so that the view camera looks at the centre
    // of the object's body or head collider. Returns "" or what was missing ("no object ...").
    std::function<std::string(engine::Runtime&, std::string_view object, AimPart part)> aim;
    // Called before each frame of `autohunt`: aims at the nearest animal whose death counts and
    // holds the fire button for that frame while the rifle can fire.
    std::function<AutohuntStep(engine::Runtime&)> autohunt_frame;
    // Writes the next rendered frame to `file` as PNG; `run_frame` runs that frame. Returns ""
    // or why no picture was written.
    std::function<std::string(engine::Runtime&, const std::filesystem::path& file,
                              const std::function<void()>& run_frame)>
        screenshot;
    // The names of the clips played since the previous call.
    std::function<std::vector<std::string>(engine::Runtime&)> take_sounds;
};

}  // namespace app
