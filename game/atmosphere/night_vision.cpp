#include "game/atmosphere/night_vision.hpp"

#include <cmath>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/world/image_effect.hpp"

namespace game {

void NightVision::on_start() { make_material(); }

void NightVision::on_render_image(engine::RenderImage& image) {
    if (!make_material()) return;  // the picture passes unchanged
    const engine::Time& clock = runtime().time;
    // Unscaled seconds times this frame's seconds: the grain's seed jumps from frame to frame.
    mat->floats.set("time", std::sin(clock.unscaled_time * clock.delta_time));
    image.blit(*mat);
}

bool NightVision::make_material() {
    if (mat) return true;
    shader = engine::Shader::find(engine::Shader::night_vision);
    if (!shader) {
        if (!reported_missing_shader_)
            runtime().log.write("NightVision on \"" + object().name + "\": no shader \"" +
                                std::string(engine::Shader::night_vision) + "\"; the picture passes unchanged");
        reported_missing_shader_ = true;
        return false;
    }
    mat = std::make_shared<engine::Material>(shader, "NightVision");
    // The program takes the gain as one value: the same on every channel.
    mat->floats.set("lum", luminence.g);
    mat->floats.set("noiseFactor", noiseFactor);
    return true;
}

}  // namespace game
