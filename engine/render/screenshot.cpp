#include "engine/render/screenshot.hpp"

#include "engine/core/runtime.hpp"
#include "engine/render/gl_context.hpp"
#include "engine/render/png.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

std::string install_offscreen_renderer(Runtime& runtime) {
    std::string error;
    std::shared_ptr<GlContext> context = GlContext::offscreen(error);
    std::unique_ptr<Renderer> renderer = context ? Renderer::create(context, runtime.log, error) : nullptr;
    if (!renderer) {
        runtime.log.write("render: no renderer: " + error);
        return error;
    }
    renderer->active = false;
    runtime.add_system(std::move(renderer));
    return {};
}

std::string take_screenshot(Runtime& runtime, const std::filesystem::path& file,
                            const std::function<void()>& run_frame) {
    // Headless runs pay for the offscreen context only once a picture is asked for.
    if (!runtime.find_system<Renderer>())
        if (const std::string error = install_offscreen_renderer(runtime); !error.empty()) return "no renderer: " + error;
    Renderer* renderer = runtime.find_system<Renderer>();
    const bool was_active = renderer->active;
    renderer->active = true;
    run_frame();
    renderer->draw_gui(runtime);
    const RgbImage image = renderer->read_pixels();
    renderer->active = was_active;
    if (image.empty()) return "nothing was drawn (the screen has no size)";
    return write_png(file, image);
}

}  // namespace engine
