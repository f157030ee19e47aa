// A view into the scene from its object's pose: the lens (field of view and
// clip planes), which layers it draws, how it clears, and the mapping between
// screen pixels and world points. The renderer draws every live camera in
// order of depth, each through view_matrix() and projection_matrix().
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

enum class ClearMode {
    sky,         // clears colour and depth, then draws the sky
    depth_only,  // keeps the picture of the cameras drawn before (a weapon view over the world)
};

class Camera : public Component {
public:
    float field_of_view = 60.0f;  // vertical, degrees; the scope zooms by narrowing it
    float near_plane = 0.3f;      // metres along the view
    float far_plane = 1000.0f;    // metres along the view
    float depth = 0.0f;           // draw order: lower first, higher ones draw over it
    std::uint32_t culling_mask = 0xFFFFFFFFu;  // bit n set: draws objects on layer n
    ClearMode clear_mode = ClearMode::sky;

    // Logs a lens the scene data got wrong, once, naming what the maths will use instead.
    void on_create() override;

    // True when objects on `layer` (0..31) show in this camera.
    bool renders_layer(int layer) const;
    // Screen width over height, from the runtime's screen size.
    float aspect() const;

    // World to OpenGL eye space (right-handed, looking down -z); the object's scale is ignored.
    glm::mat4 view_matrix() const;
    // Eye space to OpenGL clip space (depth -1..1) for a screen of that aspect.
    glm::mat4 projection_matrix(float aspect) const;

    // Screen pixel (x, y, origin at the lower left) and z metres along the view to a world
    // point: (0, 0, near_plane) is the lower-left corner of the near plane.
    glm::vec3 screen_to_world(const glm::vec3& screen) const;
    // World point to (x, y) screen pixels (origin lower left) and its depth in metres along the
    // view, negative behind the camera.
    glm::vec3 world_to_screen(const glm::vec3& world) const;

    // The first live camera whose object is tagged "MainCamera", or null.
    static Camera* main(const Scene& scene);
    // Every live camera, in drawing order (depth ascending; creation order among equals).
    static std::vector<Camera*> all(const Scene& scene);

private:
    // The lens the maths uses: the fields, with values that would break it replaced.
    struct Lens {
        float field_of_view, near_plane, far_plane;
    };
    Lens lens() const;
    glm::vec2 screen_size() const;
};

}  // namespace engine
