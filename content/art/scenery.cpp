#include "content/art/scenery.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "content/art/mesh_kit.hpp"
#include "content/art/noise.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"

namespace content::art {

namespace {

constexpr glm::vec3 bark{0.33f, 0.24f, 0.16f};
constexpr glm::vec3 snow{0.93f, 0.95f, 0.98f};
constexpr glm::vec3 up_x{-90, 0, 0};  // turns a loft's +z axis to +y

// A number in [lo, hi] fixed by the variant and a slot, so each variant keeps its looks.
float pick(int variant, int slot, float lo, float hi) {
    // The kind is not part of the hash, so the same variant and slot give the same fraction in
    // different makers. Within one maker, values that should differ independently need different
    // slots.
    return glm::mix(lo, hi, hash01(variant, slot, 0xA57u));
}

glm::vec3 vary(const glm::vec3& color, int variant, float amount) {
    // One factor scales all three channels, which keeps the hue. An amount of 0.15 gives factors
    // from 0.85 to 1.15.
    return color * (1.0f + amount * (2.0f * hash01(variant, 99, 0x51u) - 1.0f));
}

// A conifer comes in two builds of the same size and colours: `far` is the stand-in drawn while it
// looks small, with fewer corners round its trunk and tiers. (The other kinds keep one build:
// the lumps of a crown, bush or rock follow its corners, so fewer corners would change its shape.)
engine::Mesh conifer(int v, bool snowy, bool far) {
    MeshBuilder b(snowy ? "snowy_conifer" : "conifer", static_cast<std::uint32_t>(v) + 1u);
    const float height = pick(v, 0, 7.5f, 11.5f);
    b.paint(bark);
    b.tube(0.22f, 0.08f, height * 0.45f, far ? 3 : 5, at({0, 0, 0}, up_x));
    const glm::vec3 needles = vary({0.13f, 0.27f, 0.14f}, v, 0.15f);
    // Corners round each tier, and the upward lean above which a face holds snow. A facet of a
    // cone with fewer corners lies nearer the axis and so leans up less, by the ratio of the
    // cosines of half a corner's angle: the far build's threshold follows, so that the same
    // faces carry snow.
    constexpr int full_sides = 7, far_sides = 5;
    const int sides = far ? far_sides : full_sides;
    constexpr float pi = std::numbers::pi_v<float>;
    const float snow_above = 0.55f * std::cos(pi / static_cast<float>(sides)) / std::cos(pi / full_sides);
    if (snowy) {
        b.paint([needles, snow_above](const glm::vec3&, const glm::vec3& n) {
            return n.y > snow_above ? snow : needles;
        });
    } else {
        b.paint(needles);
    }
    // Stacked cones, widest at the bottom; each one's rim droops below the one above. From afar
    // a green cone runs straight from its rim to its tip; a snowy one keeps its drooping rim,
    // which carries its snow.
    constexpr int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
        const float f = static_cast<float>(i) / tiers;
        const float base = height * (0.18f + 0.2f * static_cast<float>(i));
        const float radius = height * (0.26f - 0.05f * static_cast<float>(i)) * pick(v, 10 + i, 0.9f, 1.1f);
        const std::array<Ring, 3> rings = {Ring{0, glm::vec2(radius)}, Ring{height * 0.06f, glm::vec2(radius * 0.8f)},
                                           Ring{height * (0.36f - 0.06f * f), glm::vec2(0)}};
        const std::array<Ring, 2> plain = {rings[0], rings[2]};
        const glm::mat4 placement = at({0, base, 0}, {-90, pick(v, 20 + i, 0, 60), 0});
        if (far && !snowy)
            b.loft(plain, sides, placement);
        else
            b.loft(rings, sides, placement);
    }
    return b.take();
}

engine::Mesh broadleaf(int v) {
    MeshBuilder b("broadleaf", static_cast<std::uint32_t>(v) + 11u);
    const float height = pick(v, 0, 6.0f, 9.0f);
    b.paint(bark);
    b.tube(0.28f, 0.16f, height * 0.55f, 6, at({0, 0, 0}, up_x));
    // A side branch that starts inside the trunk at 0.4 of the height and climbs at 50 degrees,
    // ending near 0.63, among the lumps of the crown.
    b.tube(0.12f, 0.05f, height * 0.3f, 4, at({0, height * 0.4f, 0}, {-50, pick(v, 1, 0, 360), 0}));
    const glm::vec3 leaves = vary({0.25f, 0.42f, 0.15f}, v, 0.18f);
    const glm::vec3 shade = leaves * 0.7f;
    // Maps n.y from -1..1 to 0..1: faces looking down take the shade, level ones the halfway
    // colour and those looking up the full leaf colour.
    b.paint(
        [leaves, shade](const glm::vec3&, const glm::vec3& n) { return glm::mix(shade, leaves, n.y * 0.5f + 0.5f); });
    const float crown = height * 0.3f;
    const std::array<glm::vec3, 4> lumps = {
        glm::vec3(0, height * 0.72f, 0), glm::vec3(crown * 0.6f, height * 0.6f, 0.2f),
        glm::vec3(-crown * 0.5f, height * 0.62f, crown * 0.3f), glm::vec3(0.1f, height * 0.62f, -crown * 0.6f)};
    for (std::size_t i = 0; i < lumps.size(); ++i) {
        // The first lump is the full-sized top of the crown; the three around it are 0.7 as large
        // before their own variation.
        const float r = crown * (i == 0 ? 1.0f : 0.7f) * pick(v, 30 + static_cast<int>(i), 0.85f, 1.15f);
        // The seed steps by 7 per variant, more than the four lumps, so no two lumps of any
        // variants share one.
        b.blob({r, r * 0.8f, r}, 7, 4, 0.35f, static_cast<std::uint32_t>(v * 7) + static_cast<std::uint32_t>(i),
               at(lumps[i], up_x));
    }
    return b.take();
}

engine::Mesh bush(int v) {
    MeshBuilder b("bush", static_cast<std::uint32_t>(v) + 21u);
    b.paint(vary({0.22f, 0.36f, 0.13f}, v, 0.2f));
    for (int i = 0; i < 3; ++i) {
        // 2.1 radians is close to a third of a turn, so the three lumps spread around the middle,
        // each shifted by up to one radian more.
        const float a = static_cast<float>(i) * 2.1f + pick(v, i, 0, 1);
        const float r = pick(v, 10 + i, 0.45f, 0.75f);
        // The centre stands at 0.55 of the radius, so the underside reaches below the ground and
        // the bush does not float.
        b.blob({r, r * 0.75f, r}, 6, 3, 0.4f, static_cast<std::uint32_t>(v * 5 + i),
               at({std::cos(a) * 0.45f, r * 0.55f, std::sin(a) * 0.45f}, up_x));
    }
    return b.take();
}

engine::Mesh reeds(int v) {
    MeshBuilder b("reeds", static_cast<std::uint32_t>(v) + 31u);
    constexpr int blades = 14;
    for (int i = 0; i < blades; ++i) {
        // The slot blocks start 40 apart, so up to 40 blades can be picked without two values
        // sharing a slot.
        const float a = pick(v, i, 0, 2 * std::numbers::pi_v<float>);
        // Distance is picked evenly rather than by area, which crowds the blades toward the middle
        // of the clump.
        const float d = pick(v, 40 + i, 0, 0.5f);
        const float tall = pick(v, 80 + i, 1.0f, 1.9f);
        const glm::vec3 base(std::cos(a) * d, 0, std::sin(a) * d);
        const glm::vec3 lean{-90 + pick(v, 120 + i, -14, 14), 0, pick(v, 160 + i, -14, 14)};
        b.paint(glm::mix(glm::vec3(0.36f, 0.45f, 0.2f), glm::vec3(0.55f, 0.52f, 0.3f), pick(v, 200 + i, 0, 1)));
        b.tube(0.02f, 0.0f, tall, 3, at(base, lean));
        if (i % 4 == 0) {
            // A seed head a little below the tip.
            b.paint({0.36f, 0.22f, 0.12f});
            // The second transform acts in the blade's own leaning frame, so the head slides along
            // the blade. On a blade 1.0 tall it covers 0.7 to 0.88.
            b.tube(0.035f, 0.03f, 0.18f, 4, at(base, lean) * at({0, 0, tall * 0.7f}));
        }
    }
    return b.take();
}

engine::Mesh rock(int v) {
    MeshBuilder b("rock", static_cast<std::uint32_t>(v) + 41u);
    b.jitter = 0.1f;
    const glm::vec3 grey = vary({0.47f, 0.46f, 0.44f}, v, 0.15f);
    const glm::vec3 moss{0.3f, 0.38f, 0.18f};
    b.paint(
        [grey, moss](const glm::vec3&, const glm::vec3& n) { return n.y > 0.8f ? glm::mix(grey, moss, 0.5f) : grey; });
    // Half extents, with y the height. The blob below takes them as x, z, y because up_x turns its
    // z axis upward. A size.y of 0.5 puts the centre at 0.4, so the plain shape runs from -0.1 to
    // 0.9.
    const glm::vec3 size{pick(v, 0, 0.6f, 1.3f), pick(v, 1, 0.4f, 0.8f), pick(v, 2, 0.5f, 1.1f)};
    // Sunk a fifth of its height so it sits in the ground rather than on it.
    b.blob({size.x, size.z, size.y}, 7, 4, 0.45f, static_cast<std::uint32_t>(v) * 13u + 5u,
           at({0, size.y * 0.8f, 0}, up_x));
    return b.take();
}

// A thorn tree of the dry plains: a leaning trunk that forks into two limbs under a wide, flat
// crown, the tree's whole height a third again as wide.
engine::Mesh acacia(int v) {
    MeshBuilder b("acacia", static_cast<std::uint32_t>(v) + 51u);
    const float height = pick(v, 0, 4.5f, 6.5f);
    const float lean = pick(v, 1, -12, 12);
    b.paint(vary({0.36f, 0.28f, 0.2f}, v, 0.1f));
    b.tube(0.2f, 0.12f, height * 0.55f, 5, at({0, 0, 0}, {-90 + lean, 0, 0}));
    const float fork = pick(v, 2, 0, 360);
    // Follows the leaning trunk to a point just short of its end, so the limbs start inside the
    // wood. With height 6 and lean 12 it is at y 3.12, z 0.62, while the trunk ends near y 3.23, z
    // 0.69.
    const glm::vec3 crotch{0, height * 0.52f, std::sin(glm::radians(lean)) * height * 0.5f};
    b.tube(0.1f, 0.05f, height * 0.5f, 4, at(crotch, {-55, fork, 0}));
    b.tube(0.1f, 0.05f, height * 0.5f, 4, at(crotch, {-55, fork + 150, 0}));
    const glm::vec3 leaves = vary({0.33f, 0.4f, 0.16f}, v, 0.15f);
    const glm::vec3 shade = leaves * 0.6f;
    b.paint(
        [leaves, shade](const glm::vec3&, const glm::vec3& n) { return glm::mix(shade, leaves, n.y * 0.5f + 0.5f); });
    const float spread = height * 0.7f;
    for (int i = 0; i < 3; ++i) {
        // Starts from the same angle as the limbs: the first disc lies over the first limb, and
        // the second is 30 degrees from the other one.
        const float a = glm::radians(fork + 120.0f * static_cast<float>(i));
        // The radius is at least 0.55 of the spread while the centres lie 0.45 of it out, so the
        // discs overlap in the middle.
        const float r = spread * pick(v, 10 + i, 0.55f, 0.75f);
        const glm::vec3 centre{std::sin(a) * spread * 0.45f, height * pick(v, 20 + i, 0.92f, 1.0f),
                               crotch.z + std::cos(a) * spread * 0.45f};
        b.blob({r, r, r * 0.22f}, 8, 3, 0.3f, static_cast<std::uint32_t>(v * 3 + i), at(centre, up_x));
    }
    return b.take();
}

// Each kind's cache key, the name its placed objects take, its maker and its far build (null: none),
// in enum order.
struct Kind {
    const char* key;
    const char* object_name;
    engine::Mesh (*make)(int variant);
    engine::Mesh (*make_far)(int variant) = nullptr;
};
constexpr std::array<Kind, 7> kinds = {{
    {"conifer", "Conifer", [](int v) { return conifer(v, false, false); },
     [](int v) { return conifer(v, false, true); }},
    {"snowy_conifer", "Conifer", [](int v) { return conifer(v, true, false); },
     [](int v) { return conifer(v, true, true); }},
    {"broadleaf", "Tree", broadleaf},
    {"bush", "Bush", bush},
    {"reeds", "Reeds", reeds},
    {"rock", "Rock", rock},
    {"acacia", "Tree", acacia},
}};

// The far build takes over once a model spans less than this share of the screen's height:
// about 115 pixels of a 720-pixel screen, where a tier's droop is a few pixels high.
constexpr float far_below_screen_share = 0.16f;

}  // namespace

MeshPtr scenery_mesh(Scenery kind, int variant) {
    const int v = ((variant % scenery_variants) + scenery_variants) % scenery_variants;
    const Kind& k = kinds[static_cast<std::size_t>(kind)];
    const std::string key = std::string("scenery/") + k.key + "/" + std::to_string(v);
    return cached_mesh(key, [&k, &key, v] {
        engine::Mesh mesh = k.make(v);
        if (k.make_far)
            mesh.lods.push_back({cached_mesh(key + "/far", [&k, v] { return k.make_far(v); }), far_below_screen_share});
        return mesh;
    });
}

MeshPtr water_mesh(float radius) {
    // The radius is written with six decimals, so each radius that differs there gets a mesh of
    // its own.
    return cached_mesh("scenery/water/" + std::to_string(radius), [radius] {
        MeshBuilder b("water", 7);
        b.jitter = 0.04f;
        constexpr int corners = 28;
        const auto rim = [radius](int j, float share) {
            // The wrap makes corner 28 the same point as corner 0, in the noise below as well, so
            // the rim closes without a crack.
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j % corners) / corners;
            const float wobble = 1.0f + 0.08f * (value_noise({static_cast<float>(j % corners) * 0.4f, 0}, 3) - 0.5f);
            // Both shares use the same wobble, so the inner ring follows the shore's outline.
            return glm::vec3(std::cos(a), 0, std::sin(a)) * radius * share * wobble;
        };
        // Deeper blue in the middle, lighter toward the shore.
        for (int j = 0; j < corners; ++j) {
            b.paint({0.16f, 0.3f, 0.38f});
            // Corner j + 1 comes before j so that the face's normal points up; the quad below
            // keeps the same winding.
            b.triangle(glm::vec3(0), rim(j + 1, 0.55f), rim(j, 0.55f));
            b.paint({0.22f, 0.38f, 0.44f});
            b.quad(rim(j, 0.55f), rim(j + 1, 0.55f), rim(j + 1, 1.0f), rim(j, 1.0f));
        }
        return b.take();
    });
}

engine::SceneObject& place_scenery(engine::Scene& scene, Scenery kind, int variant, const glm::vec3& position,
                                   float yaw, float scale) {
    engine::SceneObject& object = scene.create(kinds[static_cast<std::size_t>(kind)].object_name);
    object.transform().set_position(position);
    object.transform().set_euler_angles({0, yaw, 0});
    // Scaling works from the mesh origin at the base, so the object stays on `position` at any
    // scale.
    object.transform().set_local_scale(glm::vec3(scale));
    show_mesh(object, scenery_mesh(kind, variant));
    return object;
}

}  // namespace content::art
