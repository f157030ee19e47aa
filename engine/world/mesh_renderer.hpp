// Draws a mesh with a material at its object's pose. The renderer draws the
// live ones whose object's layer is in a camera's culling mask.
//
// The material slot is shared with other renderers until material() is asked
// for: that gives this renderer its own copy (once), so a tint set on one deer
// does not tint the herd.
#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/world/material.hpp"
#include "engine/world/mesh.hpp"

namespace engine {

class Camera;

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;  // shared by every renderer of the same model; null draws nothing

    // The material in the slot: the shared one, or this renderer's own copy once material()
    // has made it. Changing it changes every renderer that shares it.
    const std::shared_ptr<Material>& shared_material() const { return material_; }
    // Puts `material` in the slot, shared; a copy made before is dropped.
    void set_shared_material(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one the first time, the same copy
    // after that. Null when the slot is empty.
    const std::shared_ptr<Material>& material();
    // True once material() has made this renderer's own copy.
    bool owns_material() const { return owned_; }

    // Live, with a mesh and a material, on a layer `camera` draws.
    bool visible_to(const Camera& camera) const;

private:
    std::shared_ptr<Material> material_;
    bool owned_ = false;
};

}  // namespace engine
