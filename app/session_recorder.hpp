// A played game written down as a script (docs/SCRIPTS.md) as it is played:
// the screen size, the seed and every stored setting first, then the frames
// with their frame time wherever it changes, and every touch, key and window
// event between the frames it came between. `--headless --script FILE` plays
// it again to the same end state: the file ends in a `dump`, and FILE.end
// holds the dump the recorded game ended with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/input_recorder.hpp"

namespace engine {
class Runtime;
}

namespace app {

class SessionRecorder final : public engine::InputRecorder {
public:
    // Creates (or empties) `file`; null, with `error` naming the file and the reason, when it
    // cannot be written.
    static std::unique_ptr<SessionRecorder> open(const std::filesystem::path& file, std::string& error);
    // Writes the remaining frames and the end state.
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The run's shape, before its first frame: size, seed, the store's keys, and the first
    // scene when it is not the splash.
    void begin(engine::Runtime& runtime, std::uint64_t seed, std::string_view first_scene);

    // Input as the window gives it, positions in touch pixels (origin lower left).
    void touch_began(int id, glm::vec2 position) override;
    void touch_moved(int id, glm::vec2 position) override;
    void touch_ended(int id) override;
    void key(engine::Key key) override;
    void window_event(engine::WindowEvent event) override;
    // A stored setting the window changed by itself (F11).
    void setting(std::string_view key, int value) override;

    // One frame of `unscaled_delta` seconds is about to run.
    void frame(float unscaled_delta) override;

private:
    SessionRecorder(std::ofstream out, std::filesystem::path file);
    // Writes the frames counted since the last line, so what follows lands between the right frames.
    void flush_frames();
    void line(const std::string& text);
    std::string script_y(float touch_y) const;  // touch pixels (origin lower left) to script pixels

    std::ofstream out_;
    std::filesystem::path file_;
    engine::Runtime* runtime_ = nullptr;
    std::int64_t pending_frames_ = 0;
    std::optional<float> frame_time_;  // the last `dt` written
    glm::vec2 screen_size_{0.0f};      // the last size written
};

}  // namespace app
