// Pictures of frames with no window: a renderer on a hidden offscreen context
// that draws only the frames a screenshot asks for, and the screenshot itself.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Runtime;

// Adds a renderer on SDL's offscreen driver to `runtime`, drawing nothing until a screenshot
// asks for a frame. Returns "" or why OpenGL could not be had (also logged).
std::string install_offscreen_renderer(Runtime& runtime);

// Runs one frame (`run_frame`) with the runtime's renderer drawing, then writes that frame with
// its GUI to `file` as PNG; a runtime without a renderer gets the offscreen one first. Returns
// "" or why no picture was written (no frame runs when there can be no renderer).
std::string take_screenshot(Runtime& runtime, const std::filesystem::path& file,
                            const std::function<void()>& run_frame);

}  // namespace engine
