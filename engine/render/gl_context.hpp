// An SDL window with an OpenGL 3.3 core context current on the calling thread:
// either a desktop window the player sees, or a hidden one through SDL's
// offscreen driver, which renders with no display at all (headless runs,
// tests, benchmarks). Both load the GL entry points the renderer calls.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Wildscope";
    glm::ivec2 size{1280, 720};  // pixels
    bool fullscreen = false;     // the desktop's own resolution, no mode change
};

class GlContext {
public:
    // Opens a resizable window on the display. Null, with `error` saying why, when there is no
    // display, no OpenGL 3.3 or no window.
    static std::unique_ptr<GlContext> open_window(const WindowSettings& settings, std::string& error);
    // The process's hidden context on the offscreen driver, made on first use and kept until
    // the process ends (a driver frees its memory only when unloaded, which leak checkers cannot
    // follow; and every renderer after the first starts at once). Null, with `error`, when
    // OpenGL cannot be had that way.
    static std::shared_ptr<GlContext> offscreen(std::string& error);

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    // True for the offscreen driver's hidden window, which no one sees and nothing draws into.
    bool hidden() const { return hidden_; }
    // True when the window's own framebuffer has a depth buffer, so that a frame can be drawn
    // straight into it.
    bool window_depth() const { return window_depth_; }
    // Pixels of the window's default framebuffer; zero sides while minimised.
    glm::ivec2 drawable_size() const;
    // Shows the default framebuffer (waits for the display's refresh when vsync is on).
    void swap();
    // Syncs swaps to the display's refresh; false when the driver cannot.
    bool set_vsync(bool on);
    // "llvmpipe (LLVM 15.0.6, 256 bits)": what draws.
    const std::string& renderer_name() const { return renderer_name_; }

private:
    GlContext() = default;
    static std::unique_ptr<GlContext> open_offscreen(std::string& error);
    // Creates the window and context on the video driver already started; "" or why not.
    std::string open(const WindowSettings& settings, bool hidden);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool video_started_ = false;
    bool hidden_ = false;
    bool window_depth_ = false;
    std::string renderer_name_;
};

}  // namespace engine
