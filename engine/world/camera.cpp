/*
 * Turns a camera object's pose and lens fields into the matrices for drawing and the mapping
 * between pixels and world points. The projection and both point mappings take their angles and
 * planes through lens(), so a bad field value is replaced the same way in each. The view matrix
 * and the point mappings normalise the rotation and leave scale out, which keeps them in
 * agreement. The static lookups pick live cameras out of a scene.
 */
#include "engine/world/camera.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace engine {

namespace {

constexpr float min_field_of_view = 0.01f;  // degrees
constexpr float max_field_of_view = 179.0f;
constexpr float fallback_field_of_view = 60.0f;
constexpr float fallback_near_plane = 0.01f;  // metres
constexpr float fallback_far_span = 1000.0f;  // metres beyond the near plane
// Points this close to the camera plane would divide by zero on their way to the screen.
constexpr float min_screen_depth = 1e-6f;

}  // namespace

// Worked out afresh on each call, since the public fields can change at any time. Near is settled
// before far, because far is judged against it: near -1 and far 0.005 become 0.01 and 1000.01.
Camera::Lens Camera::lens() const {
    Lens l{field_of_view, near_plane, far_plane};
    // Clamping lets NaN through, as every comparison with it is false, so it is replaced first. An
    // infinite angle is left to the clamp.
    if (std::isnan(l.field_of_view)) l.field_of_view = fallback_field_of_view;
    l.field_of_view = std::clamp(l.field_of_view, min_field_of_view, max_field_of_view);
    if (!(l.near_plane > 0) || !std::isfinite(l.near_plane)) l.near_plane = fallback_near_plane;
    if (!(l.far_plane > l.near_plane) || !std::isfinite(l.far_plane)) l.far_plane = l.near_plane + fallback_far_span;
    return l;
}

void Camera::on_create() {
    const Lens l = lens();
    // NaN is unequal even to itself, so a NaN field gets past this test and is logged.
    if (l.field_of_view == field_of_view && l.near_plane == near_plane && l.far_plane == far_plane) return;
    char line[256];
    std::snprintf(line, sizeof line,
                  "camera \"%s\": field of view %g deg, near %g m, far %g m cannot make a view; using %g deg, %g m, %g m",
                  object().name.c_str(), static_cast<double>(field_of_view), static_cast<double>(near_plane),
                  static_cast<double>(far_plane), static_cast<double>(l.field_of_view),
                  static_cast<double>(l.near_plane), static_cast<double>(l.far_plane));
    runtime().log.write(line);
}

bool Camera::renders_layer(int layer) const {
    // The range is tested first because shifting a 32-bit mask by a negative count or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && ((culling_mask >> layer) & 1u) != 0;
}

glm::vec2 Camera::screen_size() const {
    // A minimised window reports nothing; one pixel keeps the maths finite.
    const glm::vec2 size = runtime().screen_size;
    return {size.x >= 1 ? size.x : 1.0f, size.y >= 1 ? size.y : 1.0f};
}

float Camera::aspect() const {
    const glm::vec2 size = screen_size();
    return size.x / size.y;
}

glm::mat4 Camera::view_matrix() const {
    const glm::quat rotation = glm::normalize(transform().rotation());
    // The conjugate is the inverse only for a unit quaternion, hence the normalising above. The
    // translation applies first, so the turn is about the camera's own position.
    const glm::mat4 world_to_camera =
        glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -transform().position());
    // Our camera looks along +z; OpenGL's eye looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * world_to_camera;
}

glm::mat4 Camera::projection_matrix(float aspect_ratio) const {
    const Lens l = lens();
    if (!(aspect_ratio > 0) || !std::isfinite(aspect_ratio)) aspect_ratio = 1.0f;
    return glm::perspectiveRH_NO(glm::radians(l.field_of_view), aspect_ratio, l.near_plane, l.far_plane);
}

glm::vec3 Camera::screen_to_world(const glm::vec3& screen) const {
    const glm::vec2 size = screen_size();
    const float tan_half = std::tan(glm::radians(lens().field_of_view) * 0.5f);
    // Pixels to -1..1 across the screen, then out to the plane `screen.z` metres ahead.
    const glm::vec2 ndc = glm::vec2(screen) / size * 2.0f - 1.0f;
    // On a 200 by 100 screen at 90 degrees, tan_half is 1 and aspect 2: pixel (200, 50) at depth
    // 10 has ndc (1, 0) and lands at local (20, 0, 10).
    const glm::vec3 local(ndc.x * tan_half * aspect() * screen.z, ndc.y * tan_half * screen.z, screen.z);
    return transform().position() + glm::normalize(transform().rotation()) * local;
}

glm::vec3 Camera::world_to_screen(const glm::vec3& world) const {
    const glm::vec2 size = screen_size();
    const float tan_half = std::tan(glm::radians(lens().field_of_view) * 0.5f);
    const glm::vec3 local = glm::inverse(glm::normalize(transform().rotation())) * (world - transform().position());
    // Only the divisor is kept off zero, with its sign, so a point just behind stays behind. The
    // depth returned is the unchanged local.z.
    const float z = std::abs(local.z) < min_screen_depth ? std::copysign(min_screen_depth, local.z) : local.z;
    const glm::vec2 ndc(local.x / (z * tan_half * aspect()), local.y / (z * tan_half));
    const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * size;
    return {pixel.x, pixel.y, local.z};
}

Camera* Camera::main(const Scene& scene) {
    for (Camera* c : scene.find_components<Camera>())
        if (c->is_live() && c->object().tag == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::all(const Scene& scene) {
    std::vector<Camera*> cameras = scene.find_components<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->is_live(); });
    // A NaN depth would break the ordering the sort relies on; it draws as depth 0.
    const auto order = [](const Camera* c) { return std::isnan(c->depth) ? 0.0f : c->depth; };
    // The stable sort keeps cameras of equal depth in the order the scene listed them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [&order](const Camera* a, const Camera* b) { return order(a) < order(b); });
    return cameras;
}

}  // namespace engine
