/*
 * Builds flat-shaded, coloured triangle meshes out of simple solids. Each shape method works out
 * corners and hands them through face_quad, sweep or directly to face, the one place that appends
 * to the mesh. There a face is placed, its winding settled, its size tested and its colour taken
 * from the current paint, so paint and jitter must be set before the shape they are meant for. The
 * round shapes share sweep, and extrude relies on triangulate for its two ends. Taking the mesh
 * out ends one model and leaves the builder usable for the next.
 */
#include "content/art/mesh_kit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/noise.hpp"
#include "engine/core/transform.hpp"

namespace content::art {

namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
constexpr float min_face_area = 1e-10f;  // square metres; below it a face is a sliver or a point

float cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for a counter-clockwise polygon, negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float signed_area(std::span<const glm::vec2> polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        area += cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area * 0.5f;
}

// Needs a, b, c counter-clockwise. A point on an edge or corner counts as inside, so an ear that
// merely touches another corner is not clipped.
bool inside_triangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return cross2(b - a, p - a) >= 0 && cross2(c - b, p - b) >= 0 && cross2(a - c, p - c) >= 0;
}

}  // namespace

Paint solid(const glm::vec3& color) {
    return [color](const glm::vec3&, const glm::vec3&) { return color; };
}

Paint countershaded(const glm::vec3& back, const glm::vec3& belly) {
    // The blend is gradual: all back at normal.y of -0.2 and above, half and half at -0.4, all
    // belly from -0.6 down.
    return [back, belly](const glm::vec3&, const glm::vec3& normal) {
        // Faces turned more than about 25 degrees below the horizon take the belly colour.
        return glm::mix(back, belly, glm::smoothstep(-0.2f, -0.6f, normal.y));
    };
}

// The matrix acts right to left on a point, so scale comes first, in the shape's own axes. A
// negative scale on one axis mirrors the shape, which face() allows for.
glm::mat4 at(const glm::vec3& position, const glm::vec3& degrees, const glm::vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::euler_to_quat(degrees)),
                      scale);
}

// Faces added before the first paint() call are light grey.
MeshBuilder::MeshBuilder(std::string name, std::uint32_t seed) : paint_(solid(glm::vec3(0.8f))), seed_(seed) {
    mesh_.name = std::move(name);
}

void MeshBuilder::face(const glm::mat4& placement, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 pa(placement * glm::vec4(a, 1)), pb(placement * glm::vec4(b, 1)), pc(placement * glm::vec4(c, 1));
    // A negative determinant means the placement mirrors, which would turn the face inside out;
    // swapping b and c below keeps the normal pointing outward.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    const glm::vec3 p0 = pa, p1 = mirrored ? pc : pb, p2 = mirrored ? pb : pc;
    // Taken from the placed corners, so the normal stays right under uneven scaling without a
    // separate normal matrix.
    const glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    const float twice_area = glm::length(n);
    // Written as a negation so that a NaN length is dropped too. This also guards the division
    // below; shapes count on it to discard collapsed faces at tips and poles.
    if (!(twice_area > 2 * min_face_area)) return;
    const glm::vec3 normal = n / twice_area;
    const glm::vec3 centre = (p0 + p1 + p2) / 3.0f;
    // Depends only on the placed centre and the seed, so the same model built again gets the same
    // shades. With jitter 0.06, a speckle of 0.5 leaves the paint as it is and a speckle of 1
    // brightens it by 6 percent.
    const float shade = 1.0f + jitter * (2.0f * speckle(centre, seed_) - 1.0f);
    const glm::vec4 color(glm::clamp(paint_(centre, normal) * shade, 0.0f, 1.0f), 1.0f);
    // Every face gets three vertices of its own, since shared ones could not carry a separate
    // normal and colour per face. The index must be read before the pushes.
    const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
    for (const glm::vec3& p : {p0, p1, p2}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(normal);
        mesh_.colors.push_back(color);
        mesh_.uvs.emplace_back(0.0f);
    }
    mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2});
}

void MeshBuilder::face_quad(const glm::mat4& placement, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                            const glm::vec3& d) {
    // When c and d coincide the second face vanishes, and when a and b coincide the first does, so
    // a quad running into a point leaves one good triangle.
    face(placement, a, b, c);
    face(placement, a, c, d);
}

void MeshBuilder::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    face(glm::mat4(1.0f), a, b, c);
}

void MeshBuilder::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    face_quad(glm::mat4(1.0f), a, b, c, d);
}

void MeshBuilder::box(const glm::vec3& size, const glm::mat4& placement) {
    // tapered_box stands on y = 0, so it is lowered by half its height first: a height of 2 runs
    // from -1 to 1.
    tapered_box({size.x, size.z}, {size.x, size.z}, size.y,
                placement * glm::translate(glm::mat4(1.0f), {0, -size.y * 0.5f, 0}));
}

void MeshBuilder::tapered_box(const glm::vec2& bottom, const glm::vec2& top, float height, const glm::mat4& placement) {
    const glm::vec2 b = bottom * 0.5f, t = top * 0.5f;
    // Corners counter-clockwise seen from above, starting at the back left.
    const std::array<glm::vec3, 4> lo = {glm::vec3(-b.x, 0, -b.y), glm::vec3(-b.x, 0, b.y), glm::vec3(b.x, 0, b.y),
                                         glm::vec3(b.x, 0, -b.y)};
    const std::array<glm::vec3, 4> hi = {glm::vec3(-t.x, height, -t.y), glm::vec3(-t.x, height, t.y),
                                         glm::vec3(t.x, height, t.y), glm::vec3(t.x, height, -t.y)};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        face_quad(placement, lo[i], lo[j], hi[j], hi[i]);
    }
    face_quad(placement, hi[0], hi[1], hi[2], hi[3]);
    // Walked backwards so that it faces down.
    face_quad(placement, lo[3], lo[2], lo[1], lo[0]);
}

// Faces point outward only if the rings ascend in z and the corners turn from x towards y. Needs
// at least one ring, which loft and blob ensure before calling.
template <class Corner, class Centre>
void MeshBuilder::sweep(int ring_count, int segments, const Corner& corner, const Centre& centre,
                        const glm::mat4& placement) {
    for (int i = 0; i + 1 < ring_count; ++i)
        for (int j = 0; j < segments; ++j)
            face_quad(placement, corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j));
    // Flat caps on open ends (a point ring closes itself: its faces above have no area).
    const int last = ring_count - 1;
    for (int j = 0; j < segments; ++j) {
        // The two caps run opposite ways round, the first facing -z and the last +z.
        face(placement, centre(0), corner(0, j + 1), corner(0, j));
        face(placement, centre(last), corner(last, j), corner(last, j + 1));
    }
}

void MeshBuilder::loft(std::span<const Ring> rings, int segments, const glm::mat4& placement) {
    if (rings.size() < 2 || segments < 3) return;
    const auto corner = [&](int i, int j) {
        const Ring& ring = rings[static_cast<std::size_t>(i)];
        // The wrap makes corner `segments` exactly equal to corner 0; an angle of a full turn
        // would round slightly differently and leave a hairline seam.
        const float a = two_pi * static_cast<float>(j % segments) / static_cast<float>(segments);
        return glm::vec3(ring.offset.x + ring.radius.x * std::cos(a), ring.offset.y + ring.radius.y * std::sin(a),
                         ring.z);
    };
    const auto centre = [&](int i) {
        const Ring& ring = rings[static_cast<std::size_t>(i)];
        return glm::vec3(ring.offset, ring.z);
    };
    sweep(static_cast<int>(rings.size()), segments, corner, centre, placement);
}

void MeshBuilder::blob(const glm::vec3& radii, int segments, int bands, float roughness, std::uint32_t seed,
                       const glm::mat4& placement) {
    if (bands < 2 || segments < 3) return;
    // Rings run from the pole at -z to the one at +z, the ascending order sweep needs. With 4
    // bands, ring 1 lies at 45 degrees: about 0.71 of the radii across and at -0.71 of radii.z.
    const auto corner = [&](int i, int j) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(bands);
        const float a = two_pi * static_cast<float>(j % segments) / static_cast<float>(segments);
        // The poles are single points (exactly: a sliver between two nearly equal corners
        // would get a normal from rounding), so they take one value whatever the corner.
        const bool pole = i == 0 || i == bands;
        // Scales the whole corner, moving it along its line from the centre. With roughness 0.4, a
        // hash of 1 gives 1.2 and a hash of 0 gives 0.8.
        const float lump = 1.0f + roughness * (hash01(i, pole ? 0 : j % segments, seed) - 0.5f);
        const float ring = pole ? 0.0f : std::sin(polar);
        return lump * glm::vec3(radii.x * ring * std::cos(a), radii.y * ring * std::sin(a),
                                -radii.z * (i == 0 ? 1.0f : i == bands ? -1.0f : std::cos(polar)));
    };
    sweep(bands + 1, segments, corner, [&](int i) { return corner(i, 0); }, placement);
}

void MeshBuilder::tube(float start, float end, float length, int segments, const glm::mat4& placement) {
    const std::array<Ring, 2> rings = {Ring{0, glm::vec2(start)}, Ring{length, glm::vec2(end)}};
    loft(rings, segments, placement);
}

void MeshBuilder::rod(const glm::vec3& from, const glm::vec3& to, float start, float end, int segments,
                      const glm::mat4& placement) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // Coinciding ends give no direction, so nothing is added.
    if (!(length > 0)) return;
    // A frame whose z runs along the rod; x is any direction square to it.
    const glm::vec3 z = d / length;
    // World y is the helper axis unless the rod lies within about 26 degrees of it, where the
    // cross product would shrink towards zero; then x is used.
    const glm::vec3 x = glm::normalize(glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z));
    // This order keeps the frame right-handed, so it does not count as mirroring.
    const glm::vec3 y = glm::cross(z, x);
    const glm::mat4 frame(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(from, 1));
    tube(start, end, length, segments, placement * frame);
}

void MeshBuilder::ellipsoid(const glm::vec3& radii, int segments, int bands, const glm::mat4& placement) {
    // Roughness 0 makes every lump 1, so the seed has no effect.
    blob(radii, segments, bands, 0.0f, 0, placement);
}

void MeshBuilder::extrude(std::span<const glm::vec2> profile, float thickness, const glm::mat4& placement) {
    if (profile.size() < 3) return;
    // A copy, because the winding of the side and end faces below assumes counter-clockwise order.
    std::vector<glm::vec2> ccw(profile.begin(), profile.end());
    if (signed_area(ccw) < 0) std::reverse(ccw.begin(), ccw.end());
    const float h = thickness * 0.5f;
    const auto side = [&](std::size_t k, float x) { return glm::vec3(x, ccw[k].y, ccw[k].x); };
    const std::size_t n = ccw.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t m = (k + 1) % n;
        face_quad(placement, side(k, -h), side(k, h), side(m, h), side(m, -h));
    }
    // The indices refer to the possibly reversed copy, so they must be looked up through side(),
    // not in `profile`.
    const std::vector<std::uint32_t> caps = triangulate(ccw);
    for (std::size_t i = 0; i + 2 < caps.size(); i += 3) {
        const std::uint32_t a = caps[i], b = caps[i + 1], c = caps[i + 2];
        face(placement, side(a, -h), side(b, -h), side(c, -h));
        face(placement, side(a, h), side(c, h), side(b, h));
    }
}

engine::Mesh MeshBuilder::take() {
    engine::Mesh done = std::move(mesh_);
    // A moved-from mesh has no guaranteed contents, hence the fresh one. The name, paint, seed and
    // jitter carry over to the next model.
    mesh_ = engine::Mesh{};
    mesh_.name = done.name;
    return done;
}

std::vector<std::uint32_t> triangulate(std::span<const glm::vec2> polygon) {
    std::vector<std::uint32_t> out;
    if (polygon.size() < 3) return out;
    const bool ccw = signed_area(polygon) >= 0;
    std::vector<std::uint32_t> left(polygon.size());
    // Lists the corners still uncovered, counter-clockwise: a clockwise square starts as 3, 2, 1,
    // 0.
    for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = ccw ? i : static_cast<std::uint32_t>(left.size() - 1 - i);
    // Clip one ear at a time: a convex corner whose triangle holds no other corner.
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::size_t p = (i + left.size() - 1) % left.size(), q = (i + 1) % left.size();
            const glm::vec2 a = polygon[left[p]], b = polygon[left[i]], c = polygon[left[q]];
            // Skips corners that bend inward or lie on a straight line.
            if (cross2(b - a, c - b) <= 0) continue;
            bool empty = true;
            for (std::size_t k = 0; k < left.size() && empty; ++k)
                if (k != p && k != i && k != q && inside_triangle(polygon[left[k]], a, b, c)) empty = false;
            if (!empty) continue;
            out.insert(out.end(), {left[p], left[i], left[q]});
            // Each clip removes one corner, so n corners yield n - 2 triangles: a pentagon gives
            // two ears and the final three corners.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;  // not a simple polygon: keep what was covered
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    // Restores the input's direction: for the clockwise square, ear 0, 3, 2 becomes 0, 2, 3.
    if (!ccw)
        for (std::size_t i = 0; i + 2 < out.size(); i += 3) std::swap(out[i + 1], out[i + 2]);
    return out;
}

}  // namespace content::art
