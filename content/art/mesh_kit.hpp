// The one toolkit every model of the game is made with: flat-shaded faces with
// a colour each (slightly varied face to face, so low-poly shapes read well in
// sunlight), and the shapes the models are built from: boxes and tapered boxes,
// lofts through elliptic rings (cylinders, cones, ellipsoids, torsos, necks),
// and side profiles extruded to a thickness (rifle stocks, wings, antler plates).
//
// Winding follows the engine: cross(b - a, c - a) points out of a face.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/world/mesh.hpp"

namespace content::art {

// The colour of one face from its centre and outward normal (the model's own space).
using Paint = std::function<glm::vec3(const glm::vec3& centre, const glm::vec3& normal)>;
Paint solid(const glm::vec3& color);
// `back` on faces that look up or sideways, `belly` on faces that look down (an animal's coat).
Paint countershaded(const glm::vec3& back, const glm::vec3& belly);

// A placement of a shape: translate, then turn by Euler degrees (z, then x, then y), then scale.
glm::mat4 at(const glm::vec3& position, const glm::vec3& degrees = glm::vec3(0.0f),
             const glm::vec3& scale = glm::vec3(1.0f));

// One cross-section of a loft: an ellipse with half-widths `radius` (x, y) at `z`, its centre
// shifted by `offset` (x, y). A ring of radius 0 is a point (the tip of a cone).
struct Ring {
    float z;
    glm::vec2 radius;
    glm::vec2 offset{0.0f};
};

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name, std::uint32_t seed = 1);

    float jitter = 0.06f;  // share of brightness by which faces vary, 0..1

    // The paint of the faces added from now on.
    void paint(Paint paint) { paint_ = std::move(paint); }
    void paint(const glm::vec3& color) { paint_ = solid(color); }

    // One flat face; faces of (nearly) zero area are skipped.
    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Two faces a-b-c and a-c-d.
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);

    // A box of `size` centred on the placement's origin.
    void box(const glm::vec3& size, const glm::mat4& placement = glm::mat4(1.0f));
    // A box from y = 0 to `height` whose bottom is `bottom` (x, z) across and top `top`.
    void tapered_box(const glm::vec2& bottom, const glm::vec2& top, float height,
                     const glm::mat4& placement = glm::mat4(1.0f));
    // A closed loft through `rings` (z ascending) with `segments` corners per ring; ends
    // of non-zero radius are capped flat.
    void loft(std::span<const Ring> rings, int segments, const glm::mat4& placement = glm::mat4(1.0f));
    // A tube along +z from 0 to `length`: a cylinder, a frustum, or a cone when `end` is 0.
    void tube(float start, float end, float length, int segments, const glm::mat4& placement = glm::mat4(1.0f));
    // A tube from point `from` to point `to`, `start` and `end` its radii there.
    void rod(const glm::vec3& from, const glm::vec3& to, float start, float end, int segments,
             const glm::mat4& placement = glm::mat4(1.0f));
    // An ellipsoid of half-axes `radii` with `segments` corners around z and `rings` bands.
    void ellipsoid(const glm::vec3& radii, int segments, int rings, const glm::mat4& placement = glm::mat4(1.0f));
    // A lumpy ellipsoid: each corner's distance from the centre varies by up to `roughness`
    // (a share, 0..1), the same corner always alike, so rocks, bushes and crowns stay closed.
    void blob(const glm::vec3& radii, int segments, int rings, float roughness, std::uint32_t seed,
              const glm::mat4& placement = glm::mat4(1.0f));
    // A side profile (u along z, v along y; any simple polygon, either way round) extruded
    // `thickness` across x, centred on x = 0.
    void extrude(std::span<const glm::vec2> profile, float thickness, const glm::mat4& placement = glm::mat4(1.0f));
    // The finished mesh; the builder is empty afterwards.
    engine::Mesh take();
    // The finished mesh, ready to share between renderers.
    std::shared_ptr<const engine::Mesh> share() { return std::make_shared<const engine::Mesh>(take()); }

private:
    // Adds a-b-c moved by `placement`; a mirroring placement has its winding turned back.
    void face(const glm::mat4& placement, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void face_quad(const glm::mat4& placement, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                   const glm::vec3& d);
    // Bands of quads between `ring_count` rings of `segments` corners each, corner(i, j) giving
    // corner j of ring i (j may reach `segments`, meaning 0 again); caps close the end rings.
    template <class Corner, class Centre>
    void sweep(int ring_count, int segments, const Corner& corner, const Centre& centre, const glm::mat4& placement);

    engine::Mesh mesh_;
    Paint paint_;
    std::uint32_t seed_;
};

// Triangles (index triples) that cover a simple polygon, by ear clipping; the corners of each
// triple run the same way round as the polygon. Empty for fewer than three corners.
std::vector<std::uint32_t> triangulate(std::span<const glm::vec2> polygon);

}  // namespace content::art
