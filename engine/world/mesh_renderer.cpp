/*
 * Holds one material slot with a flag for a private copy, and tests visibility per camera.
 */
#include "engine/world/mesh_renderer.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/world/camera.hpp"

namespace engine {

void MeshRenderer::set_shared_material(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    owned_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    // An empty slot stays unowned, so a material put there later is still copied.
    if (!owned_ && material_) {
        material_ = std::make_shared<Material>(*material_);
        material_->name += " (Instance)";
        owned_ = true;
    }
    return material_;
}

bool MeshRenderer::visible_to(const Camera& camera) const {
    return is_live() && mesh && material_ && camera.renders_layer(object().layer());
}

}  // namespace engine
