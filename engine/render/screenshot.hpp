// Pictures of frames: a renderer on a hidden offscreen context for runs with no
// window, which draws only the frames a picture asks for; the screenshot of the
// next frame that scripts take; and the screen as it stands at the end of a
// frame, which the game's capture key reads.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/image.hpp"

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

// The picture the player sees at the end of this frame: the cameras with the GUI over them, at
// the screen's size. Call it at the end of a frame (an end-of-frame continuation). When the
// renderer did not draw this frame (headless between pictures) it draws it now; a runtime
// without a renderer gets the offscreen one first. Returns "" or why there is no picture
// (`image` is left empty then); nothing is logged, so the caller says it once.
std::string read_screen(Runtime& runtime, RgbImage& image);

}  // namespace engine
