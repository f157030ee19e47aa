/*
 * Saves the screen as numbered PNG files when a key is pressed. on_frame filters the presses by
 * time and starts ScreenshotEncode, which reads the picture at the end of one frame and hands it
 * to write in the next. Errors travel up as text, an empty string meaning success, and end in
 * report_failure. The folder is scanned again before each write, so files that appeared there in
 * the meantime are taken into account.
 */
#include "game/atmosphere/screen_shot.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/png.hpp"
#include "engine/render/screenshot.hpp"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view file_prefix = "testscreen-";
constexpr std::string_view file_suffix = ".png";
constexpr int last_number = std::numeric_limits<int>::max();

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// The number of a capture's file name ("testscreen-12.png" is 12), or -1 for any other name.
int capture_number(std::string_view name) {
    if (!name.starts_with(file_prefix) || !name.ends_with(file_suffix)) return -1;
    // The length cannot underflow: the prefix ends in "-" and the suffix begins with ".", so the
    // two cannot overlap in a short name. "testscreen-.png" leaves an empty text here.
    const std::string_view digits = name.substr(file_prefix.size(), name.size() - file_prefix.size() - file_suffix.size());
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The digits must be used up: "12a" stops early, a number too large for int gives an error,
    // and "-5" parses but falls to the test for number >= 0.
    const bool whole = !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
    return whole && number >= 0 ? number : -1;
}

// One past the highest capture number in `folder` (0 when it holds none).
int next_free_number(const fs::path& folder) {
    int highest = -1;
    std::error_code ec;
    // The error_code forms report a failure through ec instead of throwing; an unreadable folder
    // ends the loop with the highest number seen so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        highest = std::max(highest, capture_number(it->path().filename().string()));
    // Adding 1 to the largest int would overflow, so the number stays there and write then refuses
    // the taken name.
    return highest == last_number ? last_number : highest + 1;
}

// Makes `folder` when it is missing; "" or why it cannot hold files.
std::string make_folder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The state of the folder decides success; ec only supplies the reason for the message.
    if (fs::is_directory(folder)) return {};
    if (fs::exists(folder)) return quoted(folder) + " is not a folder";
    return "cannot make the folder " + quoted(folder) + ": " + ec.message();
}

}  // namespace

void ScreenShot::on_create() {
    for (ScreenShot* other : scene().find_components<ScreenShot>(true)) {
        if (other == this || !other->alive()) continue;
        scene().destroy(*this);  // the capture key is already there
        return;
    }
    object().survive_loads = true;
}

void ScreenShot::on_frame() {
    const engine::Input& input = runtime().input;
    if (!input.key_down(engine::Key::K) && !input.key_down(engine::Key::F12)) return;
    const double now = runtime().time.unscaled_time;
    // A burst is presses each within the spacing of the one before; its ignored ones say so once.
    if (now - last_press_ >= min_capture_spacing) burst_reported_ = false;
    last_press_ = now;
    // Measured from the last capture, not the last press, so steady presses 0.1 s apart from time
    // 0 still give captures at 0, 0.3 and 0.6 s; those between are ignored, with one log line for
    // the whole burst.
    if (now - last_start_ < min_capture_spacing) {
        if (!burst_reported_)
            runtime().log.write("ScreenShot: presses in quick succession are ignored; at most " +
                                std::to_string(static_cast<int>(1 / min_capture_spacing)) + " captures a second");
        burst_reported_ = true;
        return;
    }
    last_start_ = now;
    start(ScreenshotEncode());
}

void ScreenShot::on_destroy() {
    if (in_flight_ > 0)
        runtime().log.write("ScreenShot: " + std::to_string(in_flight_) + " capture(s) in flight dropped");
}

engine::Task ScreenShot::ScreenshotEncode() {
    // Raised before the first wait, so on_destroy can count a capture that never gets to resume.
    ++in_flight_;
    co_await engine::end_of_frame();
    engine::RgbImage screen;
    std::string error = engine::read_screen(runtime(), screen);
    if (error.empty()) {
        co_await engine::next_frame();  // the encoding waits for the frame after the one it shows
        error = write(screen);
    }
    --in_flight_;
    if (!error.empty()) report_failure(error);
}

fs::path ScreenShot::folder() const {
    const fs::path& data = runtime().platform().data_folder();
    return data.empty() ? fs::path() : data / "screenshots";
}

std::string ScreenShot::write(const engine::RgbImage& screen) {
    const fs::path dir = folder();
    if (dir.empty()) return "the game keeps no data folder";
    if (std::string error = make_folder(dir); !error.empty()) return error;
    // max keeps the number from going back when files are removed during a run: after saving 4, an
    // emptied folder offers 0 but count stays 5.
    count = std::max(count, next_free_number(dir));
    const fs::path file = dir / (std::string(file_prefix) + std::to_string(count) + std::string(file_suffix));
    std::error_code ec;
    if (fs::exists(file, ec)) return quoted(file) + " exists already and is kept; no number is left after it";
    if (std::string error = engine::write_png(file, screen); !error.empty()) {
        fs::remove(file, ec);  // no half-written picture under a capture's name
        return error;
    }
    if (count < last_number) ++count;
    last_failure_.clear();
    runtime().log.write("ScreenShot: saved " + quoted(file));
    return {};
}

void ScreenShot::report_failure(const std::string& why) {
    if (why == last_failure_) return;
    last_failure_ = why;
    runtime().log.write("ScreenShot: no capture: " + why);
}

}  // namespace game
