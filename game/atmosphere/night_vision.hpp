// The scope's night vision: an image effect on the view camera that runs each
// rendered frame through the night-vision program, with grain that moves with
// the clock. The level set-up components switch it on and off by enabling the
// component; it starts disabled in the level scenes.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/world/material.hpp"

namespace game {

class NightVision : public engine::Component {
public:
    std::shared_ptr<const engine::Shader> shader;  // "Image Effects/Night Vision", found at start
    glm::vec4 luminence{1.0f};  // only the green component is used: the brightness gain
    float noiseFactor = 0.005f;  // grain strength
    std::shared_ptr<engine::Material> mat;  // made from `shader` at start

    // Finds the shader and makes `mat` with "lum" (the green gain) and "noiseFactor".
    void on_start() override;
    // Sets "time" from the clock and copies the picture through `mat`. An effect switched on
    // after its scene started may render before its start: it makes `mat` here then.
    void on_render_image(engine::RenderImage& image) override;

private:
    // Makes `mat` when it is missing; false (said once in the log) when the build lacks the shader.
    bool make_material();
    bool reported_missing_shader_ = false;
};

}  // namespace game
