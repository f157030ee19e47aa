/*
 * Takes a light's direction from its object's pose and gathers a scene's lights, leaving out those
 * that are not live.
 */
#include "engine/world/light.hpp"

#include "engine/core/scene.hpp"

namespace engine {

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

std::vector<Light*> Light::all(const Scene& scene) {
    std::vector<Light*> lights = scene.find_components<Light>();
    std::erase_if(lights, [](const Light* l) { return !l->is_live(); });
    return lights;
}

}  // namespace engine
