/*
 * Turns a script's text into a list of checked commands, guided by one table of command forms.
 * load_script reads the file under a size cap and passes the text to parse_script, which splits it
 * into lines and words and gives each line's words to parse_command. That picks a form by the
 * first one or two words, settles which optional parameters are present, and reads each word by
 * its parameter's kind. Errors travel back as text, and parse_script puts the file and line in
 * front. The first error empties the command list, so a caller does not get half a script.
 */
#include "app/script_parser.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "app/text_values.hpp"
#include "app/screen_size.hpp"
#include "engine/platform/window_events.hpp"
#include "engine/input/input.hpp"

namespace app {

namespace {

// Far above any real script (the longest are a few kilobytes) and far below what would
// exhaust memory: a file past it is refused before it is read whole.
constexpr std::size_t largest_script = std::size_t{4} << 20;  // bytes
// Compared with the line without its '\n', so a line of exactly 4096 bytes still passes.
constexpr std::size_t longest_line = 4096;                      // bytes
// Longer than any game a script plays (11.6 days), and small enough that every frame count
// made from it fits a 64-bit integer at any frame time a script may set.
constexpr double longest_seconds = 1e6;
// The shortest frame time a script may set; its float (the runtime's frame time) is not 0.
constexpr double shortest_frame = 1e-6;

// The forms an argument can take.
enum class Kind {
    pixels,          // a screen side, 1..max_screen_side
    positive_whole,  // >= 1
    whole,           // >= 0
    integer,         // any int
    seed,            // >= 0, up to int64
    number,
    seconds,         // 0..longest_seconds
    duration,        // shortest_frame..longest_seconds
    distance,        // >= 0
    name,            // any word but the empty one
    variable,        // CLASS.FIELD
    text,            // any word, "" included
    boolean,
    op,
    key,
    part,            // head | body
    window_event,    // focus-lost | focus-gained | minimised | restored
    within,          // the two words `within SECONDS`
    condition,       // an assertion without `expect`: the words before an optional `within`
};

// The name appears in error messages and, except for the kinds `within` and `part`, in the usage
// text.
struct Param {
    const char* name;
    Kind kind;
    bool optional = false;
};

struct Form {
    CommandId id;
    std::string_view name;  // one word, or two for the families `touch ...` and `expect ...`
    std::vector<Param> params;
    // Set on the rows from `size` to `ads`. The parser does not act on it and only passes it on
    // through Command::shapes_run.
    bool shapes_run = false;
};

// Lets a table row end in the word `optional` instead of a bare `true`.
constexpr bool optional = true;

// Every command of the language, in the order the script guide lists them.
const std::vector<Form>& forms() {
    // Built on the first call and constant afterwards, so the pointers that family and find_form
    // hand out stay valid. Two rules bind new rows: a condition must be the first parameter, since
    // parse_command looks for it only there, and names sharing a first word must all have two
    // words, since find_form cuts the second one out of each.
    static const std::vector<Form> table = {
        {CommandId::size, "size", {{"W", Kind::pixels}, {"H", Kind::pixels}}, true},
        {CommandId::dt, "dt", {{"SECONDS", Kind::duration}}, true},
        {CommandId::seed, "seed", {{"N", Kind::seed}}, true},
        {CommandId::set, "set", {{"KEY", Kind::name}, {"VALUE", Kind::integer}}, true},
        {CommandId::mission, "mission", {{"TOTAL", Kind::whole}, {"SECONDS", Kind::seconds}, {"TEXT", Kind::text}}, true},
        {CommandId::load, "load", {{"SCENE", Kind::name}}, true},
        {CommandId::ads, "ads", {{"KEY", Kind::name}, {"VALUE", Kind::text}}, true},
        {CommandId::frames, "frames", {{"N", Kind::whole}}},
        {CommandId::wait, "wait", {{"SECONDS", Kind::seconds}}},
        {CommandId::until, "until", {{"CONDITION", Kind::condition}, {"SECONDS", Kind::within, optional}}},
        {CommandId::window, "window", {{"EVENT", Kind::window_event}}},
        {CommandId::resize, "resize", {{"W", Kind::pixels}, {"H", Kind::pixels}}},
        {CommandId::tap, "tap", {{"X", Kind::number}, {"Y", Kind::number}}},
        {CommandId::touch_down, "touch down", {{"ID", Kind::whole}, {"X", Kind::number}, {"Y", Kind::number}}},
        {CommandId::touch_move, "touch move", {{"ID", Kind::whole}, {"X", Kind::number}, {"Y", Kind::number}}},
        {CommandId::touch_up, "touch up", {{"ID", Kind::whole}}},
        {CommandId::drag, "drag",
         {{"ID", Kind::whole}, {"X1", Kind::number}, {"Y1", Kind::number}, {"X2", Kind::number},
          {"Y2", Kind::number}, {"FRAMES", Kind::positive_whole}}},
        {CommandId::key, "key", {{"NAME", Kind::key}}},
        {CommandId::press, "press", {{"STYLE", Kind::name}, {"N", Kind::positive_whole, optional}}},
        {CommandId::hold_image, "hold-image", {{"NAME", Kind::name}, {"FRAMES", Kind::positive_whole}}},
        {CommandId::tap_image, "tap-image", {{"NAME", Kind::name}}},
        {CommandId::aim, "aim", {{"NAME", Kind::name}, {"PART", Kind::part, optional}}},
        {CommandId::autohunt, "autohunt", {{"SECONDS", Kind::within, optional}}},
        {CommandId::expect_scene, "expect scene", {{"NAME", Kind::name}}},
        {CommandId::expect_pref, "expect pref", {{"KEY", Kind::name}, {"OP", Kind::op, optional}, {"VALUE", Kind::integer}}},
        {CommandId::expect_var, "expect var", {{"CLASS.FIELD", Kind::variable}, {"OP", Kind::op, optional}, {"VALUE", Kind::text}}},
        {CommandId::expect_active, "expect active", {{"NAME", Kind::name}, {"true|false", Kind::boolean}}},
        {CommandId::expect_camera, "expect camera", {{"NAME", Kind::name}, {"true|false", Kind::boolean}}},
        {CommandId::expect_position, "expect position",
         {{"NAME", Kind::name}, {"X", Kind::number}, {"Y", Kind::number}, {"Z", Kind::number},
          {"TOL", Kind::distance, optional}}},
        {CommandId::expect_near, "expect near", {{"NAME1", Kind::name}, {"NAME2", Kind::name}, {"TOL", Kind::distance, optional}}},
        {CommandId::expect_drawn, "expect drawn", {{"NAME", Kind::name}, {"COUNT", Kind::whole, optional}}},
        {CommandId::expect_not_drawn, "expect not-drawn", {{"NAME", Kind::name}}},
        {CommandId::expect_rect, "expect rect",
         {{"NAME", Kind::name}, {"X", Kind::number}, {"Y", Kind::number}, {"W", Kind::number},
          {"H", Kind::number}, {"TOL", Kind::distance, optional}}},
        {CommandId::expect_text, "expect text", {{"TEXT", Kind::text}}},
        {CommandId::expect_no_text, "expect no-text", {{"TEXT", Kind::text}}},
        {CommandId::expect_timescale, "expect timescale", {{"OP", Kind::op, optional}, {"VALUE", Kind::number}}},
        {CommandId::expect_sound, "expect sound", {{"CLIP", Kind::name}}},
        {CommandId::expect_no_sound, "expect no-sound", {{"CLIP", Kind::name}}},
        {CommandId::expect_png, "expect png", {{"FILE", Kind::name}, {"W", Kind::pixels}, {"H", Kind::pixels}}},
        {CommandId::expect_files, "expect files", {{"FOLDER", Kind::name}, {"OP", Kind::op, optional}, {"COUNT", Kind::whole}}},
        {CommandId::print, "print", {{"TEXT", Kind::text}}},
        {CommandId::dump, "dump", {}},
        {CommandId::screenshot, "screenshot", {{"FILE", Kind::name}}},
    };
    return table;
}

const Form& form_of(CommandId id) {
    for (const Form& f : forms())
        if (f.id == id) return f;
    return forms().front();  // every id has a form; the table test walks them all
}

// Serves both directions: read_arg looks up the word, compare_text the operator. Whole words are
// compared, so "<" cannot match the start of "<=" and the order of the rows does not matter.
constexpr std::array<std::pair<std::string_view, Compare>, 6> operators = {{
    {"==", Compare::eq}, {"!=", Compare::ne}, {"<", Compare::lt},
    {"<=", Compare::le}, {">", Compare::gt},  {">=", Compare::ge},
}};

// How many words of the line a parameter takes when it is given. parse_command has to step over
// the same number.
std::size_t width(const Param& p) { return p.kind == Kind::within ? 2 : 1; }

// Gives, for example, `press STYLE [N]` or `until CONDITION [within SECONDS]`.
std::string usage(const Form& form) {
    std::string out(form.name);
    for (const Param& p : form.params) {
        std::string word = p.kind == Kind::within ? "within SECONDS"
                           : p.kind == Kind::part ? "head|body"
                                                  : p.name;
        out += ' ';
        out += p.optional ? "[" + word + "]" : word;
    }
    return out;
}

// What a word of the kind must be, for messages.
const char* requirement(Kind kind) {
    switch (kind) {
        // Repeats max_screen_side as text, so a new limit there needs a change here too.
        case Kind::pixels: return "a whole number of pixels from 1 to 16384";
        case Kind::positive_whole: return "a whole number >= 1";
        case Kind::whole:
        case Kind::seed: return "a whole number >= 0";
        case Kind::integer: return "a whole number";
        case Kind::number: return "a number";
        case Kind::seconds:
        case Kind::within: return "a number of seconds >= 0";
        // Names only the form; a positive value below the shortest frame time gets its own message
        // from out_of_bounds.
        case Kind::duration: return "a number of seconds > 0";
        case Kind::distance: return "a number >= 0";
        case Kind::name: return "a word that is not empty";
        case Kind::variable: return "a variable name CLASS.FIELD";
        case Kind::text:
        case Kind::condition: return "any word";
        case Kind::boolean: return "true or false";
        case Kind::op: return "one of == != < <= > >=";
        case Kind::key: return "a key name (Escape, Space, Return, a letter or a digit)";
        case Kind::part: return "head or body";
        case Kind::window_event: return "one of focus-lost focus-gained minimised restored";
    }
    return "";
}

// Compares in 64 bits, so a number that does not fit an int is refused before it could be
// narrowed. The caller picks the lower end: 0, 1 or the smallest int.
bool in_int_range(std::int64_t v, std::int64_t low) {
    return v >= low && v <= std::numeric_limits<int>::max();
}

// Reads one word as the kind wants it; false when it is not of that form.
bool read_arg(Kind kind, const std::string& text, Arg& arg) {
    // The word itself is kept for every kind, and both number readings are tried up front.
    // Whichever succeeds is stored, so even a `text` argument carries its numeric value when it
    // has one.
    arg.text = text;
    const auto whole = parse_whole(text);
    const auto number = parse_decimal(text);
    if (whole) arg.whole = *whole;
    if (number) arg.number = *number;
    switch (kind) {
        case Kind::pixels: return whole && valid_screen_side(*whole);
        case Kind::positive_whole: return whole && in_int_range(*whole, 1);
        case Kind::whole: return whole && in_int_range(*whole, 0);
        case Kind::integer: return whole && in_int_range(*whole, std::numeric_limits<int>::min());
        case Kind::seed: return whole && *whole >= 0;
        case Kind::number: return number.has_value();
        case Kind::seconds:
        case Kind::within:
        // Checks the sign only. The upper limit on times is left to out_of_bounds, so that the
        // message can name the limit rather than the form.
        case Kind::distance: return number && *number >= 0;
        case Kind::duration: return number && *number > 0;
        case Kind::name: return !text.empty();
        case Kind::variable: {
            const auto dot = text.find('.');
            // Wants something on both sides of the first dot: "A.b" passes, ".b" and "A." do not.
            // Whether such a variable exists is not checked here.
            return dot != std::string::npos && dot > 0 && dot + 1 < text.size();
        }
        case Kind::text:
        case Kind::condition: return true;
        case Kind::boolean:
            arg.boolean = text == "true";
            return text == "true" || text == "false";
        case Kind::op:
            for (const auto& [word, op] : operators)
                if (text == word) {
                    arg.op = op;
                    return true;
                }
            return false;
        // Only tests that the name is known. The key it stands for is dropped, and the argument
        // keeps the word.
        case Kind::key: return engine::key_from_name(text).has_value();
        case Kind::part: return text == "head" || text == "body";
        case Kind::window_event: return engine::window_event_from_name(text).has_value();
    }
    return false;
}

// For a number of seconds of the right form: what bound it passes ("" when none does).
std::string out_of_bounds(Kind kind, const Arg& arg) {
    // Relies on read_arg having accepted the word, so arg.number holds its value. `wait 2000000`
    // has the right form and is refused here, with the limit in the message.
    const bool timed = kind == Kind::seconds || kind == Kind::within || kind == Kind::duration;
    if (timed && arg.number > longest_seconds) return "at most 1000000 seconds";
    if (kind == Kind::duration && arg.number < shortest_frame) return "at least 0.000001 seconds";
    return {};
}

// The forms whose first word is `word`.
std::vector<const Form*> family(std::string_view word) {
    std::vector<const Form*> found;
    // For a one-word name, find returns npos and substr keeps all of it; "touch down" is cut to
    // "touch". So `touch` finds three forms and `wait` finds one.
    for (const Form& f : forms())
        if (f.name.substr(0, f.name.find(' ')) == word) found.push_back(&f);
    return found;
}

// Picks the form the first one or two words name; sets `error` when none does.
const Form* find_form(const std::vector<Word>& words, std::size_t& name_words, std::string& error) {
    // Needs at least one word. parse_script skips lines without words, and parse_condition puts
    // `expect` in front.
    const std::string& first = words[0].text;
    const auto candidates = family(first);
    if (candidates.empty()) {
        error = "unknown command " + in_quotes(first);
        return nullptr;
    }
    name_words = 1;
    // One-word commands end here. The name test sends a two-word form on to have its second word
    // checked, even if it is alone in its family.
    if (candidates.size() == 1 && candidates[0]->name == first) return candidates[0];
    std::string choices;
    for (const Form* f : candidates) {
        // Skips the first word and the space, so "touch down" gives "down". A one-word name in a
        // family of several would make substr throw, as it would start past the end.
        const std::string_view second = f->name.substr(first.size() + 1);
        if (words.size() > 1 && words[1].text == second) {
            name_words = 2;
            return f;
        }
        choices += (choices.empty() ? "" : ", ") + std::string(second);
    }
    error = first + ": expected one of " + choices + ", got " +
            (words.size() > 1 ? in_quotes(words[1].text) : std::string("nothing"));
    return nullptr;
}

// Decides which optional parameters the words fill: they are filled left to right, as many as
// the number of words allows. Sets `error` when the count fits no way.
std::vector<bool> fill_optionals(const Form& form, std::size_t count, std::string& error) {
    // Works from the word count alone. `expect pref KEY [OP] VALUE` requires 2 words: with 2,
    // extra is 0 and OP is left out; with 3, extra is 1 and OP is filled; with 4, one word is left
    // over and the count is refused.
    std::size_t required = 0;
    for (const Param& p : form.params)
        if (!p.optional) required += width(p);
    std::vector<bool> given(form.params.size(), true);
    // Both counts are unsigned, so the subtraction is made only when it cannot wrap; too few words
    // are caught by the test at the end.
    std::size_t extra = count >= required ? count - required : 0;
    for (std::size_t i = 0; i < form.params.size(); ++i) {
        if (!form.params[i].optional) continue;
        // A `within SECONDS` needs both of its words. `autohunt 5` leaves extra at 1, too little
        // for the pair, and ends as a wrong number of arguments.
        given[i] = width(form.params[i]) <= extra;
        if (given[i]) extra -= width(form.params[i]);
    }
    if (count < required || extra != 0)
        error = std::string(form.name) + ": wrong number of arguments (got " + std::to_string(count) +
                "); usage: " + usage(form);
    return given;
}

// `until`: the condition is every word before a trailing `within SECONDS`, read as an assertion.
void parse_condition(const Form& form, std::vector<Word>& args, Command& command, std::string& error) {
    // For `until var A.b 3 within 5` the arguments are five words and the condition is the first
    // three. They are parsed as `expect var A.b 3`, and the argument list becomes an empty word,
    // `within` and `5`.
    std::size_t condition_words = args.size();
    // A quoted "within" is text the condition looks for, not the keyword, so it stays part of the
    // condition.
    if (args.size() >= 2 && !args[args.size() - 2].quoted && args[args.size() - 2].text == "within")
        condition_words -= 2;
    if (condition_words == 0) {
        error = std::string(form.name) + ": missing the condition; usage: " + usage(form);
        return;
    }
    // The added `expect` limits the condition to the assertion forms. None of those takes a
    // condition itself, so the call back into parse_command goes one level deep.
    std::vector<Word> assertion{{"expect", false}};
    assertion.insert(assertion.end(), args.begin(), args.begin() + static_cast<std::ptrdiff_t>(condition_words));
    command.condition = std::make_unique<Command>(parse_command(assertion, error));
    if (!error.empty()) error = std::string(form.name) + ": " + error;
    // The condition's words give way to a single empty one, because fill_optionals counts
    // CONDITION as one required word.
    args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(condition_words));
    args.insert(args.begin(), Word{});  // the condition's own place in the argument list
}

}  // namespace

std::string_view compare_text(Compare op) {
    for (const auto& [word, o] : operators)
        if (o == op) return word;
    return "==";
}

// A command stores only its id; its name and this flag are looked up in the table at each call.
std::string_view Command::name() const { return form_of(id).name; }
bool Command::shapes_run() const { return form_of(id).shapes_run; }

// Success shows in `error` being empty; after a failure the returned command is only partly
// filled, and parse_script drops it. On success args holds one entry for each parameter, with
// `given` false for those left out, so a parameter keeps its index however many words were
// written.
Command parse_command(const std::vector<Word>& words, std::string& error) {
    error.clear();
    Command command;
    std::size_t name_words = 0;
    const Form* form = find_form(words, name_words, error);
    if (!form) return command;
    command.id = form->id;
    std::vector<Word> args(words.begin() + static_cast<std::ptrdiff_t>(name_words), words.end());
    const bool has_condition = !form->params.empty() && form->params[0].kind == Kind::condition;
    if (has_condition) {
        parse_condition(*form, args, command, error);
        if (!error.empty()) return command;
    }
    const std::vector<bool> given = fill_optionals(*form, args.size(), error);
    // The loop below reads args[next] without a bounds check. It may do so because the count has
    // just been found to match the parameters marked as given.
    if (!error.empty()) return command;
    std::size_t next = 0;
    for (std::size_t i = 0; i < form->params.size(); ++i) {
        const Param& p = form->params[i];
        Arg arg;
        arg.given = given[i];
        if (arg.given && p.kind == Kind::within) {
            // Consumes the keyword, so that the shared code below reads the number after it.
            // Quoting it makes it an ordinary word, which is refused.
            if (args[next].quoted || args[next].text != "within") {
                error = std::string(form->name) + ": expected within, got " + in_quotes(args[next].text);
                return command;
            }
            ++next;
        }
        // The condition has already been parsed into command.condition. Its empty placeholder is
        // not read, but is stepped over like any other word.
        if (arg.given && p.kind != Kind::condition) {
            const bool good = read_arg(p.kind, args[next].text, arg);
            // The bounds are looked at only for a word of the right form, as otherwise arg.number
            // may not have been set from it.
            const std::string bound = good ? out_of_bounds(p.kind, arg) : "";
            if (!good || !bound.empty()) {
                error = std::string(form->name) + ": " + p.name + " must be " + (good ? bound : requirement(p.kind)) +
                        ", got " + in_quotes(args[next].text);
                return command;
            }
        }
        if (arg.given) ++next;
        command.args.push_back(std::move(arg));
    }
    return command;
}

ParsedScript parse_script(std::string_view text, std::string file) {
    ParsedScript out;
    out.script.file = std::move(file);
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // On the last line end is npos, and end + 1 would wrap to 0 and give the same text again
        // without end. An empty view ends the loop instead.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() > longest_line) {
            out.error = out.script.file + ":" + std::to_string(line_number) + ": the line is longer than " +
                        std::to_string(longest_line) + " bytes";
            out.script.commands.clear();
            return out;
        }
        SplitLine split = split_words(line);
        std::string error = split.error;
        // A line without words adds no command, but it has been counted, so later messages still
        // give the right line number.
        if (error.empty() && !split.words.empty()) {
            Command command = parse_command(split.words, error);
            command.line = line_number;
            // The command is moved because it owns its condition through a unique_ptr and cannot
            // be copied.
            if (error.empty()) out.script.commands.push_back(std::move(command));
        }
        if (!error.empty()) {
            out.error = out.script.file + ":" + std::to_string(line_number) + ": " + error;
            out.script.commands.clear();
            return out;
        }
    }
    return out;
}

ParsedScript load_script(const std::filesystem::path& file) {
    std::string text;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Saved at once, since later calls may overwrite errno.
    int error = fd < 0 ? errno : 0;
    bool too_large = false;
    if (fd >= 0) {
        // Reads one byte past the cap, which is how an endless source (/dev/zero) is told apart.
        char buffer[65536];
        while (!too_large) {
            // At least 1 while the loop runs, because text has not yet passed the cap. A read of 0
            // bytes would return 0 and look like the end of the file.
            const std::size_t room = largest_script + 1 - text.size();
            const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
            if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0) break;
            else if (errno != EINTR) {
                // An interrupted read (EINTR) is simply tried again. Any other failure is kept for
                // the message, and the text read so far is then discarded.
                error = errno;
                break;
            }
            too_large = text.size() > largest_script;
        }
        ::close(fd);
    }
    // Failures to open and to read meet here. On Linux a folder opens for reading without
    // complaint and fails only at the first read.
    if (error != 0 || too_large) {
        ParsedScript out;
        out.script.file = file.string();
        // The shift turns bytes into MiB: 4194304 >> 20 is 4.
        out.error = out.script.file + (too_large ? ": the script is larger than " + std::to_string(largest_script >> 20) + " MiB"
                                                 : ": cannot read: " + std::generic_category().message(error));
        return out;
    }
    return parse_script(text, file.string());
}

}  // namespace app
