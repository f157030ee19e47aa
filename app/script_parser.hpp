// A script read into commands: the one table of every command, its words and
// the form of each argument. A script is parsed whole before any frame runs,
// so a malformed line never leaves a half-played game behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_words.hpp"

namespace app {

enum class CommandId {
    size, dt, seed, set, mission, load, ads,
    frames, wait, until,
    window, resize,
    tap, touch_down, touch_move, touch_up, drag, key, press, hold_image, tap_image, aim, autohunt,
    expect_scene, expect_pref, expect_var, expect_active, expect_camera, expect_position, expect_near, expect_drawn,
    expect_not_drawn, expect_rect, expect_text, expect_no_text, expect_timescale, expect_sound,
    expect_no_sound, expect_png, expect_files,
    print, dump, screenshot,
};

// The comparison of an assertion; `eq` when the script leaves it out.
enum class Compare { eq, ne, lt, le, gt, ge };
std::string_view compare_text(Compare op);

// One argument, in the place of its parameter in the command's form.
struct Arg {
    bool given = false;        // false for an optional argument left out
    std::string text;          // the word as written, quotes removed
    double number = 0;         // numbers and seconds
    std::int64_t whole = 0;    // whole numbers
    bool boolean = false;      // true / false
    Compare op = Compare::eq;  // operators
};

struct Command {
    CommandId id{};
    int line = 0;                         // 1-based line in the script
    std::vector<Arg> args;                // one per parameter of the form
    std::unique_ptr<Command> condition;   // `until`: the assertion it waits for

    // "frames", "expect scene", ...
    std::string_view name() const;
    // Acts without starting the game (the commands that shape the run).
    bool shapes_run() const;
};

struct Script {
    std::string file;  // as named on the command line, for messages
    std::vector<Command> commands;
};

struct ParsedScript {
    Script script;
    std::string error;  // "FILE:LINE: what is wrong", "" when the script is good
};

// Parses one line's words into a command; "" in `error` when they are good.
Command parse_command(const std::vector<Word>& words, std::string& error);
// Parses a whole script text; `file` names it in messages.
ParsedScript parse_script(std::string_view text, std::string file);
// Reads and parses a file; a file that cannot be read gives "FILE: cannot read: reason".
ParsedScript load_script(const std::filesystem::path& file);

}  // namespace app
