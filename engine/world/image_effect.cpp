#include "engine/world/image_effect.hpp"

#include "engine/core/scene_object.hpp"

namespace engine {

void RenderImage::blit(const Material& material) {
    applied.push_back(material);
    if (blitter)
        blitter(*this, material);
    else
        destination = source;
}

void apply_image_effects(SceneObject& camera_object, RenderImage& image) {
    image.destination = image.source;
    // Index loop: an effect may add components to the camera.
    const auto& components = camera_object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& effect = *components[i];
        if (!effect.is_live()) continue;
        image.source = std::move(image.destination);
        image.destination = image.source;  // what an effect that blits nothing hands on
        effect.on_render_image(image);
    }
}

}  // namespace engine

