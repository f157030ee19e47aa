/*
 * Turns the program's arguments into an Options value and builds the matching help text, both
 * driven by one table that holds each option's name, value placeholder, help line and storing
 * function. parse_command_line walks the arguments once, finds each one's row, gets a value if the
 * row wants one, and passes it to the row's function to check and store. The first problem ends
 * the walk, and options stored before it stay in the result, so a caller has to test the error
 * first. usage walks the same rows, so a new row is both parsed and listed.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <string_view>

#include "app/text_values.hpp"
#include "app/screen_size.hpp"
#include "app/text_values.hpp"

namespace app {

namespace {

struct OptionSpec {
    std::string_view name;
    std::string_view value;  // the value's placeholder; "" for a switch
    std::string_view help;
    // Stores the value; returns what was wrong with it, "" when it is good.
    std::string (*apply)(Options& options, const std::string& value);
};

// Assigns only after the check, so a refused value leaves `into` as it was. An empty value arrives
// from "--script=". Whether the path exists is not looked at here.
std::string read_path(std::optional<std::filesystem::path>& into, const std::string& value) {
    if (value.empty()) return "expected a path, got \"\"";
    into = value;
    return {};
}

// Every option, in the order --help lists them.
constexpr OptionSpec option_table[] = {
    {"--help", "", "list the options and exit", [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
     }},
    {"--version", "", "print the version and exit", [](Options& o, const std::string&) {
         o.version = true;
         return std::string();
     }},
    {"--headless", "", "run without a window (with --script: play the script)", [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
     }},
    {"--script", "FILE", "play the script FILE with no window (implies --headless)",
     [](Options& o, const std::string& v) { return read_path(o.script, v); }},
    {"--data-dir", "DIR", "keep the saved progress in DIR (a script without it uses a temporary folder)",
     [](Options& o, const std::string& v) { return read_path(o.data_dir, v); }},
    {"--size", "WxH", "screen size in pixels, e.g. 1280x720 (default 1024x768)",
     [](Options& o, const std::string& v) {
         const auto x = v.find('x');
         const auto w = parse_whole(std::string_view(v).substr(0, x));
         // Without an 'x', x + 1 would wrap to 0 and the whole text would be read again as the
         // height, so "1280" would pass as 1280x1280.
         const auto h = x == std::string::npos ? std::nullopt : parse_whole(std::string_view(v).substr(x + 1));
         if (!w || !h || !valid_screen_side(*w) || !valid_screen_side(*h))
             return "expected WxH in whole pixels from 1 to " + std::to_string(max_screen_side) + ", got " + in_quotes(v);
         o.size = glm::ivec2(static_cast<int>(*w), static_cast<int>(*h));
         return std::string();
     }},
    {"--seed", "N", "seed of the random generator, a whole number >= 0 (default 1)",
     [](Options& o, const std::string& v) {
         const auto n = parse_whole(v);
         // Tested before the cast, which would turn -1 into a huge unsigned seed.
         if (!n || *n < 0) return "expected a whole number >= 0, got " + in_quotes(v);
         o.seed = static_cast<std::uint64_t>(*n);
         return std::string();
     }},
    {"--verbose", "", "echo the debug log to stderr", [](Options& o, const std::string&) {
         o.verbose = true;
         return std::string();
     }},
    {"--fullscreen", "", "open the window full screen (F11 or Alt+Enter toggles)", [](Options& o, const std::string&) {
         o.fullscreen = true;
         return std::string();
     }},
    {"--windowed", "", "open a window (overrides an earlier --fullscreen)",
     [](Options& o, const std::string&) {
         // Stores false rather than clearing the optional: an unset value leaves the player's
         // saved setting alone, while false changes it.
         o.fullscreen = false;
         return std::string();
     }},
    {"--record", "FILE", "write the game played in the window to FILE as a script that replays it",
     [](Options& o, const std::string& v) { return read_path(o.record, v); }},
    {"--mute", "", "play without sound", [](Options& o, const std::string&) {
         o.mute = true;
         return std::string();
     }},
    {"--scene", "NAME", "start in the scene NAME instead of the splash (a developer's aid: --scene gallery)",
     [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expected a scene name");
         o.scene = v;
         return std::string();
     }},
};

const OptionSpec* find_option(std::string_view name) {
    for (const OptionSpec& spec : option_table)
        if (spec.name == name) return &spec;
    return nullptr;
}

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string>& args) {
    ParsedCommandLine out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Refuses bare words, the empty argument and a lone "-". A short form such as "-v" gets
        // past here and fails the lookup as an unknown option.
        if (arg.size() < 2 || arg[0] != '-') {
            out.error = "unexpected argument " + in_quotes(arg) + " (options start with --)";
            return out;
        }
        const std::size_t equals = arg.find('=');
        // Only the first '=' splits, so "--data-dir=a=b" has the value "a=b". Without one, equals
        // is npos and substr takes the whole argument.
        const std::string name = arg.substr(0, equals);
        const OptionSpec* spec = find_option(name);
        if (!spec) {
            out.error = "unknown option " + in_quotes(name);
            return out;
        }
        std::string value;
        if (spec->value.empty()) {
            if (equals != std::string::npos) {
                out.error = name + ": takes no value, got " + in_quotes(arg.substr(equals + 1));
                return out;
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // The next argument is taken only when it does not begin with "--", so "--script
            // --mute" reports a missing value instead of playing a file called "--mute"; such a
            // name has to be written after '='. The increment keeps the loop from reading the
            // value as an option.
            value = args[++i];
        } else {
            out.error = name + ": missing its value " + std::string(spec->value);
            return out;
        }
        if (std::string error = spec->apply(out.options, value); !error.empty()) {
            out.error = name + ": " + error;
            return out;
        }
    }
    return out;
}

std::string usage() {
    std::string out =
        "usage: wildscope [OPTION...]\n"
        "       wildscope --headless --script FILE [--data-dir DIR] [--size WxH] [--seed N]\n\n";
    for (const OptionSpec& spec : option_table) {
        std::string left = "  " + std::string(spec.name);
        if (!spec.value.empty()) left += " " + std::string(spec.value);
        // Pads the left column to 20 characters, or to two more than a longer entry: "  --data-dir
        // DIR" has 16 and gets 4 spaces.
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        out += left + std::string(spec.help) + "\n";
    }
    out += "\nA script exits 0 when every command succeeded, 1 when one failed, 2 when it is malformed.\n";
    return out;
}

}  // namespace app
