// A directional light: the sun of an outdoor level. It shines along its
// object's forward axis and is on while its object is active and it is enabled.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Light : public Component {
public:
    glm::vec4 color{1.0f};  // RGBA 0..1
    float intensity = 1.0f; // multiplies colour; 0 is off, about 1 for daylight

    // Unit vector the light travels along (world space).
    glm::vec3 direction() const;

    // Every live light of the scene, in creation order.
    static std::vector<Light*> all(const Scene& scene);
};

}  // namespace engine
