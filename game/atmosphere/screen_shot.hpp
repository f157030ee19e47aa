// The capture key: K (or F12) saves the picture on the screen, GUI and all, as
// a PNG file "testscreen-N.png" in the "screenshots" folder of the game's data
// folder. One object carries it from the first menu scene through every later
// load; a copy that a reload of that scene brings finds it there and removes
// itself, so one press writes one file.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/image.hpp"

namespace game {

class ScreenShot : public engine::Component {
public:
    // Number of the next file. Before each write it moves past the highest number already in
    // the folder, so a new run never overwrites an older capture.
    int count = 0;

    // Presses closer together than this (seconds of real time, so it holds while paused) are
    // ignored: each capture draws, reads and encodes the whole screen on the main thread.
    static constexpr double min_capture_spacing = 0.25;

    // Survives scene loads; a copy that finds another one alive removes itself.
    void on_create() override;
    // K or F12 went down: starts ScreenshotEncode.
    void on_frame() override;
    // Captures still in flight are dropped with the object (at exit); the log says how many.
    void on_destroy() override;

    // Waits for the end of the frame, reads the screen, waits one frame and writes the file.
    engine::Task ScreenshotEncode();

    // Where captures go: "screenshots" in the data folder (empty when the game keeps none).
    std::filesystem::path folder() const;

private:
    // Writes `screen` as the next numbered file; "" or why not.
    std::string write(const engine::RgbImage& screen);
    // One log line per failure; the same failure again is not repeated until a capture succeeds.
    void report_failure(const std::string& why);

    double last_start_ = -min_capture_spacing;  // unscaled seconds at the last capture begun
    double last_press_ = -min_capture_spacing;  // and at the last press
    bool burst_reported_ = false;               // the ignored presses of this burst were logged
    int in_flight_ = 0;
    std::string last_failure_;
};

}  // namespace game
