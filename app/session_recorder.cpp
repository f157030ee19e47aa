/*
 * Writes a running game out as script lines in the order things happen. begin() puts down the
 * set-up. After that frame() counts frames and adds a `resize` or `dt` line when a value differs
 * from the last one written, while line() turns the pending count into one `frames N` line before
 * its own text, so an input lands after exactly the frames that ran before it. The destructor adds
 * the end state from the runtime that begin() stored, so that runtime must outlive the recorder.
 */
#include "app/session_recorder.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "app/state_dump.hpp"
#include "engine/core/runtime.hpp"

namespace app {

namespace {

// The shortest plain decimal that reads back as the same float: the script language takes no
// exponents, and a replay must see exactly the recorded numbers.
std::string decimal(float value) {
    // Fixed notation gets long for tiny values, but even the smallest floats fit in 64 characters.
    // 1/60 comes out as 0.016666668.
    std::array<char, 64> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return error == std::errc{} ? std::string(text.data(), end) : std::string("0");
}

std::string pixels(float value) { return std::to_string(static_cast<long>(value)); }

// A word of the script: quoted when it holds anything but plain characters.
std::string script_word(std::string_view text) {
    // An empty word is quoted as well: written bare it would vanish, and the words after it would
    // move up one place.
    const bool plain = !text.empty() && text.find_first_of(" \t\"\\#\n") == std::string_view::npos;
    if (plain) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = "--record: cannot write " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(out), file));
}

SessionRecorder::SessionRecorder(std::ofstream out, std::filesystem::path file)
    : out_(std::move(out)), file_(std::move(file)) {}

SessionRecorder::~SessionRecorder() {
    // If begin() was never called there is no end state to write.
    if (!runtime_) return;
    flush_frames();
    // The replay prints its own dump; FILE.end holds the one this session ended with (too long
    // for a line of the script).
    std::ofstream(file_.string() + ".end") << dump_state(*runtime_) << "\n";
    line("# the state this game ended in is in " + file_.filename().string() + ".end");
    line("dump");
    out_.flush();
}

void SessionRecorder::begin(engine::Runtime& runtime, std::uint64_t seed, std::string_view first_scene) {
    runtime_ = &runtime;
    screen_size_ = runtime.screen_size;
    line("# A game recorded by wildscope --record; replay it with --headless --script FILE.");
    line("size " + pixels(screen_size_.x) + " " + pixels(screen_size_.y));
    line("seed " + std::to_string(seed));
    // The settings go ahead of `load`, so a replay has them in place when its first scene loads.
    for (const auto& [key, value] : runtime.store().sorted()) line("set " + script_word(key) + " " + std::to_string(value));
    if (!first_scene.empty()) line("load " + script_word(first_scene));
    // Hands the set-up to the system now, so that it is in the file even if the game dies early.
    out_.flush();
}

void SessionRecorder::touch_began(int id, glm::vec2 p) {
    line("touch down " + std::to_string(id) + " " + decimal(p.x) + " " + script_y(p.y));
}

void SessionRecorder::touch_moved(int id, glm::vec2 p) {
    line("touch move " + std::to_string(id) + " " + decimal(p.x) + " " + script_y(p.y));
}

void SessionRecorder::touch_ended(int id) { line("touch up " + std::to_string(id)); }

void SessionRecorder::key(engine::Key key) { line("key " + std::string(engine::key_name(key))); }

void SessionRecorder::window_event(engine::WindowEvent event) {
    line("window " + std::string(engine::window_event_name(event)));
    out_.flush();  // a bug report should keep what led up to switching away
}

void SessionRecorder::setting(std::string_view key, int value) {
    line("set " + script_word(key) + " " + std::to_string(value));
}

void SessionRecorder::frame(float unscaled_delta) {
    if (!runtime_) return;
    // Checked before this frame is counted: the frames still pending ran at the old size, and
    // line() writes them ahead of the `resize`.
    if (runtime_->screen_size != screen_size_) {
        screen_size_ = runtime_->screen_size;
        line("resize " + pixels(screen_size_.x) + " " + pixels(screen_size_.y));
    }
    // An empty optional differs from every float, so the first frame writes its `dt`. After that
    // 300 frames of equal length with no input between them cost one `frames 300` line.
    if (frame_time_ != unscaled_delta) {
        frame_time_ = unscaled_delta;
        line("dt " + decimal(unscaled_delta));
    }
    ++pending_frames_;
}

void SessionRecorder::flush_frames() {
    if (pending_frames_ == 0) return;
    const std::int64_t frames = pending_frames_;
    pending_frames_ = 0;
    // Goes straight to out_, since line() itself calls this function.
    out_ << "frames " << frames << "\n";
}

void SessionRecorder::line(const std::string& text) {
    flush_frames();
    out_ << text << "\n";
}

std::string SessionRecorder::script_y(float touch_y) const {
    // Flips the y axis: on a screen 720 high, a touch at y 700 becomes script y 20. x runs the
    // same way in both, so callers write it unchanged.
    return decimal(runtime_ ? runtime_->screen_size.y - touch_y : touch_y);
}

}  // namespace app
