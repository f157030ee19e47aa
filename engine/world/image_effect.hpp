// Image effects: components on a camera's object that rework the picture the
// camera drew, through a material (the scope's night vision). After drawing a
// camera, the renderer runs its object's live components in order with
// apply_image_effects; each one's on_render_image turns `source` into
// `destination` by blit(material), and the next effect starts from that result.
//
// Headless, a blit copies the picture and records the material it went
// through; the renderer installs a GPU blit in `blitter`.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/texture.hpp"
#include "engine/world/material.hpp"

namespace engine {

class SceneObject;

struct RenderImage {
    Texture source;       // the picture so far
    Texture destination;  // what this effect hands on

    // One blit: a copy of the material as it was at that moment, uniforms and all.
    std::vector<Material> applied;

    // Turns `source` into `destination` through `material`: the GPU pass when a renderer
    // installed one, a plain copy otherwise. Either way the material is recorded.
    void blit(const Material& material);
    std::function<void(RenderImage&, const Material&)> blitter;
};

// Runs the image effects of `camera_object` on the picture in `image.source`, in component
// order; the final picture ends in `image.destination`. An effect that blits nothing passes its
// source on unchanged.
void apply_image_effects(SceneObject& camera_object, RenderImage& image);

}  // namespace engine
