// The `dump` of a script: the game's state as one line of JSON, the same text
// for the same state on every run and machine.
#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace app {

// {"scene": …, "build_index": …, "frame": …, "time": …, "timescale": …, "prefs": {…},
// "vars": {…}, "objects": [{"name": …, "tag": …, "active": …, "position": [x, y, z]}, …]}
// Prefs and variables are sorted by name; objects keep the scene's creation order. "time" is
// scaled game time in seconds.
std::string dump_state(engine::Runtime& runtime);

}  // namespace app
