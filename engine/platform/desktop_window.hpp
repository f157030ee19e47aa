// The game in a desktop window: an SDL window with the OpenGL renderer, the
// mouse, touch screen and keys as the game's input, and the main loop at the
// display's refresh (vsync) and the frame rate the game asks for. Closing the
// window quits; a resize changes the screen size the GUI scales to; F11 and
// Alt+Enter flip the player's full-screen setting, which the window follows;
// focus and minimising are passed on to the platform, which the game reads;
// while minimised or out of focus, frames go on but nothing is drawn. Frames
// never come faster than the display's refresh, vsync or not, and keep to a
// schedule at that rate; a frame like the one the window shows is not drawn
// again (the renderer knows), and an uncovered window is drawn afresh.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/runtime.hpp"
#include "engine/input/sdl_input.hpp"

namespace engine {

class GlContext;
class Renderer;

class InputRecorder;

struct WindowOptions {
    glm::ivec2 size{1280, 720};  // pixels, when windowed
    bool fullscreen = false;     // the desktop's resolution, no mode change
};

class DesktopWindow {
public:
    // Opens the window and installs the renderer in `runtime`. Null, with `error` saying what
    // is missing (no display, no OpenGL) and how to run headless instead.
    static std::unique_ptr<DesktopWindow> open(Runtime& runtime, const WindowOptions& options,
                                               std::string& error);
    // Asks the software rasteriser for at most four threads unless the player set
    // LP_NUM_THREADS. It sets an environment variable: call it before any other thread starts
    // and before any OpenGL context exists.
    static void limit_software_rasteriser_threads();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Runs frames until the game quits or the window is closed.
    void run();
    // Writes every frame, touch, key and window event to `recorder` from now on (null: none).
    void record_to(InputRecorder* recorder);
    // What F11 and Alt+Enter do; unset, they flip the platform's full-screen wish.
    std::function<void()> toggle_fullscreen_request;

    Renderer& renderer() const { return *renderer_; }

private:
    DesktopWindow(Runtime& runtime, std::shared_ptr<GlContext> context, Renderer& renderer);
    void read_events();
    // One line in the log: how long the program took to show its first frame.
    void log_first_frame() const;
    void follow_size();
    void read_window_event(int event);
    // True while drawing shows: the window has the focus, is not minimised and has a size.
    bool shown() const;
    void toggle_fullscreen();
    void follow_fullscreen();
    void follow_screen_sleep();
    // Waits out the rest of the frame the game's target frame rate allows.
    void pace(bool drawn);

    Runtime& runtime_;
    std::shared_ptr<GlContext> context_;
    Renderer* renderer_;  // owned by the runtime, as one of its systems
    SdlInput input_;
    int screen_sleep_ = 0;        // the platform's timeout last passed on to SDL
    bool fullscreen_ = false;     // as the window is now
    InputRecorder* recorder_ = nullptr;
    std::chrono::steady_clock::time_point next_frame_;  // when the next frame is due to start
};

}  // namespace engine
