#include "content/art/rifle.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/art/art_object.hpp"
#include "content/art/mesh_kit.hpp"
#include "content/art/rig.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/animation.hpp"

namespace content::art {

namespace {

using engine::WrapMode;

enum class Stock { sporter, monte_carlo, thumbhole, skeleton, tactical, chassis };
enum class Magazine { internal, box, long_box };
enum class Muzzle { crown, flash_hider, brake, heavy_brake };
enum class Bipod { none, folded, deployed };

// What makes one rifle look like itself. Lengths in metres.
struct RifleLook {
    Stock stock;
    glm::vec3 furniture, metal;
    float barrel_length, barrel_radius;
    Muzzle muzzle;
    float scope_length, scope_radius, objective_radius;
    float scope_z;  // the scope's middle along the rifle; a scout's sits forward over the barrel
    Magazine magazine;
    Bipod bipod;
    bool semi_auto;  // a charging handle that slides, not a bolt knob that lifts and slides
};

const std::array<RifleLook, rifle_count> looks = {{
    // 1: a plain walnut sporter with a small scope.
    {Stock::sporter, {0.45f, 0.27f, 0.13f}, {0.16f, 0.17f, 0.19f}, 0.52f, 0.0085f, Muzzle::crown, 0.3f, 0.0125f,
     0.019f, 0.05f, Magazine::internal, Bipod::none, false},
    // 2: a marksman's semi-automatic with a skeleton stock and a long slim barrel.
    {Stock::skeleton, {0.34f, 0.2f, 0.13f}, {0.14f, 0.14f, 0.15f}, 0.62f, 0.0085f, Muzzle::flash_hider, 0.26f, 0.0125f,
     0.02f, 0.05f, Magazine::box, Bipod::none, true},
    // 3: a magnum hunter: raised cheek piece, a stock running nearly to the muzzle, a big scope.
    {Stock::monte_carlo, {0.5f, 0.31f, 0.15f}, {0.62f, 0.63f, 0.65f}, 0.72f, 0.0105f, Muzzle::brake, 0.36f, 0.0135f,
     0.027f, 0.06f, Magazine::internal, Bipod::none, false},
    // 4: a short black tactical rifle with a railed handguard.
    {Stock::tactical, {0.12f, 0.12f, 0.12f}, {0.2f, 0.2f, 0.21f}, 0.45f, 0.0095f, Muzzle::flash_hider, 0.3f, 0.015f,
     0.022f, 0.05f, Magazine::box, Bipod::none, true},
    // 5: a light olive scout rifle: short barrel, the scope far forward, its bipod folded.
    {Stock::sporter, {0.3f, 0.35f, 0.22f}, {0.13f, 0.13f, 0.14f}, 0.47f, 0.009f, Muzzle::crown, 0.26f, 0.011f,
     0.016f, 0.3f, Magazine::box, Bipod::folded, false},
    // 6: a desert-tan thumbhole rifle with a hooked butt and a heavy barrel on a bipod.
    {Stock::thumbhole, {0.62f, 0.52f, 0.36f}, {0.18f, 0.18f, 0.17f}, 0.68f, 0.012f, Muzzle::brake, 0.4f, 0.015f,
     0.031f, 0.05f, Magazine::box, Bipod::deployed, false},
    // 7: the heavy long-range rifle: aluminium chassis, long heavy barrel, the biggest scope.
    {Stock::chassis, {0.26f, 0.27f, 0.28f}, {0.1f, 0.1f, 0.11f}, 0.86f, 0.015f, Muzzle::heavy_brake, 0.46f, 0.017f,
     0.034f, 0.04f, Magazine::long_box, Bipod::deployed, false},
}};

constexpr float bore_y = 0.02f;         // bore axis above the trigger
constexpr float receiver_front = 0.17f; // where the barrel starts
constexpr float bolt_z = -0.06f;        // the bolt's pivot, at the back of the action
constexpr glm::vec3 glass{0.08f, 0.12f, 0.22f};

enum class Part : std::size_t { weapon, bolt, magazine };
constexpr std::size_t part(Part p) { return static_cast<std::size_t>(p); }

// The height of the scope's axis.
float scope_y(const RifleLook& r) { return bore_y + 0.04f + r.scope_radius; }

// Where the fore-end of a wooden stock ends: the magnum's full-length stock runs nearly to the muzzle.
float fore_end(const RifleLook& r) {
    const float reach =
        r.stock == Stock::monte_carlo ? r.barrel_length * 0.88f : std::min(0.33f, r.barrel_length * 0.55f);
    return receiver_front + reach;
}

float muzzle_device_length(const RifleLook& r) {
    switch (r.muzzle) {
    case Muzzle::crown: return 0.004f;
    case Muzzle::flash_hider: return 0.05f;
    case Muzzle::brake: return 0.06f;
    case Muzzle::heavy_brake: return 0.09f;
    }
    return 0.0f;
}

// ---------------------------------------------------------------- meshes

void pistol_grip(MeshBuilder& b) {
    const std::array<glm::vec2, 4> grip = {glm::vec2(-0.045f, 0.0f), glm::vec2(-0.09f, -0.1f),
                                           glm::vec2(-0.055f, -0.105f), glm::vec2(-0.01f, -0.005f)};
    b.extrude(grip, 0.03f);
}

// A skeleton butt: plate, top strut with a cheek pad, lower strut.
void skeleton_butt(MeshBuilder& b, float cheek) {
    b.box({0.036f, 0.15f, 0.022f}, at({0, -0.035f, -0.37f}));
    b.box({0.028f, 0.022f, 0.3f}, at({0, 0.022f, -0.22f}));
    b.box({0.034f, 0.02f + cheek, 0.12f}, at({0, 0.043f + cheek * 0.5f, -0.26f}));
    b.rod({0, -0.1f, -0.36f}, {0, -0.03f, -0.09f}, 0.011f, 0.011f, 5);
}

// A railed handguard round the barrel from the receiver to `end`.
void handguard(MeshBuilder& b, float end, float radius) {
    const std::array<Ring, 2> rings = {Ring{receiver_front, glm::vec2(radius), {0, bore_y}},
                                       Ring{end, glm::vec2(radius), {0, bore_y}}};
    b.loft(rings, 8);
    b.box({0.014f, 0.008f, end - receiver_front}, at({0, bore_y + radius + 0.003f, (receiver_front + end) * 0.5f}));
}

engine::Mesh stock(const RifleLook& r, int number) {
    MeshBuilder b("stock", static_cast<std::uint32_t>(number) * 17u);
    b.jitter = 0.04f;
    b.paint(r.furniture);
    const float fe = fore_end(r);
    switch (r.stock) {
    case Stock::sporter:
    case Stock::monte_carlo:
    case Stock::thumbhole: {
        const float comb = r.stock == Stock::monte_carlo ? 0.062f : 0.03f;
        std::vector<glm::vec2> outline = {{-0.36f, 0.035f}, {-0.37f, -0.11f}};
        if (r.stock == Stock::thumbhole) {
            // A hook under the butt and a near-upright grip.
            outline.insert(outline.end(), {{-0.34f, -0.16f}, {-0.3f, -0.155f}, {-0.29f, -0.09f}, {-0.12f, -0.05f},
                                           {-0.1f, -0.115f}, {-0.06f, -0.115f}});
        } else {
            outline.insert(outline.end(), {{-0.2f, -0.07f}, {-0.1f, -0.045f}, {-0.075f, -0.1f}, {-0.04f, -0.1f}});
        }
        outline.insert(outline.end(), {{-0.03f, -0.03f}, {0.2f, -0.028f}, {fe, -0.018f}, {fe + 0.02f, 0.004f},
                                       {fe, 0.012f}, {-0.07f, 0.012f}});
        if (r.stock == Stock::thumbhole) {
            // The open thumbhole behind the grip, bridged by the comb.
            outline.insert(outline.end(), {{-0.08f, -0.022f}, {-0.14f, -0.028f}, {-0.15f, 0.02f}});
            b.box({0.03f, 0.016f, 0.11f}, at({0, 0.026f, -0.115f}));
        } else {
            outline.push_back({-0.12f, 0.01f});
        }
        outline.push_back({-0.22f, comb});
        if (r.stock == Stock::monte_carlo) outline.push_back({-0.3f, comb});
        b.extrude(outline, 0.04f);
        break;
    }
    case Stock::skeleton:
        skeleton_butt(b, 0.0f);
        pistol_grip(b);
        handguard(b, fe, 0.022f);
        break;
    case Stock::tactical: {
        pistol_grip(b);
        b.tube(0.015f, 0.015f, 0.24f, 6, at({0, 0.015f, -0.31f}));
        const std::array<glm::vec2, 6> butt = {glm::vec2(-0.3f, 0.045f),  glm::vec2(-0.375f, 0.05f),
                                               glm::vec2(-0.38f, -0.09f), glm::vec2(-0.34f, -0.09f),
                                               glm::vec2(-0.22f, 0.0f),   glm::vec2(-0.22f, 0.035f)};
        b.extrude(butt, 0.036f);
        handguard(b, fe, 0.026f);
        break;
    }
    case Stock::chassis:
        skeleton_butt(b, 0.02f);
        pistol_grip(b);
        b.rod({0, -0.08f, -0.3f}, {0, -0.17f, -0.3f}, 0.01f, 0.01f, 5);  // the monopod under the butt
        handguard(b, receiver_front + r.barrel_length * 0.6f, 0.028f);
        break;
    }
    return b.take();
}

engine::Mesh receiver(const RifleLook& r, int number) {
    MeshBuilder b("receiver", static_cast<std::uint32_t>(number) * 17u + 1u);
    b.paint(r.metal);
    b.box({0.032f, 0.04f, receiver_front + 0.07f}, at({0, bore_y, (receiver_front - 0.07f) * 0.5f}));
    // Trigger guard and trigger.
    b.box({0.012f, 0.006f, 0.075f}, at({0, -0.034f, 0.012f}));
    b.box({0.012f, 0.034f, 0.006f}, at({0, -0.017f, 0.05f}));
    b.rod({0, -0.002f, 0.012f}, {0, -0.024f, 0.006f}, 0.003f, 0.0025f, 3);
    return b.take();
}

engine::Mesh barrel(const RifleLook& r, int number) {
    MeshBuilder b("barrel", static_cast<std::uint32_t>(number) * 17u + 2u);
    b.paint(r.metal);
    const float rad = r.barrel_radius, end = receiver_front + r.barrel_length;
    b.tube(rad * 1.35f, rad, r.barrel_length, 8, at({0, bore_y, receiver_front}));
    const float device = muzzle_device_length(r);
    switch (r.muzzle) {
    case Muzzle::crown: b.tube(rad * 1.1f, rad * 1.1f, device, 8, at({0, bore_y, end})); break;
    case Muzzle::flash_hider: b.tube(rad * 1.3f, rad * 1.2f, device, 6, at({0, bore_y, end})); break;
    case Muzzle::brake:
    case Muzzle::heavy_brake: {
        // A brake: a block wider than the barrel with ports cut in its sides.
        const float w = rad * (r.muzzle == Muzzle::brake ? 3.0f : 3.6f);
        b.box({w, rad * 2.4f, device * 0.3f}, at({0, bore_y, end + device * 0.15f}));
        b.box({w, rad * 2.4f, device * 0.3f}, at({0, bore_y, end + device * 0.55f}));
        b.box({w * 0.7f, rad * 2.0f, device}, at({0, bore_y, end + device * 0.5f}));
        break;
    }
    }
    return b.take();
}

engine::Mesh scope(const RifleLook& r, int number) {
    MeshBuilder b("scope", static_cast<std::uint32_t>(number) * 17u + 3u);
    const glm::vec3 metal = r.metal * 0.8f;
    b.paint([metal](const glm::vec3&, const glm::vec3& n) { return std::abs(n.z) > 0.95f ? glass : metal; });
    const float l = r.scope_length, rad = r.scope_radius, eye = rad * 1.45f, obj = r.objective_radius;
    const std::array<Ring, 6> rings = {Ring{-l * 0.5f, glm::vec2(eye)},         Ring{-l * 0.5f + 0.06f, glm::vec2(eye)},
                                       Ring{-l * 0.5f + 0.09f, glm::vec2(rad)}, Ring{l * 0.5f - 0.1f, glm::vec2(rad)},
                                       Ring{l * 0.5f - 0.04f, glm::vec2(obj)},  Ring{l * 0.5f, glm::vec2(obj)}};
    b.loft(rings, 8);
    b.paint(metal);
    // Turrets on top and to the right; rings down to the receiver.
    b.tube(rad * 0.7f, rad * 0.7f, rad * 1.8f, 6, at({0, 0, 0}, {-90, 0, 0}));
    b.tube(rad * 0.6f, rad * 0.6f, rad * 1.6f, 6, at({0, 0, 0}, {0, 90, 0}));
    // Rings down to the receiver, or to the barrel for a scope mounted forward.
    const float seat = r.scope_z < receiver_front ? bore_y + 0.02f : bore_y + r.barrel_radius * 1.2f;
    const float drop = scope_y(r) - seat;
    for (float z : {-0.22f * l, 0.22f * l}) b.box({0.02f, drop, 0.016f}, at({0, -drop * 0.5f, z}));
    return b.take();
}

engine::Mesh bolt(const RifleLook& r, int number) {
    MeshBuilder b("bolt", static_cast<std::uint32_t>(number) * 17u + 4u);
    b.paint(r.metal * 1.3f);
    if (r.semi_auto) {
        // The carrier seen in the port and its charging handle to the right.
        b.box({0.02f, 0.016f, 0.08f}, at({0.008f, 0.004f, 0.12f}));
        b.box({0.03f, 0.008f, 0.012f}, at({0.028f, 0.004f, 0.15f}));
    } else {
        b.tube(0.009f, 0.009f, 0.1f, 6, at({0, 0, -0.03f}));
        b.rod({0, 0, 0}, {0.045f, -0.012f, -0.012f}, 0.004f, 0.0035f, 4);
        b.ellipsoid(glm::vec3(0.0095f), 5, 3, at({0.048f, -0.013f, -0.013f}));
    }
    return b.take();
}

engine::Mesh magazine(const RifleLook& r, int number) {
    MeshBuilder b("magazine", static_cast<std::uint32_t>(number) * 17u + 5u);
    b.paint(r.metal * 0.9f);
    switch (r.magazine) {
    case Magazine::internal: b.box({0.03f, 0.01f, 0.09f}, at({0, -0.005f, 0})); break;
    case Magazine::box: b.box({0.028f, 0.07f, 0.085f}, at({0, -0.035f, 0})); break;
    case Magazine::long_box: b.box({0.03f, 0.12f, 0.1f}, at({0, -0.058f, 0.008f}, {-8, 0, 0})); break;
    }
    return b.take();
}

engine::Mesh bipod(const RifleLook& r, int number) {
    MeshBuilder b("bipod", static_cast<std::uint32_t>(number) * 17u + 6u);
    b.paint(glm::vec3(0.1f));
    const float mount = fore_end(r) - 0.03f;
    b.box({0.03f, 0.016f, 0.03f}, at({0, -0.018f, mount}));
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 top(side * 0.012f, -0.025f, mount);
        const glm::vec3 foot = r.bipod == Bipod::folded ? glm::vec3(side * 0.014f, -0.03f, mount - 0.22f)
                                                        : glm::vec3(side * 0.09f, -0.26f, mount + 0.04f);
        b.rod(top, foot, 0.006f, 0.005f, 4);
        b.ellipsoid(glm::vec3(0.009f), 4, 2, at(foot));
    }
    return b.take();
}

// ---------------------------------------------------------------- clips

// Breathing sway of a rifle held still.
void idle(const RifleLook&, float t, Pose& p) {
    PartMotion& w = p[part(Part::weapon)];
    w.degrees = {0.6f * wave(t, 1), 0.4f * wave(t, 1, 0.25f), 0};
    w.offset.y = 0.002f * wave(t, 2);
}

// The kick: back and muzzle up at once, settling over the rest of the clip. A semi-automatic's
// carrier cycles by itself.
void shoot(const RifleLook& r, float t, Pose& p) {
    const float kick = ramp(t, 0.0f, 0.05f) * (1.0f - ramp(t, 0.08f, 0.75f));
    PartMotion& w = p[part(Part::weapon)];
    w.offset = {0, 0.01f * kick, -0.06f * kick};
    w.degrees.x = -9 * kick;
    if (r.semi_auto) p[part(Part::bolt)].offset.z = -0.05f * pulse(t, 0.0f, 0.03f, 0.06f, 0.16f);
}

// Handle up, back (fully back by 0.35 of the clip, when the case leaves), forward, down.
void cycle_bolt(const RifleLook& r, float t, Pose& p) {
    const float lift = r.semi_auto ? 0.0f : pulse(t, 0.05f, 0.15f, 0.7f, 0.8f);
    const float slide = pulse(t, 0.15f, 0.33f, 0.45f, 0.65f);
    PartMotion& b = p[part(Part::bolt)];
    b.degrees.z = 65 * lift;
    b.offset.z = -(r.semi_auto ? 0.05f : 0.075f) * slide;
    PartMotion& w = p[part(Part::weapon)];
    const float cant = pulse(t, 0.02f, 0.18f, 0.72f, 0.92f);
    w.degrees = {-2 * slide, 0, -8 * cant};
    w.offset.y = -0.01f * cant;
}

// Tilted over, the magazine drops out and away, a full one comes up and seats.
void reload(const RifleLook&, float t, Pose& p) {
    const float tilt = pulse(t, 0.0f, 0.15f, 0.8f, 0.95f);
    PartMotion& w = p[part(Part::weapon)];
    w.degrees = {8 * tilt, 0, 20 * tilt};
    w.offset.y = -0.03f * tilt;
    const float out = pulse(t, 0.12f, 0.3f, 0.55f, 0.78f);
    const float seat = pulse(t, 0.78f, 0.8f, 0.8f, 0.85f);
    PartMotion& m = p[part(Part::magazine)];
    m.offset = {0.02f * out, -0.25f * out + 0.006f * seat, -0.04f * out};
    m.degrees.x = -15 * out;
}

constexpr std::array<ClipRow<RifleLook>, 4> clips = {{{"Idle", 3.0f, WrapMode::loop, idle},
                                             {"Shoot", 0.5f, WrapMode::once, shoot},
                                             {"Bolt", 1.0f, WrapMode::once, cycle_bolt},
                                             {"Reload", 2.0f, WrapMode::once, reload}}};

}  // namespace

RifleModel build_rifle(int number, engine::SceneObject& root) {
    if (number < 1 || number > rifle_count) {
        const int nearest = std::clamp(number, 1, rifle_count);
        root.scene().runtime().log.write("rifle " + std::to_string(number) + " does not exist (1 to " +
                                         std::to_string(rifle_count) + "); building rifle " + std::to_string(nearest));
        number = nearest;
    }
    const RifleLook& r = looks[static_cast<std::size_t>(number - 1)];
    const std::string prefix = "rifle/" + std::to_string(number) + "/";
    const auto mesh = [&](const char* name, engine::Mesh (*make)(const RifleLook&, int)) {
        return cached_mesh(prefix + name, [&] { return make(r, number); });
    };

    RifleModel out;
    out.root = &root;
    Rig rig;
    engine::SceneObject& weapon = add_part(root, "weapon", nullptr);
    rig.bind(part(Part::weapon), weapon);
    out.weapon = &weapon;
    out.stock = &add_part(weapon, "stock", mesh("stock", stock));
    add_part(weapon, "receiver", mesh("receiver", receiver));
    out.barrel = &add_part(weapon, "barrel", mesh("barrel", barrel));
    out.muzzle = &add_part(*out.barrel, "muzzle", nullptr,
                           {0, bore_y, receiver_front + r.barrel_length + muzzle_device_length(r)});
    out.scope = &add_part(weapon, "scope", mesh("scope", scope), {0, scope_y(r), r.scope_z});
    out.bolt = &add_part(weapon, "bolt", mesh("bolt", bolt), {0, bore_y, bolt_z});
    rig.bind(part(Part::bolt), *out.bolt);
    out.magazine = &add_part(weapon, "magazine", mesh("magazine", magazine), {0, 0, 0.07f});
    rig.bind(part(Part::magazine), *out.magazine);
    if (r.bipod != Bipod::none) add_part(weapon, "bipod", mesh("bipod", bipod));
    out.shell_spawn = &add_part(weapon, "ShellSpawn", nullptr, {0.02f, bore_y + 0.006f, 0.08f});

    out.animation = &add_clips<RifleLook>(root, std::move(rig), r, clips, "Idle");
    return out;
}

}  // namespace content::art
