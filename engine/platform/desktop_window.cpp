#include "engine/platform/desktop_window.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/input/input_recorder.hpp"
#include "engine/platform/window_events.hpp"
#include "engine/render/gl_context.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics start, before main: start-up is counted from here (the
// loader's linking before it is not).
const Clock::time_point program_start = Clock::now();

constexpr const char* headless_hint = "to play without a window, run headless: wildscope --headless --script FILE";
// While minimised or in the background nothing is drawn, so the loop holds itself to this.
constexpr float shortest_frame = 1e-6f;  // seconds
constexpr int hidden_frame_rate = 30;  // frames per second
// The display's refresh when SDL cannot tell it.
constexpr int unknown_refresh_rate = 60;  // frames per second
// Mesa's software rasteriser starts a thread a core. Past four they draw a 1280x720 frame no
// sooner at 60 frames a second, yet each one costs CPU every frame: a hunt took 1.2 cores with
// four threads and 1.5 with fifteen.
constexpr unsigned software_rasteriser_threads = 4;

// The refresh of the display the window is on, in frames per second.
int refresh_rate(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return unknown_refresh_rate;
    return mode.refresh_rate;
}

}  // namespace

void DesktopWindow::limit_software_rasteriser_threads() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::string threads = std::to_string(std::min(cores, software_rasteriser_threads));
    ::setenv("LP_NUM_THREADS", threads.c_str(), 0);  // the player's own count stands
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(Runtime& runtime, const WindowOptions& options,
                                                   std::string& error) {
    SdlInput::keep_mouse_and_touch_apart();
    std::string why;
    std::shared_ptr<GlContext> context =
        GlContext::open_window({"Wildscope", options.size, options.fullscreen}, why);
    std::unique_ptr<Renderer> renderer = context ? Renderer::create(context, runtime.log, why) : nullptr;
    if (!renderer) {
        error = why + "; " + headless_hint;
        return nullptr;
    }
    if (!context->set_vsync(true)) runtime.log.write("window: the driver cannot sync to the display; frames are paced by time");
    runtime.log.write("window: drawing with " + context->renderer_name());
    Renderer& installed = *renderer;
    runtime.add_system(std::move(renderer));
    auto window = std::unique_ptr<DesktopWindow>(new DesktopWindow(runtime, std::move(context), installed));
    window->fullscreen_ = options.fullscreen;
    runtime.platform().set_fullscreen(options.fullscreen);  // or the first frame would undo it
    return window;
}

DesktopWindow::DesktopWindow(Runtime& runtime, std::shared_ptr<GlContext> context,
                             Renderer& renderer)
    : runtime_(runtime), context_(std::move(context)), renderer_(&renderer), input_(runtime.input) {
    follow_size();
}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::record_to(InputRecorder* recorder) {
    recorder_ = recorder;
    input_.record_to(recorder);
}

void DesktopWindow::run() {
    Clock::time_point last = Clock::now();
    next_frame_ = last;
    bool shown_once = false;
    while (!runtime_.platform().quit_requested()) {
        const Clock::time_point frame_start = Clock::now();
        read_events();
        if (runtime_.platform().quit_requested()) break;
        follow_screen_sleep();
        follow_fullscreen();
        const bool visible = shown();
        renderer_->active = visible;
        // At least the shortest frame a script can name, so a recording replays it exactly.
        const float frame_time = std::max(std::chrono::duration<float>(frame_start - last).count(), shortest_frame);
        if (recorder_) recorder_->frame(frame_time);
        runtime_.frame(frame_time);
        last = frame_start;
        if (visible) {
            renderer_->draw_gui(runtime_);
            renderer_->present();
            if (!shown_once) log_first_frame();
            shown_once = true;
        }
        pace(visible);
    }
}

void DesktopWindow::log_first_frame() const {
    // The steady clock's own reading too, so a script that noted it before starting the
    // process can count from there.
    const Clock::time_point now = Clock::now();
    char line[128];
    std::snprintf(line, sizeof line, "window: first frame shown %.0f ms after the program started (steady clock %.4f s)",
                  std::chrono::duration<double, std::milli>(now - program_start).count(),
                  std::chrono::duration<double>(now.time_since_epoch()).count());
    runtime_.log.write(line);
}

void DesktopWindow::read_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            runtime_.platform().quit();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) read_window_event(event.window.event);
        if (input_.feed(event) == WindowRequest::toggle_fullscreen) toggle_fullscreen();
    }
}

bool DesktopWindow::shown() const {
    const glm::ivec2 drawable = context_->drawable_size();
    const bool minimised = (SDL_GetWindowFlags(context_->window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    // Until the window manager says otherwise the window has the focus: a desktop without one
    // never hands it out.
    return !runtime_.platform().in_background() && !minimised && drawable.x > 0 && drawable.y > 0;
}

void DesktopWindow::follow_size() {
    glm::ivec2 points{0, 0};
    SDL_GetWindowSize(context_->window(), &points.x, &points.y);
    const glm::ivec2 pixels = context_->drawable_size();
    input_.set_window_size(points, pixels);
    // A window of no size keeps the last real screen size: the GUI never scales by zero.
    if (pixels.x > 0 && pixels.y > 0) runtime_.screen_size = glm::vec2(pixels);
}

void DesktopWindow::read_window_event(int event) {
    if (event == SDL_WINDOWEVENT_SIZE_CHANGED) follow_size();
    // A frame like the one before is not drawn again, so a window that lost its picture says so.
    if (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->window_damaged();
    std::optional<WindowEvent> window_event;
    if (event == SDL_WINDOWEVENT_FOCUS_LOST) window_event = WindowEvent::focus_lost;
    if (event == SDL_WINDOWEVENT_FOCUS_GAINED) window_event = WindowEvent::focus_gained;
    if (event == SDL_WINDOWEVENT_MINIMIZED) window_event = WindowEvent::minimised;
    if (event == SDL_WINDOWEVENT_RESTORED) window_event = WindowEvent::restored;
    if (!window_event) return;
    apply_window_event(runtime_.platform(), *window_event);
    if (recorder_) recorder_->window_event(*window_event);
}

void DesktopWindow::toggle_fullscreen() {
    // The game keeps full screen as a setting of the player's and lends the window its toggle.
    if (toggle_fullscreen_request) toggle_fullscreen_request();
    else runtime_.platform().set_fullscreen(!runtime_.platform().fullscreen());
}

void DesktopWindow::follow_fullscreen() {
    const bool wanted = runtime_.platform().fullscreen();
    if (wanted == fullscreen_) return;
    fullscreen_ = wanted;
    if (SDL_SetWindowFullscreen(context_->window(), wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        runtime_.log.write(std::string("window: fullscreen could not be toggled (") + SDL_GetError() + ")");
    follow_size();
}

void DesktopWindow::follow_screen_sleep() {
    const int timeout = runtime_.platform().screen_sleep_timeout();
    if (timeout == screen_sleep_) return;
    screen_sleep_ = timeout;
    if (timeout < 0)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopWindow::pace(bool drawn) {
    // Without the game's own rate, the display's refresh: where vsync blocks, the swap has
    // already waited that long and this sleeps no more; where it does not (a software driver),
    // the sleep keeps a menu from drawing hundreds of frames a second on every core.
    int rate = runtime_.time.target_frame_rate > 0 ? runtime_.time.target_frame_rate : refresh_rate(context_->window());
    if (!drawn) rate = std::min(rate, hidden_frame_rate);
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // Frames keep to a schedule, so a late wake-up is made up by the next frame and the rate
    // holds on average; a loop a whole frame behind starts the schedule afresh rather than
    // hurrying to catch up.
    next_frame_ += frame;
    const Clock::time_point now = Clock::now();
    if (next_frame_ + frame < now) next_frame_ = now;
    std::this_thread::sleep_until(next_frame_);
}

}  // namespace engine
