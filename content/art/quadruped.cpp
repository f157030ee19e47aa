// The four-legged animals: one body plan (torso, neck, head with jaw and ears,
// tail, four legs of two segments) and a table of what each kind makes of it,
// with the clips each kind carries and the motions they play.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art/animal_parts.hpp"
#include "content/art/mesh_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/animation.hpp"

namespace content::art {

namespace {

using engine::WrapMode;

// Feet picks both the foot's height in frame_of and its shape in leg_lower, so a new value needs a
// branch in each. Anything that is not hooves is treated as paws in both places.
enum class Feet { hooves, paws };
// Besides the mesh, this sets how far build_head tilts the ears outward: 25 degrees for round
// ones, 15 for the others.
enum class Ears { pointed, round };
enum class TailShape { stub, thin, tufted, bushy, puff };

// Declared ahead because a plan holds a vector of clip rows, and the row type is itself a template
// over the plan that its motions read.
struct Quadruped;
using QuadClip = ClipRow<Quadruped>;

// One kind's body plan. Lengths in metres, angles in degrees.
struct Quadruped {
    AnimalKind kind;
    // Foot height is part of this length: frame_of takes the foot off first and splits what is
    // left into two equal segments.
    float front_leg, hind_leg;  // joint to ground along the leg, straightened
    // Both angles are measured from the vertical, not from each other. The shin hangs from the
    // thigh, so build_legs gives its joint the sum: the stag's 12 and 14 become a thigh turn of
    // -12 and a shin joint turn of 26, which leaves the shin 14 degrees back.
    glm::vec2 hind_rest;        // standing: thigh turned forward, shin turned back
    float leg_radius;
    float leg_taper;  // radius at the foot end of the lower leg against the top of the leg
    Feet feet;
    float body_length;
    glm::vec2 girth;  // half-width and half-height of the chest
    float rump;       // size of the hindquarters against the chest
    // Also lifts the base of the neck in build_head and the top of the body's collision box, so a
    // taller hump moves more than the torso mesh.
    float hump;       // rise of the back over the shoulders
    float arch;       // rise of the back over the hindquarters (a rabbit's hunch)
    // neck_raise is in degrees above the horizontal. The head's rest turn adds it back, so
    // changing it moves the head without tipping the nose.
    float neck_length, neck_radius, neck_raise;
    float head_pitch;  // the head's nose-down turn from the neck's line, standing
    // Degrees added to the raised neck, not an angle from the horizontal: the stag's 105 from a
    // raise of 52 leaves the neck 53 degrees below level.
    float graze;       // how far the neck bends down to reach the ground
    float head_length;
    glm::vec2 head_radius;
    float snout;  // width of the muzzle against the skull
    Ears ears;
    float ear_length, ear_width;
    TailShape tail;
    // A positive droop hangs the tail below the horizontal and a negative one cocks it up, as the
    // rabbit's -20 does. The puff shape takes its size from the radius and makes no use of the
    // length.
    float tail_length, tail_radius, tail_droop;
    glm::vec3 coat, belly, dark, accent;
    // In every row of the table this is the name of one of that row's own clips; keep the two in
    // step when renaming.
    std::string_view idle;  // the clip it plays by itself
    std::vector<QuadClip> clips;
};

// Where the legs and the torso sit, worked out from a plan.
struct Frame {
    // One height serves all four feet. Hooves take it from the front leg's length, paws from the
    // leg's thickness.
    float foot;                     // height of a hoof or paw
    float front_upper, front_lower; // segment lengths
    float hind_upper, hind_lower;
    float body_y;        // torso centre above the ground, standing
    // Relative to the torso's centre, so the height is negative. build_legs mirrors x for the
    // right side.
    glm::vec3 shoulder;  // left front leg joint, in the torso's space (the right one has +x)
    glm::vec3 hip;       // left hind leg joint
};

Frame frame_of(const Quadruped& q) {
    Frame f{};
    f.foot = q.feet == Feet::hooves ? q.front_leg * 0.07f : q.leg_radius * 1.1f;
    f.front_upper = f.front_lower = (q.front_leg - f.foot) * 0.5f;
    f.hind_upper = f.hind_lower = (q.hind_leg - f.foot) * 0.5f;
    const glm::vec2 bend = glm::radians(q.hind_rest);
    // The foot's height is added whole, without a cosine, because leg_lower turns the foot back to
    // level at the ankle.
    const float hind_reach = f.hind_upper * std::cos(bend.x) + f.hind_lower * std::cos(bend.y) + f.foot;
    f.body_y = q.front_leg + q.girth.y * 0.45f;
    f.shoulder = {-q.girth.x * 0.55f, -q.girth.y * 0.45f, q.body_length * 0.33f};
    f.hip = {-q.girth.x * 0.55f, hind_reach - f.body_y, -q.body_length * 0.33f};
    return f;
}

// ---------------------------------------------------------------- motions

struct Gait {
    // The order must match the legs table below, since stride indexes both with the same number.
    std::array<float, 4> phase;  // front left, front right, hind left, hind right; share of a stride
    float swing, knee;           // degrees
    // Measured against the front leg, so the same gait suits animals of different size: the hop's
    // 0.25 lifts the rabbit's body by about 0.02 m.
    float bob;                   // share of the leg length the body rises
    float pitch, nod;            // degrees the body rocks and the head nods
    bool bounds;                 // the body rises once a stride (run, hop) instead of twice (walk)
};

// The four phases are a quarter of a stride apart, so no two feet move together.
constexpr Gait walk_gait{{0.25f, 0.75f, 0.0f, 0.5f}, 22, 38, 0.02f, 1.5f, 4, false};
// The front pair and the hind pair are half a stride apart, with the feet in a pair only a tenth
// apart, which reads as a gallop.
constexpr Gait run_gait{{0.0f, 0.1f, 0.5f, 0.6f}, 42, 70, 0.07f, 7, 7, true};
// Both hind feet share phase 0 and so push off together, while the front feet land almost as one.
constexpr Gait hop_gait{{0.45f, 0.5f, 0.0f, 0.0f}, 50, 60, 0.25f, 14, 6, true};

// Upper segment first, then lower; front legs before hind, left before right. Gait phases and the
// front test in fall_on_side depend on this order.
constexpr std::array<std::array<Joint, 2>, 4> legs = {{{Joint::front_left_upper, Joint::front_left_lower},
                                                       {Joint::front_right_upper, Joint::front_right_lower},
                                                       {Joint::hind_left_upper, Joint::hind_left_lower},
                                                       {Joint::hind_right_upper, Joint::hind_right_lower}}};

// Shared by the three gaits. Angles are added to the rest pose. About x, a positive turn takes the
// nose down and swings a hanging leg backward, hence the minus on the swing. Body, neck and head
// are posed without asking, because the head's collision box hangs from that chain and has to be
// right even when nothing is drawn.
void stride(const Quadruped& q, float t, Pose& p, const Gait& g) {
    // The legs and the tail only show: an unseen walker's rig leaves them out, and so does this.
    for (std::size_t i = 0; i < legs.size(); ++i) {
        // The knee lifts while the leg swings forward (the swing is rising).
        if (wants(p, legs[i][0])) joint(p, legs[i][0]).degrees.x = -g.swing * wave(t, 1, g.phase[i]);
        // The knee runs a quarter of a cycle ahead of the thigh, and the clamp at zero keeps it
        // from bending the wrong way: the leg stays straight for the other half of the stride.
        if (wants(p, legs[i][1]))
            joint(p, legs[i][1]).degrees.x = g.knee * std::max(0.0f, wave(t, 1, g.phase[i] + 0.25f));
    }
    // A bounding gait is clamped, so the body stays at standing height for about half the stride
    // and leaps in the rest. The walk's form stays between 0 and 1 and peaks twice, so the body
    // never dips below its standing height in either case.
    const float rise = g.bounds ? std::max(0.0f, wave(t, 1, 0.1f)) : 0.5f + 0.5f * wave(t, 2, 0.25f);
    PartMotion& body = joint(p, Joint::body);
    body.offset.y = g.bob * q.front_leg * rise;
    body.degrees.x = g.pitch * wave(t, 1, 0.35f);
    const float nod = g.nod * wave(t, g.bounds ? 1.0f : 2.0f, 0.1f);
    joint(p, Joint::neck).degrees.x = nod;
    // Takes back half of the neck's nod, so the head rocks less than the neck that carries it.
    joint(p, Joint::head).degrees.x = -0.5f * nod;
    if (wants(p, Joint::tail)) joint(p, Joint::tail).degrees = {g.bounds ? 15.0f : 0.0f, 10 * wave(t, 1), 0};
}

// The gait is bound here because the clip table stores plain functions of plan, time and pose,
// with no room for another argument.
void walk(const Quadruped& q, float t, Pose& p) { stride(q, t, p, walk_gait); }
void run(const Quadruped& q, float t, Pose& p) { stride(q, t, p, run_gait); }
void hop(const Quadruped& q, float t, Pose& p) { stride(q, t, p, hop_gait); }

// The right ear follows 0.4 of the clip after the left and is back at rest at 0.52 past the start.
// Keep `at` at 0.48 or below, or the second flick is cut off by the end of the clip.
void flick_ears(float t, Pose& p, float at) {
    joint(p, Joint::ear_left).degrees.x = -18 * pulse(t, at, at + 0.03f, at + 0.06f, at + 0.12f);
    joint(p, Joint::ear_right).degrees.x = -18 * pulse(t, at + 0.4f, at + 0.43f, at + 0.46f, at + 0.52f);
}

// Standing at ease: breathing, a slow look about, the tail swishing.
void breathe(const Quadruped& q, float t, Pose& p) {
    // The waves in this motion run a whole number of cycles (1, 2 or 3), so the pose at the end of
    // the clip meets the one at its start and the loop shows no jump.
    joint(p, Joint::body).offset.y = 0.008f * q.front_leg * wave(t, 3);
    joint(p, Joint::neck).degrees.x = 3 * wave(t, 1, 0.1f);
    joint(p, Joint::head).degrees = {4 * wave(t, 2, 0.2f), 14 * wave(t, 1), 0};
    joint(p, Joint::jaw).degrees.x = 4 * pulse(t, 0.6f, 0.65f, 0.7f, 0.78f);
    joint(p, Joint::tail).degrees.y = 12 * wave(t, 2);
    flick_ears(t, p, 0.25f);
}

// Head up and turned one way, then the other.
void look_around(const Quadruped&, float t, Pose& p) {
    // The three ramps add up to 1, then -1, then 0: the gaze goes to 50 degrees, across to -50 and
    // back to the middle, which closes the loop. The neck takes 0.4 of the angle and the head 0.6,
    // so together they make the full turn.
    const float yaw = 50 * (ramp(t, 0.1f, 0.25f) - 2 * ramp(t, 0.4f, 0.55f) + ramp(t, 0.75f, 0.9f));
    joint(p, Joint::neck).degrees = {-14 * pulse(t, 0.03f, 0.15f, 0.85f, 0.97f), 0.4f * yaw, 0};
    joint(p, Joint::head).degrees = {0, 0.6f * yaw, 0};
    joint(p, Joint::ear_left).degrees.y = 0.5f * yaw;
    joint(p, Joint::ear_right).degrees.y = 0.5f * yaw;
    joint(p, Joint::tail).degrees.x = 12 * pulse(t, 0.45f, 0.5f, 0.55f, 0.62f);
}

// Head down to the ground, nibbling, and up again.
void graze(const Quadruped& q, float t, Pose& p) {
    // The head turns with the lowered neck; it turns back so that the nose points about 75
    // degrees below the horizon, never past straight down.
    constexpr float nose_down = 75;
    // Everything that bends the animal down is scaled by this, so the pose is back to standing
    // before the loop restarts. That is also why the neck may sway for a broken 1.5 cycles.
    const float down = pulse(t, 0.05f, 0.25f, 0.75f, 0.95f);
    joint(p, Joint::body).degrees.x = 4 * down;
    joint(p, Joint::neck).degrees = {q.graze * down, 8 * wave(t, 1.5f) * down, 0};
    // At rest the nose is already head_pitch below level and the neck adds graze to that, so both
    // are subtracted. For the stag this gives 75 - 105 - 28 = -58, and 28 + 105 - 58 is 75 again.
    // The body's 4 degrees and the nibble's 4 bring the steepest case to 83, still short of
    // straight down.
    joint(p, Joint::head).degrees.x = (nose_down - q.graze - q.head_pitch + 4 * wave(t, 6)) * down;
    // Clamped so that the jaw only opens; a negative turn would push it up into the muzzle.
    joint(p, Joint::jaw).degrees.x = 10 * std::max(0.0f, wave(t, 8)) * down;
    joint(p, Joint::tail).degrees.y = 14 * wave(t, 3);
    flick_ears(t, p, 0.4f);
}

// Up on the hind legs for a look round (a rabbit's lookout).
void sit_up(const Quadruped& q, float t, Pose& p) {
    const Frame f = frame_of(q);
    const float up = pulse(t, 0.1f, 0.3f, 0.75f, 0.92f);
    // The pivot is the left hip, but the turn is purely about x, so the pivot's sideways place
    // does not matter and it serves for both legs.
    turn_about(joint(p, Joint::body), f.hip, {-45 * up, 0, 0});
    // Cancels the body's -45 exactly, so the hind legs keep their standing angle and the feet stay
    // planted. Change both numbers together.
    for (Joint j : {Joint::hind_left_upper, Joint::hind_right_upper}) joint(p, j).degrees.x = 45 * up;
    for (Joint j : {Joint::front_left_upper, Joint::front_right_upper}) joint(p, j).degrees.x = 35 * up;
    for (Joint j : {Joint::front_left_lower, Joint::front_right_lower}) joint(p, j).degrees.x = 50 * up;
    // The body tips the head back by 45 degrees; 30 of them are taken off here, so the rabbit
    // looks out only a little above its usual line.
    joint(p, Joint::head).degrees = {30 * up, 35 * wave(t, 1.5f) * up, 0};
    joint(p, Joint::ear_left).degrees.x = joint(p, Joint::ear_right).degrees.x = -15 * up;
}

// Sitting back, nose to the sky, mouth open.
void howl(const Quadruped& q, float t, Pose& p) {
    const Frame f = frame_of(q);
    const float sit = pulse(t, 0.05f, 0.2f, 0.85f, 0.98f);
    // The joint's sideways offset is dropped so that the pivot lies on the animal's midline.
    // Turning here rather than at the hip leaves the front feet where they are and lowers the
    // rump.
    const glm::vec3 shoulder(0, f.shoulder.y, f.shoulder.z);
    turn_about(joint(p, Joint::body), shoulder, {-30 * sit, 0, 0});
    for (Joint j : {Joint::front_left_upper, Joint::front_right_upper}) joint(p, j).degrees.x = 30 * sit;
    // The thighs fold forward and the shins fold back by more, tucking the hind legs under the
    // lowered rump: -30 from the body, -55 and 105 leave the shin 20 degrees further back than
    // when standing.
    for (Joint j : {Joint::hind_left_upper, Joint::hind_right_upper}) joint(p, j).degrees.x = -55 * sit;
    for (Joint j : {Joint::hind_left_lower, Joint::hind_right_lower}) joint(p, j).degrees.x = 105 * sit;
    joint(p, Joint::neck).degrees.x = -40 * sit;
    // The turns add up along the chain. The wolf's nose starts 22 degrees below level, and 22 - 30
    // - 40 - 40 = -88 points it almost straight up.
    joint(p, Joint::head).degrees = {-40 * sit, 3 * wave(t, 7) * sit, 0};
    // The factor wavers between 0.6 and 1, so the open mouth trembles during the call without ever
    // closing early.
    joint(p, Joint::jaw).degrees.x = 22 * pulse(t, 0.25f, 0.35f, 0.75f, 0.85f) * (0.8f + 0.2f * wave(t, 5));
    joint(p, Joint::ear_left).degrees.x = joint(p, Joint::ear_right).degrees.x = -20 * sit;
    joint(p, Joint::tail).degrees.x = -25 * sit;
}

// A lunge of the head with the jaws snapping shut at its end.
void bite(const Quadruped& q, float t, Pose& p) {
    // The lunge is at full reach from 0.3 to 0.5, and the jaw, open from 0.18 to 0.26, is shut at
    // 0.32. Moving one pulse without the other makes the bite miss its moment.
    const float lunge = pulse(t, 0.1f, 0.3f, 0.5f, 0.85f);
    joint(p, Joint::body).offset.z = 0.05f * q.body_length * lunge;
    joint(p, Joint::body).degrees.x = 6 * lunge;
    // The -5 stays when the lunge is over, as do the ears at -30 and the tail at 12: a tense
    // stance held through the whole loop, so the clip does not start from the plain standing pose.
    joint(p, Joint::neck).degrees.x = 25 * lunge - 5;
    joint(p, Joint::neck).offset.z = 0.06f * q.body_length * lunge;
    joint(p, Joint::head).degrees.x = -15 * lunge;
    joint(p, Joint::jaw).degrees.x = 38 * pulse(t, 0.02f, 0.18f, 0.26f, 0.32f);
    for (Joint j : {Joint::front_left_upper, Joint::front_right_upper}) joint(p, j).degrees.x = 12 * lunge;
    joint(p, Joint::ear_left).degrees.x = joint(p, Joint::ear_right).degrees.x = -30;
    joint(p, Joint::tail).degrees.x = 12;
}

// Reared up on the hind legs, front paws raking, biting down.
void rear_bite(const Quadruped& q, float t, Pose& p) {
    const Frame f = frame_of(q);
    const float up = pulse(t, 0.0f, 0.25f, 0.8f, 1.0f);
    // Added to the body and taken off the hind legs, so the animal rocks over feet that stay
    // still. Scaled by `up` so that it dies away before the loop closes.
    const float sway = 4 * wave(t, 2) * up;
    turn_about(joint(p, Joint::body), f.hip, {-60 * up + sway, 0, 0});
    for (Joint j : {Joint::hind_left_upper, Joint::hind_right_upper}) joint(p, j).degrees.x = 60 * up - sway;
    // The two paws swing around the same -45 with opposite signs, from -70 to -20, so one reaches
    // out while the other pulls back.
    joint(p, Joint::front_left_upper).degrees.x = (-45 + 25 * wave(t, 2)) * up;
    joint(p, Joint::front_right_upper).degrees.x = (-45 - 25 * wave(t, 2)) * up;
    for (Joint j : {Joint::front_left_lower, Joint::front_right_lower}) joint(p, j).degrees.x = 45 * up;
    // The neck's extra 18 degrees hold from 0.5 to 0.58, and the jaw closes between 0.5 and 0.56,
    // so the bite lands at the bottom of the strike.
    const float strike = pulse(t, 0.4f, 0.5f, 0.58f, 0.7f);
    joint(p, Joint::neck).degrees.x = (35 + 18 * strike) * up;
    joint(p, Joint::head).degrees.x = 20 * up;
    joint(p, Joint::jaw).degrees.x = 40 * pulse(t, 0.28f, 0.42f, 0.5f, 0.56f);
    joint(p, Joint::ear_left).degrees.x = joint(p, Joint::ear_right).degrees.x = -25 * up;
}

// Half reared, a swipe of the left paw, one of the right, then a bite.
void claw_combo(const Quadruped& q, float t, Pose& p) {
    const Frame f = frame_of(q);
    const float rear = pulse(t, 0.0f, 0.15f, 0.8f, 1.0f);
    turn_about(joint(p, Joint::body), f.hip, {-22 * rear, 0, 0});
    for (Joint j : {Joint::hind_left_upper, Joint::hind_right_upper}) joint(p, j).degrees.x = 22 * rear;
    // The right swipe starts at 0.38, before the left has finished at 0.42, which joins them into
    // one flow. The bite begins at 0.7, when the right paw is back.
    const float left = pulse(t, 0.1f, 0.22f, 0.3f, 0.42f), right = pulse(t, 0.38f, 0.5f, 0.58f, 0.7f);
    // The -10 keeps both paws raised between blows. The turn about z is mirrored from one paw to
    // the other so that each sweeps to its own side.
    joint(p, Joint::front_left_upper).degrees = {-75 * left - 10 * rear, 0, 22 * left};
    joint(p, Joint::front_right_upper).degrees = {-75 * right - 10 * rear, 0, -22 * right};
    joint(p, Joint::front_left_lower).degrees.x = 55 * left;
    joint(p, Joint::front_right_lower).degrees.x = 55 * right;
    const float strike = pulse(t, 0.7f, 0.78f, 0.85f, 0.95f);
    joint(p, Joint::neck).degrees.x = 15 * strike;
    joint(p, Joint::neck).offset.z = 0.05f * q.body_length * strike;
    joint(p, Joint::jaw).degrees.x = 18 * rear + 18 * strike;
    joint(p, Joint::ear_left).degrees.x = joint(p, Joint::ear_right).degrees.x = -30 * rear;
    joint(p, Joint::tail).degrees.y = 25 * wave(t, 2);
}

// Legs buckle and the animal rolls onto its side (`side` +1: its left, -1: its right),
// ending still: once clips.
void fall_on_side(const Quadruped& q, float t, Pose& p, float side) {
    // The roll is complete at 0.7 and the knees have settled by 0.9. Nothing here depends on time
    // after that, so the last pose can be held.
    const Frame f = frame_of(q);
    const float buckle = pulse(t, 0.0f, 0.25f, 0.6f, 0.9f);
    const float fall = ramp(t, 0.2f, 0.7f);
    PartMotion& body = joint(p, Joint::body);
    body.degrees = {0, 0, side * 90 * fall};
    // At the end the torso's centre is 1.05 half-widths above the ground, since its side is now
    // underneath: about 0.24 m for the stag, down from 0.95. The dip from the buckling legs fades
    // with (1 - fall), so it cannot push the lying body into the ground.
    body.offset.y = (q.girth.x * 1.05f - f.body_y) * fall - 0.15f * q.front_leg * buckle * (1 - fall);
    // Shifts the body toward the side it falls on, so that it topples over its feet rather than
    // spinning in place. Left is -x, hence the minus sign.
    body.offset.x = -side * (f.body_y - q.girth.x) * 0.6f * fall;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const bool front = i < 2;
        // Front legs end up stretched forward and hind legs backward, while the buckle bends all
        // four the same way.
        joint(p, legs[i][0]).degrees.x = (front ? -18.0f : 18.0f) * fall + 25 * buckle;
        joint(p, legs[i][1]).degrees.x = 65 * buckle + 10 * fall;
    }
    // The head sinks toward the ground, which lies along the torso's side after the roll.
    joint(p, Joint::neck).degrees = {q.neck_raise * 0.5f * fall, -side * 30 * fall, 0};
    joint(p, Joint::head).degrees = {10 * fall, -side * 20 * fall, 0};
    joint(p, Joint::jaw).degrees.x = 12 * fall;
    joint(p, Joint::ear_left).degrees.x = joint(p, Joint::ear_right).degrees.x = -25 * fall;
    joint(p, Joint::tail).degrees.x = -20 * fall;
}

void fall_left(const Quadruped& q, float t, Pose& p) { fall_on_side(q, t, p, 1); }
void fall_right(const Quadruped& q, float t, Pose& p) { fall_on_side(q, t, p, -1); }

// ---------------------------------------------------------------- the kinds

const Quadruped& plan(AnimalKind kind) {
    // Built once and kept for the life of the program, so references to a row and views of its
    // strings stay valid. The 6 must grow with a new row. Designated initialisers have to follow
    // the order of the fields. Clip names are matched to their animal and not shared by all: the
    // rabbit has no walk, the boar no run, and the bear has both "run" and "Run", which differ in
    // length.
    static const std::array<Quadruped, 6> plans = {{
        {.kind = AnimalKind::stag, .front_leg = 0.82f, .hind_leg = 0.9f, .hind_rest = {12, 14}, .leg_radius = 0.055f,
         .leg_taper = 0.5f, .feet = Feet::hooves, .body_length = 1.3f, .girth = {0.23f, 0.29f}, .rump = 1.0f,
         .hump = 0.03f, .arch = 0.0f, .neck_length = 0.62f, .neck_radius = 0.11f, .neck_raise = 52, .head_pitch = 28,
         .graze = 105, .head_length = 0.46f, .head_radius = {0.1f, 0.12f}, .snout = 0.55f, .ears = Ears::pointed,
         .ear_length = 0.19f, .ear_width = 0.065f, .tail = TailShape::stub, .tail_length = 0.14f,
         .tail_radius = 0.05f, .tail_droop = 60, .coat = {0.5f, 0.32f, 0.19f}, .belly = {0.78f, 0.68f, 0.52f},
         .dark = {0.14f, 0.11f, 0.09f}, .accent = {0.8f, 0.72f, 0.58f}, .idle = "idle1",
         .clips = {{"walk", 1.1f, WrapMode::loop, walk},
                   {"run", 0.6f, WrapMode::loop, run},
                   {"idle1", 5.0f, WrapMode::loop, graze},
                   {"idle2", 4.0f, WrapMode::loop, look_around},
                   {"death", 1.5f, WrapMode::once, fall_left}}},
        {.kind = AnimalKind::rabbit, .front_leg = 0.085f, .hind_leg = 0.2f, .hind_rest = {60, 70},
         .leg_radius = 0.022f, .leg_taper = 0.75f, .feet = Feet::paws, .body_length = 0.34f,
         .girth = {0.085f, 0.095f}, .rump = 1.3f, .hump = 0.02f, .arch = 0.035f, .neck_length = 0.035f,
         .neck_radius = 0.05f, .neck_raise = 35, .head_pitch = 25, .graze = 40, .head_length = 0.095f,
         .head_radius = {0.048f, 0.052f}, .snout = 0.8f, .ears = Ears::pointed, .ear_length = 0.12f,
         .ear_width = 0.036f, .tail = TailShape::puff, .tail_length = 0.04f, .tail_radius = 0.035f, .tail_droop = -20,
         .coat = {0.56f, 0.47f, 0.36f}, .belly = {0.86f, 0.82f, 0.74f}, .dark = {0.2f, 0.15f, 0.12f},
         .accent = {0.93f, 0.92f, 0.9f}, .idle = "idle1",
         .clips = {{"run", 0.45f, WrapMode::loop, hop},
                   {"idle1", 3.5f, WrapMode::loop, graze},
                   {"idle2", 4.0f, WrapMode::loop, sit_up},
                   {"death", 1.0f, WrapMode::once, fall_left}}},
        {.kind = AnimalKind::wolf, .front_leg = 0.5f, .hind_leg = 0.54f, .hind_rest = {12, 20}, .leg_radius = 0.045f,
         .leg_taper = 0.6f, .feet = Feet::paws, .body_length = 0.95f, .girth = {0.15f, 0.2f}, .rump = 0.85f,
         .hump = 0.02f, .arch = 0.0f, .neck_length = 0.3f, .neck_radius = 0.1f, .neck_raise = 30, .head_pitch = 22,
         .graze = 55, .head_length = 0.32f, .head_radius = {0.085f, 0.085f}, .snout = 0.48f, .ears = Ears::pointed,
         .ear_length = 0.1f, .ear_width = 0.045f, .tail = TailShape::bushy, .tail_length = 0.45f,
         .tail_radius = 0.05f, .tail_droop = 55, .coat = {0.45f, 0.44f, 0.42f}, .belly = {0.76f, 0.74f, 0.7f},
         .dark = {0.1f, 0.1f, 0.1f}, .accent = {0.3f, 0.29f, 0.28f}, .idle = "idleNormal",
         .clips = {{"walk", 1.0f, WrapMode::loop, walk},
                   {"run", 0.55f, WrapMode::loop, run},
                   {"idleNormal", 4.0f, WrapMode::loop, breathe},
                   {"idleLookAround", 4.0f, WrapMode::loop, look_around},
                   {"howl", 4.0f, WrapMode::loop, howl},
                   {"standBite", 0.9f, WrapMode::loop, bite},
                   {"death", 1.3f, WrapMode::once, fall_left}}},
        {.kind = AnimalKind::boar, .front_leg = 0.36f, .hind_leg = 0.38f, .hind_rest = {8, 12}, .leg_radius = 0.05f,
         .leg_taper = 0.55f, .feet = Feet::hooves, .body_length = 1.1f, .girth = {0.22f, 0.28f}, .rump = 0.85f,
         .hump = 0.08f, .arch = 0.0f, .neck_length = 0.16f, .neck_radius = 0.19f, .neck_raise = 8, .head_pitch = 18,
         .graze = 32, .head_length = 0.46f, .head_radius = {0.14f, 0.17f}, .snout = 0.42f, .ears = Ears::pointed,
         .ear_length = 0.1f, .ear_width = 0.06f, .tail = TailShape::thin, .tail_length = 0.22f, .tail_radius = 0.02f,
         .tail_droop = 70, .coat = {0.36f, 0.3f, 0.25f}, .belly = {0.4f, 0.34f, 0.28f}, .dark = {0.4f, 0.3f, 0.28f},
         .accent = {0.92f, 0.9f, 0.82f}, .idle = "idle1",
         .clips = {{"walk", 0.85f, WrapMode::loop, walk},
                   {"idle1", 5.0f, WrapMode::loop, graze},
                   {"idle2", 4.0f, WrapMode::loop, look_around},
                   {"death", 1.2f, WrapMode::once, fall_left}}},
        {.kind = AnimalKind::bear, .front_leg = 0.6f, .hind_leg = 0.64f, .hind_rest = {6, 10}, .leg_radius = 0.11f,
         .leg_taper = 0.85f, .feet = Feet::paws, .body_length = 1.5f, .girth = {0.36f, 0.4f}, .rump = 0.95f,
         .hump = 0.12f, .arch = 0.02f, .neck_length = 0.22f, .neck_radius = 0.26f, .neck_raise = 12, .head_pitch = 14,
         .graze = 55, .head_length = 0.36f, .head_radius = {0.19f, 0.18f}, .snout = 0.5f, .ears = Ears::round,
         .ear_length = 0.11f, .ear_width = 0.075f, .tail = TailShape::stub, .tail_length = 0.08f,
         .tail_radius = 0.05f, .tail_droop = 40, .coat = {0.3f, 0.2f, 0.12f}, .belly = {0.24f, 0.16f, 0.1f},
         .dark = {0.08f, 0.06f, 0.05f}, .accent = {0.45f, 0.34f, 0.24f}, .idle = "idle4Legs",
         .clips = {{"walk", 1.5f, WrapMode::loop, walk},
                   {"run", 0.8f, WrapMode::loop, run},
                   {"Run", 0.7f, WrapMode::loop, run},
                   {"idle4Legs", 5.0f, WrapMode::loop, breathe},
                   {"2LegsBiteAttack", 1.8f, WrapMode::loop, rear_bite},
                   {"4LegsDeath", 2.0f, WrapMode::once, fall_left},
                   {"die", 2.2f, WrapMode::once, fall_right}}},
        {.kind = AnimalKind::lion, .front_leg = 0.6f, .hind_leg = 0.64f, .hind_rest = {8, 16}, .leg_radius = 0.07f,
         .leg_taper = 0.7f, .feet = Feet::paws, .body_length = 1.35f, .girth = {0.22f, 0.27f}, .rump = 0.85f,
         .hump = 0.03f, .arch = 0.0f, .neck_length = 0.34f, .neck_radius = 0.15f, .neck_raise = 24, .head_pitch = 20,
         .graze = 55, .head_length = 0.38f, .head_radius = {0.14f, 0.145f}, .snout = 0.68f, .ears = Ears::round,
         .ear_length = 0.07f, .ear_width = 0.05f, .tail = TailShape::tufted, .tail_length = 0.8f,
         .tail_radius = 0.03f, .tail_droop = 65, .coat = {0.74f, 0.57f, 0.33f}, .belly = {0.86f, 0.76f, 0.56f},
         .dark = {0.2f, 0.12f, 0.08f}, .accent = {0.42f, 0.26f, 0.13f}, .idle = "idle",
         .clips = {{"walk", 1.3f, WrapMode::loop, walk},
                   {"run", 0.6f, WrapMode::loop, run},
                   {"idle", 5.0f, WrapMode::loop, breathe},
                   {"clawsAttackCombo", 1.3f, WrapMode::loop, claw_combo},
                   {"death", 1.6f, WrapMode::once, fall_left}}},
    }};
    for (const Quadruped& q : plans)
        if (q.kind == kind) return q;
    // A kind that is not in the table gets the first row, the stag, so callers receive a usable
    // plan instead of a null.
    return plans.front();
}

// ---------------------------------------------------------------- meshes

constexpr glm::vec3 down_z{90, 0, 0};   // turns a loft's +z axis to -y (legs)
// With this turn the loft's width stays along x and its thickness falls along z, so a flat ear
// faces forward.
constexpr glm::vec3 up_z{-90, 0, 0};    // turns a loft's +z axis to +y (ears)
constexpr glm::vec3 back_z{0, 180, 0};  // turns a loft's +z axis to -z (tails)

// Colour is set before the shape it belongs to, here and in the other mesh functions, so the order
// of paint and shape calls matters.
engine::Mesh torso(const Quadruped& q) {
    MeshBuilder b("torso", mesh_seed(q.kind, "torso"));
    const float l = q.body_length;
    const glm::vec2 g = q.girth;
    const Paint coat = countershaded(q.coat, q.belly);
    if (q.kind == AnimalKind::stag) {
        // The pale rump patch, the stag's mark from behind.
        b.paint([coat, l, q](const glm::vec3& c, const glm::vec3& n) {
            // Both tests are needed: the first keeps the patch to the rear end (behind -0.47 m for
            // the stag), the second to faces that look backward, so the flanks there keep the
            // coat.
            return c.z < -0.36f * l && n.z < -0.3f ? q.accent : coat(c, n);
        });
    } else {
        b.paint(coat);
    }
    // Listed from rump to chest, each as a place along z, half-sizes and a shift of the centre.
    // Zero half-sizes at both ends close the shape. The third ring limits rump to at least 0.95 so
    // that lean kinds such as the wolf (0.85) narrow at the hindquarters but not at the waist.
    const std::array<Ring, 7> rings = {
        Ring{-0.52f * l, {0, 0}, {0, 0.05f * g.y}},
        Ring{-0.43f * l, g * glm::vec2(0.75f, 0.8f) * q.rump, {0, 0.02f * g.y + q.arch}},
        Ring{-0.2f * l, g * 0.95f * std::max(q.rump, 0.95f), {0, q.arch}},
        Ring{0.1f * l, g, {0, -0.03f * g.y}},
        Ring{0.33f * l, g * 0.95f, {0, q.hump}},
        Ring{0.47f * l, g * glm::vec2(0.62f, 0.66f), {0, 0.12f * g.y + q.hump * 0.6f}},
        Ring{0.53f * l, {0, 0}, {0, 0.18f * g.y}},
    };
    b.loft(rings, 8);
    if (q.kind == AnimalKind::boar) {
        // The bristly ridge along the back.
        b.paint(q.coat * 0.6f);
        // An outline of length against height, in order round the shape. The two lower corners lie
        // inside the back, so no gap shows under the ridge.
        const std::array<glm::vec2, 5> ridge = {glm::vec2(-0.3f * l, g.y * 0.7f),
                                                glm::vec2(0.42f * l, g.y * 0.6f + q.hump),
                                                glm::vec2(0.33f * l, g.y * 0.98f + q.hump + 0.035f),
                                                glm::vec2(0.05f * l, g.y + 0.025f), glm::vec2(-0.25f * l, g.y * 0.9f)};
        b.extrude(ridge, 0.035f);
    }
    return b.take();
}

engine::Mesh neck(const Quadruped& q) {
    MeshBuilder b("neck", mesh_seed(q.kind, "neck"));
    b.paint(countershaded(q.coat, q.belly));
    const float n = q.neck_length, r = q.neck_radius;
    // Starts behind the joint and runs 5 percent past the head's joint, so the ends stay buried in
    // torso and head when the neck bends.
    const std::array<Ring, 3> rings = {Ring{-0.2f * n, {r, 1.05f * r}}, Ring{0.5f * n, {0.9f * r, r}},
                                       Ring{1.05f * n, {0.8f * r, 0.85f * r}}};
    b.loft(rings, 6);
    if (q.kind == AnimalKind::lion) {
        b.paint(q.accent);
        b.blob({r * 1.9f, r * 2.0f, n * 0.75f}, 8, 4, 0.3f, 5, at({0, r * 0.25f, 0.55f * n}));
    }
    return b.take();
}

engine::Mesh head(const Quadruped& q) {
    MeshBuilder b("head", mesh_seed(q.kind, "head"));
    const float hl = q.head_length, s = q.snout;
    const glm::vec2 hr = q.head_radius;
    const Paint coat = countershaded(q.coat, q.belly);
    // The last tenth of the head takes the dark colour and becomes the nose. The plan is captured
    // by copy, so the paint does not depend on the caller's reference.
    b.paint([coat, q, hl](const glm::vec3& c, const glm::vec3& n) { return c.z > 0.9f * hl ? q.dark : coat(c, n); });
    // The boar's snout ends in a flat disc; the others come to a blunt point.
    const float tip = q.kind == AnimalKind::boar ? 0.7f : 0.0f;
    const std::array<Ring, 6> rings = {
        Ring{-0.15f * hl, {0, 0}, {0, 0.1f * hr.y}},
        Ring{0.0f, hr * glm::vec2(0.9f, 0.95f)},
        Ring{0.3f * hl, hr},
        Ring{0.62f * hl, hr * glm::vec2(1.1f * s, s), {0, -0.2f * hr.y}},
        Ring{0.95f * hl, hr * glm::vec2(0.85f * s, 0.8f * s), {0, -0.3f * hr.y}},
        Ring{1.02f * hl, hr * glm::vec2(0.85f * s, 0.8f * s) * tip, {0, -0.3f * hr.y}},
    };
    b.loft(rings, 7);
    b.paint(q.dark * 0.6f);
    // The eye reaches 0.82 + 0.18 = 1 times the skull's half-width, while the skull at that height
    // is about 0.95 wide, so a thin sliver stands out from the side.
    for (float side : {-1.0f, 1.0f})
        b.ellipsoid(glm::vec3(0.18f * hr.x), 4, 2, at({side * 0.82f * hr.x, 0.3f * hr.y, 0.3f * hl}));
    if (q.kind == AnimalKind::boar) {
        b.paint(q.accent);
        for (float side : {-1.0f, 1.0f})
            b.rod({side * 0.45f * s * hr.x, -0.35f * hr.y, 0.82f * hl},
                  {side * 0.8f * s * hr.x, 0.1f * hr.y, 0.88f * hl}, 0.018f, 0.0f, 4);
    }
    if (q.kind == AnimalKind::lion) {
        b.paint(q.accent);
        b.blob({hr.x * 1.65f, hr.y * 1.6f, hl * 0.28f}, 8, 3, 0.35f, 9, at({0, 0.05f * hr.y, 0.02f * hl}));
    }
    return b.take();
}

engine::Mesh jaw(const Quadruped& q) {
    MeshBuilder b("jaw", mesh_seed(q.kind, "jaw"));
    b.paint(glm::mix(q.coat, q.belly, 0.5f));
    const float hl = q.head_length, s = q.snout;
    const glm::vec2 hr = q.head_radius;
    // The origin is the hinge, so a turn about x opens the mouth at the front. Placed 0.2 of the
    // head's length forward, the jaw ends at 0.95, just short of the muzzle's tip.
    const std::array<Ring, 2> rings = {Ring{0, hr * glm::vec2(0.55f, 0.25f)},
                                       Ring{0.75f * hl, hr * glm::vec2(0.45f * s, 0.15f), {0, -0.05f * hr.y}}};
    b.loft(rings, 5);
    return b.take();
}

engine::Mesh ear(const Quadruped& q) {
    MeshBuilder b("ear", mesh_seed(q.kind, "ear"));
    const glm::vec3 inner = glm::mix(q.belly, glm::vec3(0.75f, 0.55f, 0.5f), 0.3f);
    // Faces that look forward show the inner colour, the rest the coat.
    b.paint([q, inner](const glm::vec3&, const glm::vec3& n) { return n.z > 0.5f ? inner : q.coat; });
    const float l = q.ear_length, w = q.ear_width;
    if (q.ears == Ears::round) {
        // Spans from -0.1 to 1.0 of the ear's length, so its root sinks into the skull and leaves
        // no gap when the ear turns.
        b.blob({w, l * 0.55f, w * 0.4f}, 6, 3, 0.0f, 0, at({0, l * 0.45f, 0}));
    } else {
        const std::array<Ring, 3> rings = {Ring{0, {w * 0.8f, w * 0.3f}}, Ring{0.45f * l, {w, w * 0.3f}},
                                           Ring{l, {0, 0}}};
        b.loft(rings, 5, at({0, 0, 0}, up_z));
    }
    return b.take();
}

engine::Mesh tail(const Quadruped& q) {
    MeshBuilder b("tail", mesh_seed(q.kind, "tail"));
    const float l = q.tail_length, r = q.tail_radius;
    const glm::mat4 back = at({0, 0, 0}, back_z);
    b.paint(q.coat);
    // Each shape is laid along +z from the joint and then turned backward by `back`; offsets are
    // multiplied on the right so that they run along the tail.
    switch (q.tail) {
    case TailShape::stub:
        b.paint(countershaded(q.coat, q.accent));
        b.blob({r, r * 0.7f, l * 0.5f}, 5, 3, 0.0f, 0, back * at({0, 0, l * 0.5f}));
        break;
    case TailShape::puff:
        b.paint(q.accent);
        b.blob(glm::vec3(r), 6, 3, 0.25f, 3, back * at({0, 0, r * 0.6f}));
        break;
    case TailShape::thin:
    case TailShape::tufted:
        b.tube(r, r * 0.6f, l, 4, back);
        if (q.tail == TailShape::tufted) {
            b.paint(q.accent);
            // Centred on the tube's end, which hides the open tip.
            b.blob({r * 2.2f, r * 2.2f, r * 3.5f}, 5, 3, 0.3f, 4, back * at({0, 0, l}));
        }
        break;
    case TailShape::bushy: {
        b.paint(countershaded(q.coat, q.belly));
        const std::array<Ring, 4> rings = {Ring{0, glm::vec2(r * 0.7f)}, Ring{0.4f * l, glm::vec2(r * 1.5f)},
                                           Ring{0.8f * l, glm::vec2(r * 1.2f)}, Ring{l, {0, 0}}};
        b.loft(rings, 5, back);
        break;
    }
    }
    return b.take();
}

// Sizes are plain metres and do not scale with the plan, so a stag of another size needs new
// numbers here.
engine::Mesh antlers(const Quadruped& q) {
    MeshBuilder b("antlers", mesh_seed(q.kind, "antlers"));
    b.paint(q.accent);
    for (float s : {-1.0f, 1.0f}) {
        // The main beam sweeps out, back and up; tines point forward off it.
        const std::array<glm::vec3, 5> beam = {glm::vec3(s * 0.04f, 0, 0), glm::vec3(s * 0.2f, 0.2f, -0.1f),
                                               glm::vec3(s * 0.3f, 0.45f, -0.08f), glm::vec3(s * 0.3f, 0.66f, 0.02f),
                                               glm::vec3(s * 0.24f, 0.82f, 0.0f)};
        for (std::size_t i = 0; i + 1 < beam.size(); ++i) {
            // Each piece starts with the radius the one before ended on: 0.03 to 0.025, then 0.025
            // to 0.02, down to 0.01 at the top, so the beam has no steps.
            const float r0 = 0.03f - 0.005f * static_cast<float>(i);
            b.rod(beam[i], beam[i + 1], r0, r0 - 0.005f, 4);
        }
        b.rod(beam[1], {s * 0.22f, 0.28f, 0.16f}, 0.018f, 0.0f, 4);
        b.rod(beam[2], {s * 0.34f, 0.55f, 0.14f}, 0.016f, 0.0f, 4);
        b.rod(beam[3], {s * 0.42f, 0.8f, 0.05f}, 0.014f, 0.0f, 4);
        b.rod(beam[4], {s * 0.2f, 0.95f, 0.08f}, 0.012f, 0.0f, 4);
    }
    return b.take();
}

engine::Mesh leg_upper(const Quadruped& q, float length, float thickness) {
    MeshBuilder b("leg_upper", mesh_seed(q.kind, "leg_upper"));
    b.paint(q.coat);
    // `thickness` widens the top alone. The lower end stays at 0.75 of the leg's radius, just over
    // the 0.7 of the lower leg, so the knee fits on heavy hind legs too.
    b.tube(q.leg_radius * thickness, q.leg_radius * 0.75f, length, 5, at({0, 0, 0}, down_z));
    return b.take();
}

// The lower leg with its hoof or paw, which stands level when the leg is at its rest turn.
engine::Mesh leg_lower(const Quadruped& q, const Frame& f, float length, float rest_turn) {
    MeshBuilder b("leg_lower", mesh_seed(q.kind, "leg_lower"));
    const float r = q.leg_radius;
    b.paint(q.coat);
    b.tube(r * 0.7f, r * q.leg_taper, length, 5, at({0, 0, 0}, down_z));
    // Undoes the shin's lean from the vertical. For the stag's hind leg the thigh's -12 and the
    // joint's 26 leave 14, and -14 here sets the hoof flat. Front legs stand straight and pass 0.
    const glm::mat4 ankle = at({0, -length, 0}, {-rest_turn, 0, 0});
    b.paint(q.dark);
    if (q.feet == Feet::hooves) {
        b.tube(r * q.leg_taper, r * q.leg_taper * 1.25f, f.foot, 5, ankle * at({0, 0, 0}, down_z));
    } else {
        b.paint(q.coat * 0.85f);
        // The taper is held at 0.6 or more so that a thin-legged kind still gets a paw of visible
        // size.
        const float paw = r * std::max(q.leg_taper, 0.6f) * 1.3f;
        // Centre and half-height add up to exactly one foot height below the ankle, so the paw
        // touches the ground frame_of assumes; the top overlaps the leg by a tenth.
        b.ellipsoid({paw, f.foot * 0.55f, paw * 1.5f}, 5, 3, ankle * at({0, -f.foot * 0.45f, paw * 0.4f}));
    }
    return b.take();
}

// ---------------------------------------------------------------- assembly

void build_legs(const Quadruped& q, const Frame& f, Rig& rig, engine::SceneObject& body) {
    // Left and right share a mesh; front and hind do not, since their lengths differ. The key has
    // to name everything that changes the shape, or one leg would be handed the other's mesh.
    const MeshPtr front_upper =
        cached_mesh(mesh_key(q.kind, "front_upper"), [&] { return leg_upper(q, f.front_upper, 1.0f); });
    const MeshPtr front_lower =
        cached_mesh(mesh_key(q.kind, "front_lower"), [&] { return leg_lower(q, f, f.front_lower, 0); });
    const MeshPtr hind_upper =
        cached_mesh(mesh_key(q.kind, "hind_upper"), [&] { return leg_upper(q, f.hind_upper, 1.35f); });
    const MeshPtr hind_lower =
        cached_mesh(mesh_key(q.kind, "hind_lower"), [&] { return leg_lower(q, f, f.hind_lower, q.hind_rest.y); });
    const glm::quat thigh = engine::euler_to_quat({-q.hind_rest.x, 0, 0});
    // Relative to the thigh, so the thigh's forward turn is undone before the shin's own is
    // applied.
    const glm::quat shin = engine::euler_to_quat({q.hind_rest.x + q.hind_rest.y, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        const glm::vec3 flip(-side, 1, 1);  // the joints in the frame are the left ones
        // The upper segment has to exist before the lower one, which is hung from it and placed
        // one segment length down.
        engine::SceneObject& fu = add_joint(rig, left ? Joint::front_left_upper : Joint::front_right_upper, body,
                                            front_upper, f.shoulder * flip);
        add_joint(rig, left ? Joint::front_left_lower : Joint::front_right_lower, fu, front_lower,
                  {0, -f.front_upper, 0});
        engine::SceneObject& hu = add_joint(rig, left ? Joint::hind_left_upper : Joint::hind_right_upper, body,
                                            hind_upper, f.hip * flip, thigh);
        add_joint(rig, left ? Joint::hind_left_lower : Joint::hind_right_lower, hu, hind_lower, {0, -f.hind_upper, 0},
                  shin);
    }
}

void build_head(const Quadruped& q, Rig& rig, engine::SceneObject& body, AnimalModel& out) {
    const glm::vec3 neck_base{0, q.girth.y * 0.3f + q.hump, q.body_length * 0.4f};
    engine::SceneObject& n =
        add_joint(rig, Joint::neck, body, cached_mesh(mesh_key(q.kind, "neck"), [&] { return neck(q); }), neck_base,
                  engine::euler_to_quat({-q.neck_raise, 0, 0}));
    // Adding neck_raise cancels the neck's tilt, so the standing head ends head_pitch below the
    // horizontal: -52 + 52 + 28 = 28 for the stag.
    engine::SceneObject& h =
        add_joint(rig, Joint::head, n, cached_mesh(mesh_key(q.kind, "head"), [&] { return head(q); }),
                  {0, 0, q.neck_length}, engine::euler_to_quat({q.neck_raise + q.head_pitch, 0, 0}));
    const glm::vec2 hr = q.head_radius;
    add_joint(rig, Joint::jaw, h, cached_mesh(mesh_key(q.kind, "jaw"), [&] { return jaw(q); }),
              {0, -0.55f * hr.y, 0.2f * q.head_length});
    // One mesh serves both ears without mirroring; only the place and the tilt change sign.
    const MeshPtr ear_mesh = cached_mesh(mesh_key(q.kind, "ear"), [&] { return ear(q); });
    for (float side : {-1.0f, 1.0f}) {
        // Ears lean out and back.
        const float tilt = q.ears == Ears::round ? 25.0f : 15.0f;
        add_joint(rig, side < 0 ? Joint::ear_left : Joint::ear_right, h, ear_mesh,
                  {side * 0.55f * hr.x, 0.8f * hr.y, 0.12f * q.head_length},
                  engine::euler_to_quat({-20, 0, -side * tilt}));
    }
    // A plain part and not a joint: it has no entry in the rig, so clips move it only by moving
    // the head.
    if (q.kind == AnimalKind::stag)
        add_part(h, "antlers", cached_mesh(mesh_key(q.kind, "antlers"), [&] { return antlers(q); }),
                 {0, 0.85f * hr.y, 0.08f * q.head_length});
    out.head = &h;
    // Hung on the head, so the box follows every nod, graze and lunge. It covers the head from 0.1
    // of its length behind the joint to the tip.
    out.head_collider =
        &add_box_collider(h, {2 * hr.x, 2 * hr.y, q.head_length * 1.1f}, {0, -0.1f * hr.y, 0.45f * q.head_length});
}

}  // namespace

// The views point into the static table and outlive the returned vector. The order is that of the
// plan's rows.
std::vector<std::string_view> quadruped_clip_names(AnimalKind kind) {
    std::vector<std::string_view> names;
    for (const QuadClip& c : plan(kind).clips) names.push_back(c.name);
    return names;
}

// The torso comes first because everything else hangs from it, and the clips come last because
// they take over the finished rig. Mesh keys use the plan's own kind, not the argument, so a kind
// that fell back to the stag shares the stag's meshes under the right name.
void build_quadruped(AnimalKind kind, engine::SceneObject& model, AnimalModel& out) {
    const Quadruped& q = plan(kind);
    const Frame f = frame_of(q);
    Rig rig;
    engine::SceneObject& body = add_joint(
        rig, Joint::body, model, cached_mesh(mesh_key(q.kind, "torso"), [&] { return torso(q); }), {0, f.body_y, 0});
    out.body = &body;
    build_legs(q, f, rig, body);
    build_head(q, rig, body, out);
    // The tail's mesh points backward, so a negative turn about x lowers it: the droop is negated
    // here.
    add_joint(rig, Joint::tail, body, cached_mesh(mesh_key(q.kind, "tail"), [&] { return tail(q); }),
              {0, q.girth.y * 0.35f, -q.body_length * 0.49f}, engine::euler_to_quat({-q.tail_droop, 0, 0}));

    // Hung on the model and not on the torso, so this box keeps its standing place while the torso
    // rears, bobs or falls over.
    out.body_collider =
        &add_box_collider(model, {2 * q.girth.x, 2 * q.girth.y + q.hump, q.body_length}, {0, f.body_y, 0});
    // The rig is moved from, so joints must all be added before this line. The plan is handed on
    // as well, because the motions read their lengths from it.
    out.animation = &add_clips<Quadruped>(model, std::move(rig), q, q.clips, q.idle);
}

}  // namespace content::art
