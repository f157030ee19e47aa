/*
 * Gets pictures of frames out of the runtime's renderer, adding one on a hidden offscreen context
 * the first time a picture is asked for. A picture is made in a fixed order: the renderer is
 * switched on, the cameras are drawn, the GUI is drawn over them, and the pixels are read last.
 * Failures come back as text, and an empty string means success.
 */
#include "engine/render/screenshot.hpp"

#include "engine/core/runtime.hpp"
#include "engine/render/gl_context.hpp"
#include "engine/render/png.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

namespace {

// The offscreen renderer, added to `runtime` inactive; "" or why OpenGL could not be had.
std::string add_offscreen_renderer(Runtime& runtime) {
    std::string error;
    std::shared_ptr<GlContext> context = GlContext::offscreen(error);
    std::unique_ptr<Renderer> renderer = context ? Renderer::create(context, runtime.log, error) : nullptr;
    if (!renderer) return error;
    // Switched off before the runtime owns it, so the runtime's own frames draw nothing with it
    // until a picture switches it on.
    renderer->active = false;
    runtime.add_system(std::move(renderer));
    return {};
}

// The runtime's renderer; headless runs pay for the offscreen context only once a picture is
// asked for. Null, with `error`, when there can be none.
Renderer* renderer_for_pictures(Runtime& runtime, std::string& error, bool log_failure) {
    // A renderer already in the runtime is used as it is, so later pictures share its context.
    // After a failure nothing was added, and the next call tries again.
    if (Renderer* renderer = runtime.find_system<Renderer>()) return renderer;
    error = add_offscreen_renderer(runtime);
    if (error.empty()) return runtime.find_system<Renderer>();
    if (log_failure) runtime.log.write("render: no renderer: " + error);
    error = "no renderer: " + error;
    return nullptr;
}

constexpr const char* no_size = "nothing was drawn (the screen has no size)";

}  // namespace

std::string install_offscreen_renderer(Runtime& runtime) {
    const std::string error = add_offscreen_renderer(runtime);
    if (!error.empty()) runtime.log.write("render: no renderer: " + error);
    return error;
}

std::string take_screenshot(Runtime& runtime, const std::filesystem::path& file,
                            const std::function<void()>& run_frame) {
    std::string error;
    Renderer* renderer = renderer_for_pictures(runtime, error, true);
    if (!renderer) return error;
    const bool was_active = renderer->active;
    renderer->active = true;
    run_frame();
    renderer->draw_gui(runtime);
    const RgbImage image = renderer->read_pixels();
    renderer->active = was_active;
    if (image.empty()) return no_size;
    return write_png(file, image);
}

std::string read_screen(Runtime& runtime, RgbImage& image) {
    image = RgbImage{};
    std::string error;
    Renderer* renderer = renderer_for_pictures(runtime, error, false);
    if (!renderer) return error;
    // Cameras already drawn this frame are kept; only a frame that skipped them is rendered here.
    if (!renderer->drew_frame()) {
        const bool was_active = renderer->active;
        renderer->active = true;
        renderer->render(runtime.scene());
        renderer->active = was_active;
    }
    renderer->draw_gui(runtime);
    image = renderer->read_pixels();
    return image.empty() ? no_size : "";
}

}  // namespace engine
