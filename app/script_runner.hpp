// Plays a parsed script against a running game: shapes the run, advances
// frames at the script's frame time, feeds touches and keys, checks the
// assertions, and stops at the first command that fails.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "app/script_hooks.hpp"
#include "app/script_parser.hpp"

namespace engine {
class Runtime;
class SceneObject;
}

namespace app {

struct ScriptResult {
    int exit_code = 0;  // 0: every command succeeded; 1: one failed or could not act
    std::string error;  // "FILE:LINE: expected …, got …" when one failed
};

class ScriptRunner {
public:
    // `out` receives what `print` and `dump` write, and nothing else.
    ScriptRunner(engine::Runtime& runtime, const ScriptHooks& hooks, std::ostream& out);

    // Runs the commands in order. The game starts (start_game) before the first command that
    // does not merely shape the run, unless a `load` came first.
    ScriptResult run(const Script& script);

private:
    // The outcome of one assertion.
    struct Check {
        bool holds = false;
        std::string expected, got;  // for "expected …, got …"
        std::string error;          // the assertion could not be checked at all
    };

    std::string execute(const Command& command);
    std::string shape(const Command& command);
    std::string advance(const Command& command);
    std::string give_input(const Command& command);
    std::string lend(const Command& command);  // the commands the hooks carry
    std::string output(const Command& command);
    std::string assert_now(const Command& command);

    Check evaluate(const Command& command);
    Check check_scene(const Command& command);
    Check check_var(const Command& command);
    Check check_object(const Command& command);
    Check check_drawn(const Command& command);
    Check check_text(const Command& command);
    Check check_sound(const Command& command);
    // `expect png` and `expect files`: files in the data folder.
    Check check_files(const Command& command);

    void step();
    // Frames of the current frame time that make up at least `seconds` of unscaled time.
    std::int64_t frames_for(double seconds) const;
    glm::vec2 to_touch(double x, double y) const;  // script pixels (top left, y down) to touch pixels
    // A touch that begins at `position` (touch pixels), stays down `frames_down` frames and
    // ends in the frame after; runs those frames.
    std::string touch_for(glm::vec2 position, std::int64_t frames_down);
    std::string mission(const Command& command);
    std::string load(const Command& command);
    std::string press(const Command& command);
    std::string hold_image(const std::string& name, std::int64_t frames);
    std::string autohunt(const Command& command);
    engine::SceneObject* find_object(const std::string& name) const;

    engine::Runtime& runtime_;
    const ScriptHooks& hooks_;
    std::ostream& out_;
    float frame_time_ = 1.0f / 60.0f;  // unscaled seconds per frame
    std::int64_t frames_run_ = 0;
    bool started_ = false;
    std::set<int> touches_down_;  // ids the script holds down with `touch down`
};

}  // namespace app
