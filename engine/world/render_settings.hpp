// The scene's environment: ambient light, fog and the sky. One set per runtime,
// set by the scene builder and back to these defaults whenever another scene
// loads, so a foggy level never leaves its fog on the menu.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/world/material.hpp"

namespace engine {

class Runtime;

struct RenderSettings {
    glm::vec4 ambient_light{0.2f, 0.2f, 0.2f, 1.0f};  // RGBA 0..1, added to every lit surface
    bool fog = false;
    glm::vec4 fog_color{0.5f, 0.5f, 0.5f, 1.0f};      // RGBA 0..1
    float fog_density = 0.01f;                        // per metre; about 0.01 is a light haze
    std::shared_ptr<Material> sky;  // drawn by cameras that clear to the sky; null: fog colour

    // Share of a surface's own colour left at `distance` metres with exponential squared fog,
    // exp(-(density * distance)^2): 1 near the eye and with fog off, falling toward 0.
    float fog_visibility(float distance) const;

    // The settings of `runtime`'s current scene.
    static RenderSettings& of(Runtime& runtime);
};

}  // namespace engine
