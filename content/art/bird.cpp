// The birds: one body plan (torso, neck, head with its bill, two-part wings,
// tail fan, feet) and a table of what the duck and the eagle make of it, with
// their clips: flight, the tumble of a shot bird and its landing on the ground.
#include <algorithm>
#include <array>
#include <string>

#include "content/art/animal_parts.hpp"
#include "content/art/mesh_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/animation.hpp"

namespace content::art {

namespace {

using engine::WrapMode;

struct Bird;
using BirdClip = ClipRow<Bird>;

// One kind's body plan. Lengths in metres, angles in degrees.
struct Bird {
    AnimalKind kind;
    float body_length;
    glm::vec2 body_radius;  // half-width, half-height
    float neck_length, neck_radius, neck_raise;
    float head_radius, bill_length;
    bool hooked;                            // a raptor's bill rather than a duck's flat one
    float wing_inner, wing_outer, wing_chord;  // span of each wing part; depth at the shoulder
    bool fingered;                          // the outer wing ends in spread primaries
    float tail_length, tail_width, leg_length;
    glm::vec3 plumage, breast, head, wing, wing_tip, bill, feet, tail;
    float flap;     // degrees each wing beats up and down
    float beats;    // wing beats over one flight clip
    bool glides;    // holds the wings still for the end of the flight clip
    std::string_view fly;  // the clip it plays by itself
    std::vector<BirdClip> clips;
};

// ---------------------------------------------------------------- motions

// Both wings at once: `up` degrees raised, tips `tip` more, swept back by `sweep`. The left
// wing reaches along -x, so its "up" is the opposite roll of the right one's.
void wings(Pose& p, float up, float tip, float sweep) {
    joint(p, Joint::wing_left).degrees = {0, -sweep, -up};
    joint(p, Joint::wing_right).degrees = {0, sweep, up};
    joint(p, Joint::wing_left_tip).degrees = {0, -sweep * 0.5f, -tip};
    joint(p, Joint::wing_right_tip).degrees = {0, sweep * 0.5f, tip};
}

void fly(const Bird& b, float t, Pose& p) {
    // With glides, the beat fades out over the last part of the clip and back in at its end.
    const float e = b.glides ? 1.0f - pulse(t, 0.5f, 0.6f, 0.9f, 1.0f) : 1.0f;
    const float beat = wave(t, b.beats) * e;
    const float glide = 1.0f - e;
    wings(p, b.flap * beat + 6 * glide, 0.5f * b.flap * wave(t, b.beats, -0.1f) * e + 4 * glide,
          8 * std::max(0.0f, -beat));
    joint(p, Joint::body).offset.y = -0.03f * b.body_length * beat;
    joint(p, Joint::body).degrees.x = -4;
    joint(p, Joint::neck).degrees.x = 3 * wave(t, b.beats, 0.2f) * e;
    joint(p, Joint::head).degrees.x = -3 * wave(t, b.beats, 0.2f) * e;
    joint(p, Joint::tail).degrees.x = 5 * wave(t, b.beats, 0.3f);
    joint(p, Joint::foot_left).degrees.x = joint(p, Joint::foot_right).degrees.x = 75;
}

// A shot bird dropping: wings up and back, fluttering, the body tumbling, head and feet limp.
void tumble(const Bird&, float t, Pose& p) {
    wings(p, 72 + 15 * wave(t, 2), 30 + 25 * wave(t, 3, 0.3f), 40);
    joint(p, Joint::body).degrees = {20 * wave(t, 1), 0, 15 * wave(t, 1, 0.25f)};
    joint(p, Joint::neck).degrees.x = 40 + 10 * wave(t, 2);
    joint(p, Joint::head).degrees.x = 20;
    joint(p, Joint::tail).degrees.x = 15 * wave(t, 2);
    joint(p, Joint::foot_left).degrees.x = -10 + 20 * wave(t, 2);
    joint(p, Joint::foot_right).degrees.x = -10 + 20 * wave(t, 2, 0.5f);
}

// The landing of a shot bird: it strikes the ground, rolls onto its left side and lies
// still; a once clip.
void crash(const Bird& b, float t, Pose& p) {
    const float impact = ramp(t, 0.0f, 0.2f);
    const float roll = ramp(t, 0.1f, 0.55f);
    joint(p, Joint::body).degrees = {0, 0, 80 * roll};
    joint(p, Joint::body).offset.y = -b.body_radius.y * 0.5f * impact +
                                     0.08f * b.body_length * pulse(t, 0.15f, 0.25f, 0.3f, 0.45f);
    // Rolled onto its left side: the left wing spreads flat on the ground beside it and the
    // right one folds back along its upturned flank.
    const float settle = ramp(t, 0.0f, 0.4f);
    joint(p, Joint::wing_left).degrees = {0, -20, -glm::mix(72.0f, 85.0f, settle)};
    joint(p, Joint::wing_right).degrees = {0, 80 * settle, glm::mix(72.0f, 8.0f, settle)};
    joint(p, Joint::wing_left_tip).degrees = {0, -10, -10 * settle};
    joint(p, Joint::wing_right_tip).degrees = {0, 15 * settle, 0};
    joint(p, Joint::neck).degrees = {50 * roll, -25 * roll, 0};
    joint(p, Joint::head).degrees.x = 25 * roll;
    joint(p, Joint::tail).degrees.y = 15 * roll;
    joint(p, Joint::foot_left).degrees.x = joint(p, Joint::foot_right).degrees.x = -45 * roll;
}

// ---------------------------------------------------------------- the kinds

const Bird& plan(AnimalKind kind) {
    static const std::array<Bird, 2> plans = {{
        {.kind = AnimalKind::duck, .body_length = 0.42f, .body_radius = {0.11f, 0.1f}, .neck_length = 0.12f,
         .neck_radius = 0.035f, .neck_raise = 25, .head_radius = 0.05f, .bill_length = 0.055f, .hooked = false,
         .wing_inner = 0.16f, .wing_outer = 0.24f, .wing_chord = 0.15f, .fingered = false, .tail_length = 0.08f,
         .tail_width = 0.1f, .leg_length = 0.06f, .plumage = {0.56f, 0.54f, 0.5f}, .breast = {0.45f, 0.27f, 0.19f},
         .head = {0.08f, 0.34f, 0.2f}, .wing = {0.46f, 0.42f, 0.37f}, .wing_tip = {0.32f, 0.3f, 0.27f},
         .bill = {0.86f, 0.76f, 0.22f}, .feet = {0.92f, 0.52f, 0.16f}, .tail = {0.15f, 0.14f, 0.13f}, .flap = 50,
         .beats = 1, .glides = false, .fly = "fly",
         .clips = {{"fly", 0.3f, WrapMode::loop, fly},
                   {"falling", 0.5f, WrapMode::loop, tumble},
                   {"FallingToHitTheFloor", 0.7f, WrapMode::once, crash}}},
        {.kind = AnimalKind::eagle, .body_length = 0.75f, .body_radius = {0.15f, 0.14f}, .neck_length = 0.1f,
         .neck_radius = 0.07f, .neck_raise = 35, .head_radius = 0.07f, .bill_length = 0.075f, .hooked = true,
         .wing_inner = 0.4f, .wing_outer = 0.55f, .wing_chord = 0.36f, .fingered = true, .tail_length = 0.28f,
         .tail_width = 0.3f, .leg_length = 0.12f, .plumage = {0.3f, 0.2f, 0.12f}, .breast = {0.27f, 0.18f, 0.11f},
         .head = {0.93f, 0.91f, 0.86f}, .wing = {0.29f, 0.19f, 0.11f}, .wing_tip = {0.14f, 0.1f, 0.07f},
         .bill = {0.96f, 0.8f, 0.2f}, .feet = {0.95f, 0.82f, 0.25f}, .tail = {0.93f, 0.92f, 0.88f}, .flap = 35,
         .beats = 2, .glides = true, .fly = "flyNormal",
         .clips = {{"flyNormal", 2.4f, WrapMode::loop, fly},
                   {"falling", 0.6f, WrapMode::loop, tumble},
                   {"hitTheGround", 0.9f, WrapMode::once, crash}}},
    }};
    return kind == AnimalKind::eagle ? plans[1] : plans[0];
}

// ---------------------------------------------------------------- meshes

// Turns an extrusion's profile (u along z, v outward) flat, reaching out along -x, its
// thickness along y: the shape of a left wing or half a tail.
const glm::mat4 flat_left = at({0, 0, 0}, {0, 0, 90});
const glm::mat4 mirror_x = at({0, 0, 0}, {0, 0, 0}, {-1, 1, 1});


engine::Mesh torso(const Bird& b) {
    MeshBuilder m("torso", mesh_seed(b.kind, "torso"));
    const float l = b.body_length;
    const glm::vec2 r = b.body_radius;
    m.paint([b, l](const glm::vec3& c, const glm::vec3& n) {
        return c.z > 0.05f * l && n.y < 0.3f ? b.breast : b.plumage;
    });
    const std::array<Ring, 6> rings = {Ring{-0.5f * l, {0, 0}},
                                       Ring{-0.35f * l, r * 0.6f},
                                       Ring{-0.05f * l, r},
                                       Ring{0.25f * l, r * 0.95f, {0, 0.05f * r.y}},
                                       Ring{0.45f * l, r * 0.6f, {0, 0.15f * r.y}},
                                       Ring{0.52f * l, {0, 0}, {0, 0.2f * r.y}}};
    m.loft(rings, 7);
    return m.take();
}

engine::Mesh neck(const Bird& b) {
    MeshBuilder m("neck", mesh_seed(b.kind, "neck"));
    const float n = b.neck_length;
    // A duck's white collar at the base of its green neck.
    const bool collar = b.kind == AnimalKind::duck;
    m.paint([b, n, collar](const glm::vec3& c, const glm::vec3&) {
        return collar && c.z < 0.2f * n && c.z > 0.0f ? glm::vec3(0.93f) : b.head;
    });
    const std::array<Ring, 3> rings = {Ring{-0.3f * n, glm::vec2(b.neck_radius * 1.3f)},
                                       Ring{0.4f * n, glm::vec2(b.neck_radius)},
                                       Ring{1.1f * n, glm::vec2(b.neck_radius * 0.85f)}};
    m.loft(rings, 6);
    return m.take();
}

engine::Mesh head(const Bird& b) {
    MeshBuilder m("head", mesh_seed(b.kind, "head"));
    const float r = b.head_radius, bl = b.bill_length;
    m.paint(b.head);
    m.ellipsoid({r * 0.85f, r * 0.9f, r * 1.1f}, 6, 4, at({0, 0, 0.2f * r}));
    m.paint(b.bill);
    if (b.hooked) {
        const std::array<Ring, 3> rings = {Ring{0.9f * r, {0.4f * r, 0.45f * r}, {0, -0.1f * r}},
                                           Ring{0.9f * r + 0.7f * bl, {0.22f * r, 0.3f * r}, {0, -0.15f * r}},
                                           Ring{0.9f * r + bl, {0, 0}, {0, -0.35f * r}}};
        m.loft(rings, 5);
        m.rod({0, -0.3f * r, 0.9f * r + 0.9f * bl}, {0, -0.6f * r, 0.9f * r + 0.8f * bl}, 0.12f * r, 0, 3);
    } else {
        const std::array<Ring, 2> rings = {Ring{0.75f * r, {0.5f * r, 0.3f * r}, {0, -0.2f * r}},
                                           Ring{0.8f * r + bl, {0.48f * r, 0.14f * r}, {0, -0.32f * r}}};
        m.loft(rings, 6);
    }
    m.paint(glm::vec3(0.05f));
    for (float side : {-1.0f, 1.0f})
        m.ellipsoid(glm::vec3(0.16f * r), 4, 2, at({side * 0.75f * r, 0.25f * r, 0.6f * r}));
    return m.take();
}

// A wing part's outline (u along the body, v outward from its root).
std::vector<glm::vec2> wing_outline(const Bird& b, bool outer) {
    const float c = b.wing_chord;
    if (!outer) {
        const float s = b.wing_inner;
        return {{0.35f * c, 0}, {0.3f * c, s}, {-0.55f * c, s}, {-0.65f * c, 0}};
    }
    const float s = b.wing_outer;
    if (b.fingered)
        return {{0.3f * c, 0},          {0.15f * c, 0.7f * s},  {0.0f, s},
                {-0.12f * c, 0.92f * s}, {-0.1f * c, 0.8f * s},  {-0.3f * c, 0.82f * s},
                {-0.28f * c, 0.65f * s}, {-0.5f * c, 0.6f * s},  {-0.55f * c, 0}};
    return {{0.3f * c, 0}, {0.05f * c, 0.8f * s}, {-0.05f * c, s}, {-0.25f * c, 0.6f * s}, {-0.55f * c, 0}};
}

engine::Mesh wing(const Bird& b, bool outer, bool right) {
    MeshBuilder m(outer ? "wing_tip" : "wing", mesh_seed(b.kind, outer ? "wing_tip" : "wing"));
    const glm::vec3 top = outer ? b.wing_tip : b.wing;
    const glm::vec3 under = glm::mix(top, b.breast, 0.5f) * 1.2f;
    // A duck's blue speculum along the back edge of the inner wing.
    const bool speculum = !outer && b.kind == AnimalKind::duck;
    const float c = b.wing_chord;
    m.paint([top, under, speculum, c](const glm::vec3& p, const glm::vec3& n) {
        if (n.y < -0.5f) return under;
        return speculum && p.z < -0.3f * c ? glm::vec3(0.2f, 0.3f, 0.62f) : top;
    });
    const std::vector<glm::vec2> outline = wing_outline(b, outer);
    m.extrude(outline, b.body_length * 0.06f, (right ? mirror_x : glm::mat4(1.0f)) * flat_left);
    return m.take();
}

engine::Mesh tail(const Bird& b) {
    MeshBuilder m("tail", mesh_seed(b.kind, "tail"));
    m.paint(b.tail);
    const float l = b.tail_length, w = b.tail_width;
    const std::array<glm::vec2, 5> fan = {glm::vec2(0.05f * l, -0.25f * w), glm::vec2(0.05f * l, 0.25f * w),
                                          glm::vec2(-l, 0.5f * w), glm::vec2(-1.05f * l, 0), glm::vec2(-l, -0.5f * w)};
    m.extrude(fan, b.body_length * 0.04f, flat_left);
    return m.take();
}

engine::Mesh foot(const Bird& b) {
    MeshBuilder m("foot", mesh_seed(b.kind, "foot"));
    m.paint(b.feet);
    const float l = b.leg_length, r = b.body_length * 0.02f;
    m.rod({0, 0, 0}, {0, -l, 0}, r, r * 0.8f, 4);
    // Three toes forward: webbed for the duck, taloned for the eagle.
    for (float a : {-25.0f, 0.0f, 25.0f}) {
        const glm::vec3 toe = engine::euler_to_quat({0, a, 0}) * glm::vec3(0, 0, l * 0.6f);
        m.rod({0, -l, 0}, glm::vec3(0, -l, 0) + toe, r * 0.7f, r * 0.3f, 3);
    }
    if (!b.hooked) {
        const std::array<glm::vec2, 3> web = {glm::vec2(0, 0), glm::vec2(0.55f * l, 0.26f * l),
                                              glm::vec2(0.55f * l, -0.26f * l)};
        m.extrude(web, r * 0.4f, at({0, -l, 0}) * flat_left);
    }
    return m.take();
}

}  // namespace

std::vector<std::string_view> bird_clip_names(AnimalKind kind) {
    std::vector<std::string_view> names;
    for (const BirdClip& c : plan(kind).clips) names.push_back(c.name);
    return names;
}

void build_bird(AnimalKind kind, engine::SceneObject& model, AnimalModel& out) {
    const Bird& b = plan(kind);
    Rig rig;
    const float l = b.body_length;
    const glm::vec2 r = b.body_radius;
    engine::SceneObject& body = add_joint(rig, Joint::body, model,
                                          cached_mesh(mesh_key(b.kind, "torso"), [&] { return torso(b); }), {0, 0, 0});
    out.body = &body;

    engine::SceneObject& n =
        add_joint(rig, Joint::neck, body, cached_mesh(mesh_key(b.kind, "neck"), [&] { return neck(b); }),
                  {0, 0.35f * r.y, 0.42f * l}, engine::euler_to_quat({-b.neck_raise, 0, 0}));
    engine::SceneObject& h =
        add_joint(rig, Joint::head, n, cached_mesh(mesh_key(b.kind, "head"), [&] { return head(b); }),
                  {0, 0, b.neck_length}, engine::euler_to_quat({b.neck_raise, 0, 0}));
    out.head = &h;

    for (const bool right : {false, true}) {
        const float side = right ? 1.0f : -1.0f;
        const std::string hand = right ? "right" : "left";
        engine::SceneObject& w =
            add_joint(rig, right ? Joint::wing_right : Joint::wing_left, body,
                      cached_mesh(mesh_key(b.kind, "wing_" + hand), [&] { return wing(b, false, right); }),
                      {side * 0.75f * r.x, 0.4f * r.y, 0.12f * l});
        add_joint(rig, right ? Joint::wing_right_tip : Joint::wing_left_tip, w,
                  cached_mesh(mesh_key(b.kind, "wing_tip_" + hand), [&] { return wing(b, true, right); }),
                  {side * b.wing_inner, 0, 0});
        add_joint(rig, right ? Joint::foot_right : Joint::foot_left, body,
                  cached_mesh(mesh_key(b.kind, "foot"), [&] { return foot(b); }), {side * 0.35f * r.x, -0.7f * r.y, 0});
    }
    add_joint(rig, Joint::tail, body, cached_mesh(mesh_key(b.kind, "tail"), [&] { return tail(b); }),
              {0, 0.1f * r.y, -0.45f * l});

    out.body_collider = &add_box_collider(model, {2 * r.x, 2 * r.y, l}, {0, 0, 0});
    const float head = 2 * b.head_radius;
    out.head_collider = &add_box_collider(h, {head, head, head + b.bill_length}, {0, 0, 0.5f * b.bill_length});
    out.animation = &add_clips<Bird>(model, std::move(rig), b, b.clips, b.fly);
}

}  // namespace content::art
