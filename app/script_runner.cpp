/*
 * Plays a parsed script against the game runtime one command at a time and stops at the first
 * failure, which comes back as exit code 1 with file and line. Each command goes to a handler by
 * family: shaping the run, advancing time, input, hooks, assertions or output. A handler returns
 * an empty string for success or the failure text. Game time moves through step(), which also
 * counts the frames that close the start-up-only settings. An assertion is judged by evaluate(),
 * which both an immediate `expect` and the `until` loop use, so the two agree on what holds.
 * Touches left down by the script are remembered between commands.
 */
#include "app/script_runner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <type_traits>
#include <variant>

#include "app/game_setup.hpp"
#include "app/text_values.hpp"
#include "engine/platform/window_events.hpp"
#include "app/state_dump.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/render/png.hpp"
#include "engine/world/camera.hpp"

namespace app {

namespace {

// Floats compare equal within this much, in their own units.
constexpr double float_tolerance = 1e-4;
// The touch id of taps, presses and held images: the one the mouse uses.
constexpr int pointer_touch = 0;
// The time limit `until` uses when the script gives none, in the same seconds that frames_for()
// turns into frames.
constexpr double default_until_seconds = 10;
constexpr double default_autohunt_seconds = 120;
// The allowed straight-line distance in world units for `expect position` and `expect near`.
constexpr double default_distance_tolerance = 0.01;
// The allowed difference for each of x, y, width and height in `expect rect`, taken separately.
constexpr double default_rect_tolerance = 0.5;
// Texts an `expect text` failure lists before it says how many more there were.
constexpr std::size_t texts_listed = 5;

// The tolerance widens equality and narrows the strict comparisons, so eq and ne, lt and ge, and
// le and gt stay exact opposites for ordinary numbers. With 1e-4, 0.99995 equals 1 and is not less
// than 1, because 0.99995 is not below 0.9999. A tolerance of 0 gives the plain comparisons, as
// used for whole numbers.
bool compare(double a, Compare op, double b, double tolerance) {
    switch (op) {
        case Compare::eq: return std::abs(a - b) <= tolerance;
        case Compare::ne: return std::abs(a - b) > tolerance;
        case Compare::lt: return a < b - tolerance;
        case Compare::le: return a <= b + tolerance;
        case Compare::gt: return a > b + tolerance;
        case Compare::ge: return a >= b - tolerance;
    }
    // Reached only by a value outside the listed operators, which then never holds.
    return false;
}

// Gives "(1, 2, 3)" for failure messages. The opening bracket is already in `out`, so a length
// above 1 means an earlier value was written and a comma is due.
std::string vector_text(std::initializer_list<double> values) {
    std::string out = "(";
    for (double v : values) out += (out.size() > 1 ? ", " : "") + format_number(v);
    return out + ")";
}

// Quotes at most `shown` items and counts the rest: seven items with a limit of 5 give five quoted
// names and " and 2 more". An empty list gives an empty string, so callers word that case
// themselves.
std::string list_text(const std::vector<std::string>& items, std::size_t shown) {
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < shown; ++i) out += (i ? ", " : "") + in_quotes(items[i]);
    if (items.size() > shown) out += " and " + std::to_string(items.size() - shown) + " more";
    return out;
}

// Writes a script argument into a process-wide variable of whatever type it has.
std::string assign(const engine::Variables::Pointer& variable, const std::string& name, const Arg& arg) {
    // The variable's own type decides how the word is read, so the work starts from arg.text
    // rather than from the fields the parser may have filled. Text that does not parse leaves the
    // variable as it was and returns a message without a command name, which the caller puts in
    // front.
    return std::visit(
        [&](auto* v) -> std::string {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                *v = arg.text;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (arg.text != "true" && arg.text != "false") return name + " is a boolean, got " + in_quotes(arg.text);
                *v = arg.text == "true";
            } else if constexpr (std::is_same_v<T, int>) {
                const auto whole = parse_whole(arg.text);
                if (!whole) return name + " holds a whole number, got " + in_quotes(arg.text);
                *v = static_cast<int>(*whole);
            } else {
                const auto number = parse_decimal(arg.text);
                if (!number) return name + " holds a number, got " + in_quotes(arg.text);
                *v = static_cast<float>(*number);
            }
            return {};
        },
        variable);
}

// Strings are quoted so that the text "5" and the number 5 can be told apart in a failure message.
std::string value_text(const engine::Variables::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return in_quotes(v);
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else return format_number(static_cast<double>(v));
        },
        value);
}

// Lists the scenes with build index and name, so that a failed `load` shows what could have been
// asked for.
std::string scene_list(const engine::SceneRegistry& registry) {
    if (registry.entries().empty()) return "the build has no scenes";
    std::string out = "the build has";
    // The first entry is recognised by its address, which needs `e` to stay a reference: a copy
    // would never match, and the list would open with a comma.
    for (const auto& e : registry.entries())
        out += (&e == &registry.entries().front() ? " " : ", ") + std::to_string(e.build_index) + " " + in_quotes(e.name);
    return out;
}

}  // namespace

// Constructing a runner starts nothing; the game begins in run(), at the first command that needs
// it or at a `load`.
ScriptRunner::ScriptRunner(engine::Runtime& runtime, const ScriptHooks& hooks, std::ostream& out)
    : runtime_(runtime), hooks_(hooks), out_(out) {}

// Later commands build on the state left by earlier ones, so nothing after a failing command is
// executed.
ScriptResult ScriptRunner::run(const Script& script) {
    for (const Command& command : script.commands) {
        // The game starts as late as possible, so that the leading commands can still set the
        // screen, the seed or the first scene. A `load` among them sets started_ itself, and
        // start_game() is then skipped.
        if (!started_ && !command.shapes_run()) {
            started_ = true;
            start_game(runtime_);
        }
        // Output is flushed before the failure is returned, so what the script printed is already
        // out when the caller reports the error.
        if (std::string error = execute(command); !error.empty()) {
            out_.flush();
            return {1, script.file + ":" + std::to_string(command.line) + ": " + error};
        }
    }
    out_.flush();
    return {};
}

// The switch has no default, which lets a compiler with switch warnings point out a CommandId
// added without a case here. A new command needs its place both here and in the handler it is sent
// to, since several handlers quietly succeed on ids they do not know.
std::string ScriptRunner::execute(const Command& command) {
    switch (command.id) {
        case CommandId::size:
        case CommandId::dt:
        case CommandId::seed:
        case CommandId::set:
        case CommandId::mission:
        case CommandId::load:
        case CommandId::ads: return shape(command);
        case CommandId::frames:
        case CommandId::wait:
        case CommandId::until: return advance(command);
        case CommandId::window:
            // The result is dereferenced without a test, so the word must already be a window
            // event name that window_event_from_name() knows. The same precondition holds for key
            // names in give_input().
            engine::apply_window_event(runtime_.platform(), *engine::window_event_from_name(command.args[0].text));
            return {};
        case CommandId::resize:
            // Unlike `size`, this works after frames have run. It also changes how later script
            // coordinates are turned into touches, because to_touch() reads the height at the time
            // of the call.
            runtime_.screen_size = {static_cast<float>(command.args[0].whole), static_cast<float>(command.args[1].whole)};
            return {};
        case CommandId::tap:
        case CommandId::touch_down:
        case CommandId::touch_move:
        case CommandId::touch_up:
        case CommandId::drag:
        case CommandId::key:
        case CommandId::press:
        case CommandId::hold_image:
        case CommandId::tap_image: return give_input(command);
        case CommandId::aim:
        case CommandId::autohunt:
        case CommandId::screenshot: return lend(command);
        case CommandId::expect_scene:
        case CommandId::expect_pref:
        case CommandId::expect_var:
        case CommandId::expect_active:
        case CommandId::expect_camera:
        case CommandId::expect_position:
        case CommandId::expect_near:
        case CommandId::expect_drawn:
        case CommandId::expect_not_drawn:
        case CommandId::expect_rect:
        case CommandId::expect_text:
        case CommandId::expect_no_text:
        case CommandId::expect_timescale:
        case CommandId::expect_sound:
        case CommandId::expect_no_sound:
        case CommandId::expect_png:
        case CommandId::expect_files: return assert_now(command);
        case CommandId::print:
        case CommandId::dump: return output(command);
    }
    return "unknown command";
}

// ---- shaping the run

std::string ScriptRunner::shape(const Command& command) {
    const auto& a = command.args;
    switch (command.id) {
        case CommandId::size:
            // The test is on frames run, not on started_: a `size` after a `load` still passes as
            // long as no frame has been stepped.
            if (frames_run_ > 0) return "size: the screen size can only change before the first frame";
            runtime_.screen_size = {static_cast<float>(a[0].whole), static_cast<float>(a[1].whole)};
            return {};
        // Takes effect from the next step and may change between commands, so a later `wait` of
        // the same length can need a different number of frames.
        case CommandId::dt: frame_time_ = static_cast<float>(a[0].number); return {};
        // The conversion to unsigned is defined for negative seeds too: -1 becomes the largest
        // 64-bit value, so every whole number gives a repeatable seed.
        case CommandId::seed: runtime_.random.reseed(static_cast<std::uint64_t>(a[0].whole)); return {};
        case CommandId::set: runtime_.store().set(a[0].text, static_cast<int>(a[1].whole)); return {};
        case CommandId::mission: return mission(command);
        case CommandId::load: return load(command);
        case CommandId::ads:
            if (frames_run_ > 0) return "ads: the advertising configuration can only change before the first frame";
            // A value it cannot take is logged and replaced, as in ads.conf: never a failure.
            engine::AdService::of(runtime_).configure(a[0].text, a[1].text);
            return {};
        default: return {};
    }
}

// Sets three game variables from the first three arguments, so the order of `names` must match the
// order of the command's form.
std::string ScriptRunner::mission(const Command& command) {
    // What a level menu writes before it loads a level, in the order of the arguments.
    static constexpr const char* names[] = {"DragonCounter.totalanimals", "GUI_Controller.time_Limit",
                                            "GUI_Controller.hint"};
    // All the names are looked up before anything is written, so a build that lacks one of them is
    // left untouched. It also makes the dereference of find() in the next loop valid.
    for (const char* name : names)
        if (!runtime_.variables.has(name)) return std::string("mission: this build has no variable ") + name;
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (std::string error = assign(*runtime_.variables.find(names[i]), names[i], command.args[i]); !error.empty())
            return "mission: " + error;
    return {};
}

// A word that parses as a whole number is taken as a build index, and anything else as a scene
// name. The scene is looked up before loading, so an unknown one ends in a message with the
// available scenes.
std::string ScriptRunner::load(const Command& command) {
    const std::string& scene = command.args[0].text;
    const auto index = parse_whole(scene);
    // The range is tested before the value is narrowed to int. Without it 4294967296 would turn
    // into 0 and load the first scene instead of being refused.
    const bool index_fits = index && *index >= 0 && *index <= std::numeric_limits<int>::max();
    const bool known = index ? index_fits && runtime_.registry.find(static_cast<int>(*index))
                             : runtime_.registry.find(scene) != nullptr;
    if (!known)
        return "load: no scene " + (index ? "with build index " + scene : in_quotes(scene)) + " in this build (" +
               scene_list(runtime_.registry) + ")";
    // Set before the scene is loaded so that run() does not call start_game() at the next command,
    // which would replace the scene chosen here.
    started_ = true;  // the game starts in this scene rather than the splash
    if (index) runtime_.load_scene_now(static_cast<int>(*index));
    else runtime_.load_scene_now(scene);
    return {};
}

// ---- advancing time

void ScriptRunner::step() {
    // Frames must be run through here rather than by calling the runtime directly: frames_run_ is
    // what `size` and `ads` test, and a frame that bypassed it would leave them open too long.
    runtime_.frame(frame_time_);
    ++frames_run_;
}

// Converts seconds into whole frames, rounding up so that at least the asked time passes. With a
// frame time of 0.5 s and a longest frame of 0.25 s, each frame counts as 0.25 s, so 2 s take 8
// frames and 1.1 s take 5, from 4.4. The game's time scale plays no part, so a paused game still
// comes to the end of a wait.
std::int64_t ScriptRunner::frames_for(double seconds) const {
    // The runtime clamps a long frame, so a frame advances unscaled time by at most that much.
    double per_frame = frame_time_;
    // A longest frame of zero or less is taken as no limit, which also keeps it from becoming the
    // divisor below.
    if (runtime_.time.maximum_delta_time > 0) per_frame = std::min(per_frame, double(runtime_.time.maximum_delta_time));
    // The small margin keeps 60 frames of 1/60 s at one second despite rounding. The parser
    // bounds the seconds and the frame time; the clamp keeps the conversion defined whatever
    // the game set as its longest frame.
    constexpr double most_frames = 1e15;
    const double frames = std::ceil(seconds / per_frame - 1e-6);
    // Written as a negated test so that NaN is caught as well as zero and negative results. Zero
    // seconds give a value just under zero before rounding and so no frames.
    if (!(frames > 0)) return 0;
    return static_cast<std::int64_t>(std::min(frames, most_frames));
}

// Runs frames by count, by time or until a condition holds. The number of frames is worked out
// once before stepping, so a game that changes its longest frame meanwhile does not alter a wait
// already under way.
std::string ScriptRunner::advance(const Command& command) {
    const auto& a = command.args;
    if (command.id == CommandId::frames) {
        for (std::int64_t i = 0; i < a[0].whole; ++i) step();
        return {};
    }
    if (command.id == CommandId::wait) {
        for (std::int64_t i = frames_for(a[0].number); i > 0; --i) step();
        return {};
    }
    const double within = a[1].given ? a[1].number : default_until_seconds;
    const std::int64_t limit = frames_for(within);
    // The condition is tested before the first step and again after each one, so one that already
    // holds costs no frame. A limit of n frames means at most n steps and n + 1 tests, and the
    // last step's result is still looked at.
    for (std::int64_t i = 0;; ++i) {
        const Check check = evaluate(*command.condition);
        // An error means the assertion cannot be judged at all, such as a comparison the
        // variable's type does not allow. It ends the wait at once, while a check that merely does
        // not hold yet goes on to the next frame.
        if (!check.error.empty()) return check.error;
        if (check.holds) return {};
        if (i == limit)
            return "expected " + check.expected + " within " + format_number(within) + " s, got " + check.got;
        step();
    }
}

// ---- input

glm::vec2 ScriptRunner::to_touch(double x, double y) const {
    // Script and GUI positions count y downwards from the top, touches upwards from the bottom. On
    // a screen 600 high, y = 100 becomes 500, and x is unchanged.
    return {static_cast<float>(x), runtime_.screen_size.y - static_cast<float>(y)};
}

// One complete touch, shared by `tap`, `press` and the image commands. It takes frames_down frames
// with the finger down and one more after the lift, so a tap costs two frames.
std::string ScriptRunner::touch_for(glm::vec2 position, std::int64_t frames_down) {
    // A touch the script is still holding under this id would be restarted and then ended by the
    // calls below, while touches_down_ went on listing it as down.
    if (touches_down_.count(pointer_touch))
        return "touch " + std::to_string(pointer_touch) + " is held down by the script; lift it first (touch up " +
               std::to_string(pointer_touch) + ")";
    runtime_.input.inject_touch_began(pointer_touch, position);
    for (std::int64_t i = 0; i < frames_down; ++i) step();
    runtime_.input.inject_touch_ended(pointer_touch);
    // This frame lets the game see the lift before the next command. Without it two taps in a row
    // would put an end and a new beginning into the same frame.
    step();
    return {};
}

std::string ScriptRunner::give_input(const Command& command) {
    const auto& a = command.args;
    // Only the touch and drag cases use these three values. For the other commands the first
    // argument is a coordinate or a name, and what comes out here is ignored.
    const int id = static_cast<int>(a.empty() ? 0 : a[0].whole);
    const bool down = touches_down_.count(id) > 0;
    const std::string touch = "touch " + std::to_string(id);
    switch (command.id) {
        case CommandId::tap: return touch_for(to_touch(a[0].number, a[1].number), 1);
        // The three touch commands run no frame themselves, so several of them can be placed
        // before the same frame, for example to put two fingers down together. touches_down_ is
        // kept in step with them and lets a script error be told from a game error.
        case CommandId::touch_down:
            if (down) return "touch down: " + touch + " is already down";
            runtime_.input.inject_touch_began(id, to_touch(a[1].number, a[2].number));
            touches_down_.insert(id);
            return {};
        case CommandId::touch_move:
            if (!down) return "touch move: " + touch + " is not down";
            runtime_.input.inject_touch_moved(id, to_touch(a[1].number, a[2].number));
            return {};
        case CommandId::touch_up:
            if (!down) return "touch up: " + touch + " is not down";
            runtime_.input.inject_touch_ended(id);
            touches_down_.erase(id);
            return {};
        // The whole gesture happens inside this command, so the id is not entered in
        // touches_down_. It takes frames + 2 frames: one at the start point, one for each move and
        // one after the lift.
        case CommandId::drag: {
            if (down) return "drag: " + touch + " is already down";
            const glm::vec2 from = to_touch(a[1].number, a[2].number), to = to_touch(a[3].number, a[4].number);
            const std::int64_t frames = a[5].whole;
            runtime_.input.inject_touch_began(id, from);
            step();
            for (std::int64_t i = 1; i <= frames; ++i) {
                // Counting from 1 leaves out the start point, already shown for a frame, and ends
                // exactly on the target. From x = 100 to 200 in 4 frames the positions are 125,
                // 150, 175 and 200. With zero frames the loop does not run, so there is no
                // division by zero.
                runtime_.input.inject_touch_moved(id, from + (to - from) * (float(i) / float(frames)));
                step();
            }
            runtime_.input.inject_touch_ended(id);
            step();
            return {};
        }
        case CommandId::key: runtime_.input.inject_key(*engine::key_from_name(a[0].text)); return {};
        case CommandId::press: return press(command);
        case CommandId::hold_image: return hold_image(a[0].text, a[1].whole);
        case CommandId::tap_image: return hold_image(a[0].text, 1);
        default: return {};
    }
}

// Finds the button by style name in what the GUI last drew and taps its centre. The optional
// number picks among buttons of the same style, counted from 1 in drawing order.
std::string ScriptRunner::press(const Command& command) {
    const std::string& style = command.args[0].text;
    const std::int64_t wanted = command.args[1].given ? command.args[1].whole : 1;
    std::int64_t seen = 0;
    for (const engine::DrawCommand& d : runtime_.gui.draw_list()) {
        // The order of the tests matters: `seen` grows only for a button of the right style, and
        // the loop goes on until the wanted one is reached. After a miss it holds how many there
        // were, which the failure message reports.
        if (d.kind != engine::DrawCommand::Kind::button || d.name != style || ++seen < wanted) continue;
        const glm::vec2 centre = d.rect.center();
        // The centre is already copied and the loop is left here, because touch_for() runs frames
        // and the draw list may change while they do.
        return touch_for(to_touch(centre.x, centre.y), 1);
    }
    return "expected button " + std::to_string(wanted) + " drawn with style " + in_quotes(style) +
           " in the latest repaint pass, got " + std::to_string(seen) + " such button" + (seen == 1 ? "" : "s");
}

// `tap image` comes here too, with one frame. The centre is read once before the touch begins, so
// the finger stays where it was put even if the picture moves during the hold.
std::string ScriptRunner::hold_image(const std::string& name, std::int64_t frames) {
    engine::SceneObject* object = find_object(name);
    auto* picture = object ? object->get_component<engine::ScreenPicture>() : nullptr;
    if (!picture) return "expected a screen picture on an object named " + in_quotes(name) + ", got " +
                         (object ? "an object without one" : "no such object");
    // find_object() can return an inactive object, so being shown needs its own test. A touch on a
    // hidden picture would otherwise pass here and puzzle the reader at a later assertion.
    if (!picture->is_live()) return "expected the screen picture on " + in_quotes(name) + " to be shown, got it inactive";
    // Pictures are placed in touch pixels already (origin lower left).
    return touch_for(picture->rect.center(), frames);
}

// ---- what the hooks carry

std::string ScriptRunner::lend(const Command& command) {
    // These commands need abilities the runner is handed from outside. An empty hook means the
    // build lacks the ability, and the command fails with a message instead of being skipped.
    const auto& a = command.args;
    switch (command.id) {
        case CommandId::aim:
            if (!hooks_.aim) return "aim: no player rig in this build";
            // Anything but an explicit "head" aims at the body, including a left-out argument.
            if (std::string error = hooks_.aim(runtime_, a[0].text, a[1].given && a[1].text == "head" ? AimPart::head : AimPart::body);
                !error.empty())
                return "aim: " + error;
            return {};
        case CommandId::autohunt: return autohunt(command);
        case CommandId::screenshot:
            if (!hooks_.screenshot) return "screenshot: rendering is not available in this build";
            // The hook gets a way to run frames that goes through step(), so the frames it needs
            // use the script's frame time and are counted like all others.
            if (std::string error = hooks_.screenshot(runtime_, a[0].text, [this] { step(); }); !error.empty())
                return "screenshot: " + error;
            return {};
        default: return {};
    }
}

std::string ScriptRunner::autohunt(const Command& command) {
    if (!hooks_.autohunt_frame) return "autohunt: no player rig in this build";
    const double within = command.args[0].given ? command.args[0].number : default_autohunt_seconds;
    const std::int64_t limit = frames_for(within);
    // Same shape as the `until` loop: the hook acts first, then a frame runs, so it is called at
    // most limit + 1 times. Its own error ends the hunt early and is kept apart from running out
    // of time.
    for (std::int64_t i = 0;; ++i) {
        const AutohuntStep s = hooks_.autohunt_frame(runtime_);
        if (!s.error.empty()) return "autohunt: " + s.error;
        if (s.finished) return {};
        if (i == limit)
            return "expected the success or failure panel within " + format_number(within) + " s, got neither";
        step();
    }
}

// ---- output

std::string ScriptRunner::output(const Command& command) {
    if (command.id == CommandId::print) out_ << command.args[0].text << '\n';
    else out_ << dump_state(runtime_) << '\n';
    return {};
}

// ---- assertions

std::string ScriptRunner::assert_now(const Command& command) {
    const Check check = evaluate(command);
    if (!check.error.empty()) return check.error;
    if (!check.holds) return "expected " + check.expected + ", got " + check.got;
    return {};
}

// Judges an assertion from the current state and runs no frame, so it can be repeated each frame
// by `until`. The results are filled in the order holds, expected, got, error, and the texts are
// built even when the check holds.
ScriptRunner::Check ScriptRunner::evaluate(const Command& command) {
    const auto& a = command.args;
    switch (command.id) {
        case CommandId::expect_scene: return check_scene(command);
        case CommandId::expect_pref: {
            // Whole numbers are compared with no tolerance, since every int is exact as a double.
            const int value = runtime_.store().get(a[0].text);
            return {compare(value, a[1].op, double(a[2].whole), 0),
                    "pref " + a[0].text + " " + std::string(compare_text(a[1].op)) + " " + a[2].text,
                    std::to_string(value), {}};
        }
        case CommandId::expect_var: return check_var(command);
        case CommandId::expect_active:
        case CommandId::expect_camera:
        case CommandId::expect_position:
        case CommandId::expect_near: return check_object(command);
        case CommandId::expect_drawn:
        case CommandId::expect_not_drawn:
        case CommandId::expect_rect: return check_drawn(command);
        case CommandId::expect_text:
        case CommandId::expect_no_text: return check_text(command);
        case CommandId::expect_timescale: {
            const double scale = runtime_.time.time_scale;
            return {compare(scale, a[0].op, a[1].number, float_tolerance),
                    "timescale " + std::string(compare_text(a[0].op)) + " " + a[1].text, format_number(scale), {}};
        }
        case CommandId::expect_sound:
        case CommandId::expect_no_sound: return check_sound(command);
        case CommandId::expect_png:
        case CommandId::expect_files: return check_files(command);
        // Reached when a command other than an assertion is given as a condition. It is an error
        // rather than a failed check, so a wait stops at once.
        default: return {false, {}, {}, std::string(command.name()) + " is not an assertion"};
    }
}

ScriptRunner::Check ScriptRunner::check_scene(const Command& command) {
    const std::string& wanted = command.args[0].text;
    const engine::Scene& scene = runtime_.scene();
    const auto index = parse_whole(wanted);
    // As in `load`, a word that parses as a whole number means the build index, so a scene whose
    // name is only digits cannot be matched by name.
    const bool holds = index ? scene.build_index() == *index : scene.name() == wanted;
    return {holds, "scene " + (index ? wanted : in_quotes(wanted)),
            "scene " + in_quotes(scene.name()) + " (build index " + std::to_string(scene.build_index()) + ")", {}};
}

ScriptRunner::Check ScriptRunner::check_var(const Command& command) {
    const std::string& name = command.args[0].text;
    const Compare op = command.args[1].op;
    const std::string& wanted = command.args[2].text;
    Check check;
    check.expected = "var " + name + " " + std::string(compare_text(op)) + " " + wanted;
    const engine::Variables::Pointer* variable = runtime_.variables.find(name);
    // A missing variable is a failed check, not an error, so `until` keeps waiting in case it
    // appears. A wrong type below is an error, since the comparison as written makes no sense for
    // the value found.
    if (!variable) {
        check.got = "no such variable";
        return check;
    }
    const engine::Variables::Value value = engine::Variables::read(*variable);
    check.got = value_text(value);
    const bool equality = op == Compare::eq || op == Compare::ne;
    const std::string prefix = "expect var: " + name;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
                if (!equality) {
                    check.error = prefix + " is " + (std::is_same_v<T, bool> ? "a boolean" : "a string") +
                                  "; only == and != compare it";
                    return;
                }
                bool same = false;
                if constexpr (std::is_same_v<T, bool>) {
                    if (wanted != "true" && wanted != "false") {
                        check.error = prefix + " is a boolean, got " + in_quotes(wanted);
                        return;
                    }
                    same = v == (wanted == "true");
                } else {
                    same = v == wanted;
                }
                // Covers both operators in one test: for != with differing values, `same` is false
                // and so is the right side, which makes the check hold.
                check.holds = same == (op == Compare::eq);
            } else {
                const auto number = parse_decimal(wanted);
                if (!number) {
                    check.error = prefix + " is a number, got " + in_quotes(wanted);
                    return;
                }
                // The wanted value is read as a decimal even for whole-number variables, so an int
                // of 5 is correctly less than 5.5. Only float variables get a tolerance: 0.1
                // stored as a float is not exactly the decimal 0.1.
                check.holds = compare(double(v), op, *number, std::is_same_v<T, float> ? float_tolerance : 0.0);
            }
        },
        value);
    return check;
}

// When several objects share a name, the result of the plain search wins, and the wider search is
// made only if that finds nothing. Callers look the object up afresh for each check instead of
// keeping the pointer across frames, where the game may destroy it.
engine::SceneObject* ScriptRunner::find_object(const std::string& name) const {
    engine::SceneObject* active = runtime_.scene().find(name);
    return active ? active : runtime_.scene().find(name, true);
}

// Each case writes its expectation before looking at the object, then breaks out if there is none,
// so the shared ending can report the missing name. A missing object therefore fails `inactive`
// and `off` too, rather than passing as not active.
ScriptRunner::Check ScriptRunner::check_object(const Command& command) {
    const auto& a = command.args;
    engine::SceneObject* object = find_object(a[0].text);
    Check check;
    const std::string missing = "no object named ";
    switch (command.id) {
        case CommandId::expect_active:
            check.expected = in_quotes(a[0].text) + (a[1].boolean ? " active" : " inactive");
            if (!object) break;
            check.holds = object->active_in_hierarchy() == a[1].boolean;
            check.got = object->active_in_hierarchy() ? "active" : "inactive";
            return check;
        case CommandId::expect_camera: {
            check.expected = "the camera on " + in_quotes(a[0].text) + (a[1].boolean ? " on" : " off");
            if (!object) break;
            const engine::Camera* camera = object->get_component<engine::Camera>();
            if (!camera) {
                check.got = "no camera";
                return check;
            }
            check.holds = camera->is_live() == a[1].boolean;
            check.got = camera->is_live() ? "on" : "off";
            return check;
        }
        case CommandId::expect_position: {
            const double tolerance = a[4].given ? a[4].number : default_distance_tolerance;
            check.expected = in_quotes(a[0].text) + " at " + vector_text({a[1].number, a[2].number, a[3].number}) +
                             " within " + format_number(tolerance);
            if (!object) break;
            const glm::vec3 p = object->transform().position();
            // The tolerance is on the distance, not on each axis. Being off by 0.006 on all three
            // axes is about 0.0104 away and fails the default 0.01.
            check.holds = glm::distance(glm::dvec3(p), glm::dvec3(a[1].number, a[2].number, a[3].number)) <= tolerance;
            check.got = vector_text({p.x, p.y, p.z});
            return check;
        }
        case CommandId::expect_near: {
            const double tolerance = a[2].given ? a[2].number : default_distance_tolerance;
            check.expected = in_quotes(a[0].text) + " within " + format_number(tolerance) + " of " + in_quotes(a[1].text);
            if (!object) break;
            engine::SceneObject* other = find_object(a[1].text);
            // The second name is reported here because the shared ending names only the first
            // object.
            if (!other) {
                check.got = missing + in_quotes(a[1].text);
                return check;
            }
            const double distance = glm::distance(glm::dvec3(object->transform().position()),
                                                  glm::dvec3(other->transform().position()));
            check.holds = distance <= tolerance;
            check.got = "a distance of " + format_number(distance);
            return check;
        }
        default: break;
    }
    check.got = missing + in_quotes(a[0].text);
    return check;
}

// Matches names exactly and counts draw commands of every kind, not just buttons. The pointer to
// the first match stays usable because no frame runs during a check.
ScriptRunner::Check ScriptRunner::check_drawn(const Command& command) {
    const auto& a = command.args;
    const std::string& name = a[0].text;
    std::int64_t count = 0;
    const engine::DrawCommand* first = nullptr;
    for (const engine::DrawCommand& d : runtime_.gui.draw_list()) {
        if (d.name != name) continue;
        if (!first) first = &d;
        ++count;
    }
    const std::string times = std::to_string(count) + (count == 1 ? " time" : " times");
    switch (command.id) {
        case CommandId::expect_drawn:
            // With a count given, exactly that many must be drawn; without one, a single match is
            // enough.
            if (a[1].given)
                return {count == a[1].whole, in_quotes(name) + " drawn " + a[1].text + (a[1].whole == 1 ? " time" : " times"),
                        "drawn " + times, {}};
            return {count > 0, in_quotes(name) + " drawn", "drawn " + times, {}};
        case CommandId::expect_not_drawn: return {count == 0, in_quotes(name) + " not drawn", "drawn " + times, {}};
        default: {
            const double tolerance = a[5].given ? a[5].number : default_rect_tolerance;
            Check check{false,
                        in_quotes(name) + " at " + vector_text({a[1].number, a[2].number, a[3].number, a[4].number}) +
                            " within " + format_number(tolerance),
                        "nothing so named drawn", {}};
            if (!first) return check;
            const engine::Rect& r = first->rect;
            check.got = vector_text({r.x, r.y, r.width, r.height});
            // Only the first match is compared, in the GUI's own coordinates with no flip of y.
            // Each of the four values may be off by the tolerance, so with 0.5 a rectangle 0.4 off
            // in all four still holds.
            check.holds = std::abs(r.x - a[1].number) <= tolerance && std::abs(r.y - a[2].number) <= tolerance &&
                          std::abs(r.width - a[3].number) <= tolerance && std::abs(r.height - a[4].number) <= tolerance;
            return check;
        }
    }
}

ScriptRunner::Check ScriptRunner::check_text(const Command& command) {
    const std::string& text = command.args[0].text;
    std::vector<std::string> texts;
    const engine::DrawCommand* showing = nullptr;
    for (const engine::DrawCommand& d : runtime_.gui.draw_list()) {
        if (!d.text.empty()) texts.push_back(d.text);
        // The whole text must be equal; a part of a longer text does not count. All the texts are
        // gathered as well, so a failure can show what was drawn instead.
        if (!showing && d.text == text) showing = &d;
    }
    if (command.id == CommandId::expect_text)
        return {showing != nullptr, "text " + in_quotes(text) + " drawn",
                texts.empty() ? "no text drawn" : "texts " + list_text(texts, texts_listed), {}};
    return {showing == nullptr, "no text " + in_quotes(text),
            showing ? "it drawn with " + in_quotes(showing->name) : std::string("none"), {}};
}

ScriptRunner::Check ScriptRunner::check_sound(const Command& command) {
    const std::string assertion(command.name());
    if (!hooks_.take_sounds) return {false, {}, {}, assertion + ": no sound records in this build"};
    const std::string& clip = command.args[0].text;
    // The records are taken once for each evaluation, so the verdict and the message describe the
    // same list. Under `until` this happens again for every frame tested.
    const std::vector<std::string> played = hooks_.take_sounds(runtime_);
    const bool any = clip == "*" ? !played.empty() : std::find(played.begin(), played.end(), clip) != played.end();
    const std::string what = clip == "*" ? "any sound" : "sound " + in_quotes(clip);
    const std::string got = played.empty() ? "no sound played" : "played " + list_text(played, played.size());
    if (command.id == CommandId::expect_sound) return {any, what + " played", got, {}};
    return {!any, "no " + what + " played", got, {}};
}

// Checks files inside the game's data folder. A missing file, folder or unreadable picture is a
// failed check, so `until` can wait for the game to finish writing it; having no data folder at
// all is an error, since no wait would help.
ScriptRunner::Check ScriptRunner::check_files(const Command& command) {
    const auto& a = command.args;
    const std::filesystem::path& data = runtime_.platform().data_folder();
    if (data.empty()) return {false, {}, {}, std::string(command.name()) + ": the game keeps no data folder"};
    const std::filesystem::path path = data / a[0].text;
    std::error_code ec;
    if (command.id == CommandId::expect_png) {
        const std::string expected = "a PNG " + in_quotes(a[0].text) + " of " + a[1].text + "x" + a[2].text + " pixels";
        if (!std::filesystem::exists(path, ec)) return {false, expected, "no such file", {}};
        engine::RgbImage picture;
        if (std::string error = engine::read_png(path, picture); !error.empty()) return {false, expected, error, {}};
        return {picture.width == a[1].whole && picture.height == a[2].whole, expected,
                std::to_string(picture.width) + "x" + std::to_string(picture.height) + " pixels", {}};
    }
    const std::string expected = "files in " + in_quotes(a[0].text) + " " + std::string(compare_text(a[1].op)) + " " +
                                 a[2].text;
    // A missing folder fails even when the script asks for zero files, so an empty folder and an
    // absent one are told apart.
    if (!std::filesystem::is_directory(path, ec)) return {false, expected, "no such folder", {}};
    std::int64_t files = 0;
    // Counts regular files directly in the folder; subfolders are neither counted nor entered. The
    // forms taking `ec` report trouble through it rather than throwing out of the script run.
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        files += it->is_regular_file(ec) ? 1 : 0;
    return {compare(double(files), a[1].op, double(a[2].whole), 0), expected, std::to_string(files), {}};
}

}  // namespace app
