#include "engine/render/gl_context.hpp"

#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "engine/render/gl.hpp"

namespace engine {

namespace {

constexpr int gl_major = 3;
constexpr int gl_minor = 3;
constexpr int window_depth_bits = 24;
// Drivers that run without a screen: picked when nothing else works, so a window on them is
// no window a player could see.
constexpr std::string_view headless_drivers[] = {"offscreen", "dummy"};

bool headless_driver(std::string_view name) {
    for (std::string_view d : headless_drivers)
        if (name == d) return true;
    return false;
}

std::string sdl_error() {
    const char* e = SDL_GetError();
    return e && *e ? e : "no reason given";
}

}  // namespace

std::unique_ptr<GlContext> GlContext::open_window(const WindowSettings& settings, std::string& error) {
    // Without either, SDL would only probe its way to a headless driver, with noise on the way.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    std::unique_ptr<GlContext> context(new GlContext());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "no display was found (" + sdl_error() + ")";
        return nullptr;
    }
    context->video_started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && headless_driver(driver) && !(asked && std::string_view(asked) == driver)) {
        error = "no display was found (SDL fell back to its \"" + std::string(driver) + "\" video driver)";
        return nullptr;
    }
    error = context->open(settings, false);
    if (!error.empty()) return nullptr;
    return context;
}

std::shared_ptr<GlContext> GlContext::offscreen(std::string& error) {
    // Never destroyed: reachable to the end, so nothing the driver holds reads as a leak.
    static const auto* made = new std::shared_ptr<GlContext>(open_offscreen(error));
    static const std::string failure = error;
    if (!*made) error = failure;
    return *made;
}

std::unique_ptr<GlContext> GlContext::open_offscreen(std::string& error) {
    std::unique_ptr<GlContext> context(new GlContext());
    // The driver is chosen when video starts (a desktop window opened earlier keeps its own);
    // afterwards the hint goes back to what the environment says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        error = "SDL's offscreen video driver did not start (" + sdl_error() + ")";
        return nullptr;
    }
    context->video_started_ = true;
    error = context->open(WindowSettings{"Wildscope (offscreen)", {64, 64}, false}, true);
    if (!error.empty()) return nullptr;
    return context;
}

std::string GlContext::open(const WindowSettings& settings, bool hidden) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl_major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl_minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A window the player sees is drawn into directly (with depth) whenever nothing reads the
    // frame back as a texture; the hidden one only ever receives copies: colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, hidden ? 0 : window_depth_bits);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (hidden)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE | (settings.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0});
    hidden_ = hidden;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.size.x, settings.size.y, flags);
    if (!window_ && !hidden) {
        // A display with no depth buffer for its windows still gets a window: its frames are
        // then drawn in the renderer's targets and copied.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.size.x, settings.size.y, flags);
    }
    if (!window_)
        return (hidden ? "OpenGL is not available through the offscreen driver (" : "no window could be opened (") +
               sdl_error() + ")";
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return "OpenGL 3.3 is not available (" + sdl_error() + ")";
    if (const std::string missing = gl::load_functions(); !missing.empty())
        return "OpenGL 3.3 is not available (the driver lacks " + missing + ")";
    int depth_bits = 0;
    window_depth_ = !hidden && SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth_bits) == 0 && depth_bits > 0;
    const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    renderer_name_ = name ? name : "an unnamed OpenGL driver";
    return {};
}

GlContext::~GlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlContext::drawable_size() const {
    glm::ivec2 size{0, 0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return {0, 0};
    return size;
}

void GlContext::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool GlContext::set_vsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

}  // namespace engine
