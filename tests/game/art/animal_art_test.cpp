// The eight animals: every clip their behaviours play, colliders where the
// behaviours and the bullets look for them, motion that reads as walking,
// running, looking about, flying and falling, and a budget of triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/animal.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "tests/game/art/art_checks.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using content::art::AnimalKind;
using content::art::AnimalModel;

// What the wildlife behaviours play on each kind, and which of those end the animal.
struct Expected {
    AnimalKind kind;
    // Names match by exact spelling and case, so the bear's "run" and "Run" are two separate
    // clips.
    std::vector<std::string> clips;
    // Each name here must also be in clips, because the pose test walks clips and only looks up in
    // this list whether one is a death.
    std::vector<std::string> deaths;
};

const std::vector<Expected>& expected() {
    // Built on the first call and shared by reference afterwards, so the tests loop over it
    // without copying.
    static const std::vector<Expected> table = {
        {AnimalKind::stag, {"walk", "run", "idle1", "idle2", "death"}, {"death"}},
        {AnimalKind::rabbit, {"run", "idle1", "idle2", "death"}, {"death"}},
        {AnimalKind::wolf, {"walk", "run", "idleNormal", "howl", "idleLookAround", "standBite", "death"}, {"death"}},
        {AnimalKind::boar, {"walk", "idle1", "idle2", "death"}, {"death"}},
        {AnimalKind::eagle, {"flyNormal", "falling", "hitTheGround"}, {"hitTheGround"}},
        {AnimalKind::duck, {"fly", "falling", "FallingToHitTheFloor"}, {"FallingToHitTheFloor"}},
        {AnimalKind::bear,
         {"walk", "run", "Run", "idle4Legs", "2LegsBiteAttack", "4LegsDeath", "die"},
         {"4LegsDeath", "die"}},
        {AnimalKind::lion, {"walk", "run", "idle", "clawsAttackCombo", "death"}, {"death"}},
    };
    return table;
}

// Birds have wing parts where the others have ears, a jaw and legs, and they are left out of the
// check on how high a dead body lies.
bool is_bird(AnimalKind kind) { return kind == AnimalKind::duck || kind == AnimalKind::eagle; }

class AnimalArt : public test_support::WorldTest {
protected:
    // Builds one animal under a root at the origin of an empty scene of its own.
    AnimalModel build(AnimalKind kind) {
        // The builder is a callback that returns nothing, so the model leaves it through a member.
        world.build(
            [this, kind](engine::Scene& scene) { built_ = content::art::build_animal(kind, scene.create("Animal")); },
            std::string(content::art::animal_name(kind)));
        // The copy still points at objects in the scene just built. Each test finishes with one
        // animal before it builds the next.
        return built_;
    }

private:
    AnimalModel built_;
};

// Finds a part anywhere below the model. Some calls ignore the result, because the check inside is
// all they want.
engine::SceneObject& part(const AnimalModel& a, std::string_view name) {
    engine::Transform* t = a.model->transform().find_descendant(name);
    EXPECT_NE(t, nullptr) << "no part " << name;
    return t->object();
}

// Degrees between two rotations.
float degrees_between(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle: 0.707 gives 45,
    // doubled to 90 degrees. q and -q are the same rotation, hence the absolute value, and the cap
    // at 1 keeps rounding from making acos return NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(AnimalArt, EveryKindCarriesEveryClipItsBehavioursPlayAndItsTwoColliders) {
    for (const Expected& e : expected()) {
        SCOPED_TRACE(std::string(content::art::animal_name(e.kind)));
        const AnimalModel a = build(e.kind);
        // Fatal, since the lines below read clips through this pointer.
        ASSERT_NE(a.animation, nullptr);
        EXPECT_EQ(a.model->name, content::art::animal_name(e.kind));
        EXPECT_EQ(a.animation, a.model->get_component<engine::Animation>());
        for (const std::string& clip : e.clips) EXPECT_TRUE(a.animation->has_clip(clip)) << clip;
        // The default clip is held to the same rule as the listed ones: its name must belong to a
        // clip that is there.
        EXPECT_TRUE(a.animation->has_clip(a.animation->default_clip));

        // The body collider sits on the model the behaviour moves, over the torso part; the
        // head collider on the head part, over the head.
        auto* body_box = a.model->get_component<engine::BoxCollider>();
        ASSERT_NE(body_box, nullptr);
        EXPECT_EQ(body_box, a.body_collider);
        EXPECT_EQ(a.body->name, "body");
        // The collider's centre is in the model's own space, so the torso's world position is
        // brought into that space before the two are compared.
        const glm::vec3 torso = a.model->transform().inverse_transform_point(a.body->transform().position());
        EXPECT_LT(glm::length(body_box->centre() - torso), 0.05f);
        EXPECT_GT(body_box->size().z, body_box->size().x) << "a torso is longer than it is wide";
        EXPECT_EQ(a.head->name, "head");
        auto* head_box = a.head->get_component<engine::BoxCollider>();
        ASSERT_NE(head_box, nullptr);
        EXPECT_EQ(head_box, a.head_collider);
        // The head must hang directly from the neck, so that turning the neck carries the head and
        // its collider along.
        EXPECT_EQ(a.head->transform().parent(), &part(a, "neck").transform());
        part(a, "tail");
        if (is_bird(e.kind))
            for (const char* name : {"wingLeft", "wingLeftTip", "wingRight", "wingRightTip"}) part(a, name);
        else
            for (const char* name : {"earLeft", "earRight", "jaw", "legFrontLeftUpper", "legFrontLeftLower",
                                     "legHindRightUpper", "legHindRightLower"})
                part(a, name);
        if (e.kind == AnimalKind::stag) part(a, "antlers");
    }
}

TEST_F(AnimalArt, ClipsPoseFiniteTransformsAndDeathsEndOnTheSide) {
    for (const Expected& e : expected()) {
        SCOPED_TRACE(std::string(content::art::animal_name(e.kind)));
        const AnimalModel a = build(e.kind);
        // Measured before any clip is posed, so it is the height of the torso at rest. The death
        // check below compares against it.
        const float standing = a.body->transform().position().y - a.model->transform().position().y;
        std::vector<engine::Transform*> parts;
        // Walks the tree with a stack, the model itself included, so every transform a clip could
        // move is checked. The list is gathered once and used for all the clips.
        std::vector<engine::Transform*> open = {&a.model->transform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            parts.push_back(t);
            open.insert(open.end(), t->children().begin(), t->children().end());
        }
        for (const std::string& clip : e.clips) {
            SCOPED_TRACE(clip);
            const art_checks::ClipTiming timing = art_checks::timing(*a.animation, clip);
            // Deaths are told apart by the table, and the clip's own loop flag must agree with it.
            const bool death = std::count(e.deaths.begin(), e.deaths.end(), clip) > 0;
            EXPECT_EQ(timing.loops, !death) << "deaths play once; the others loop";
            // Twenty-one samples run from 0 to 1 with both ends included. The last one leaves the
            // animal in its final pose, which the checks after this loop depend on.
            for (int i = 0; i <= 20; ++i) {
                art_checks::pose_at(*a.animation, clip, timing, static_cast<float>(i) / 20.0f);
                for (const engine::Transform* t : parts) {
                    const glm::vec3 p = t->local_position();
                    const glm::quat q = t->local_rotation();
                    // One NaN or infinity makes the whole sum non-finite, so a single test covers
                    // three components.
                    ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << t->object().name << " at " << i;
                    // Blending between keys can shorten a quaternion, and one that is not of unit
                    // length would distort the part it turns.
                    ASSERT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1.0f, 1e-3f) << t->object().name;
                    ASSERT_TRUE(std::isfinite(t->local_scale().x)) << t->object().name;
                }
                // Grazing, howling or biting, the nose never turns past straight down or up.
                const glm::vec3 nose = a.head->transform().forward(), ahead = a.model->transform().forward();
                // A dying animal tips over, so its nose may point anywhere.
                if (!death) {
                    // The dot is the cosine of the angle between nose and body. A limit of -0.25
                    // is about 104 degrees, some 14 past straight up or down.
                    EXPECT_GT(glm::dot(nose, ahead), -0.25f) << "at " << i;
                }
            }
            if (!death) continue;
            // At the end the torso lies on its side, low down.
            const float upright = glm::dot(a.body->transform().up(), glm::vec3(0, 1, 0));
            // Upright is 1 when standing and 0 when lying on either side. Below 0.35 the torso's
            // up axis is within about 20 degrees of level.
            EXPECT_LT(std::abs(upright), 0.35f);
            if (!is_bird(e.kind)) {
                // Lying on its side, the torso's middle is about its half-width off the ground.
                const float height = a.body->transform().position().y - a.model->transform().position().y;
                // Half the width would be 0.5 of the size; 0.65 leaves some room. A torso 0.4 wide
                // must come to rest below 0.26.
                EXPECT_LT(height, 0.65f * a.body_collider->size().x);
                // Covers a broad, short-legged animal, whose torso might meet the limit above
                // without ever falling.
                EXPECT_LT(height, standing);
            }
        }
    }
}

TEST_F(AnimalArt, MotionReadsAsWhatTheClipIsCalled) {
    // Over the clip, `part` turns through at least `range` degrees; or, for a held pose, stays
    // at least `held` degrees from rest all the way.
    struct Case {
        AnimalKind kind;
        const char* clip;
        const char* part;
        // A case sets one of the two and leaves the other at 0, which always passes because
        // neither measured value can be negative.
        float range, held;
    };
    const std::vector<Case> cases = {
        {AnimalKind::stag, "walk", "legFrontLeftUpper", 30, 0},
        {AnimalKind::stag, "walk", "legHindRightLower", 20, 0},
        {AnimalKind::stag, "idle1", "neck", 50, 0},        // head down to graze
        {AnimalKind::stag, "idle2", "head", 40, 0},        // looking round
        {AnimalKind::rabbit, "run", "legHindLeftUpper", 50, 0},
        {AnimalKind::wolf, "idleLookAround", "head", 40, 0},
        {AnimalKind::wolf, "howl", "head", 30, 0},
        {AnimalKind::wolf, "standBite", "jaw", 25, 0},
        {AnimalKind::boar, "walk", "legFrontRightUpper", 30, 0},
        {AnimalKind::bear, "2LegsBiteAttack", "body", 45, 0},  // rears up
        {AnimalKind::bear, "idle4Legs", "head", 15, 0},
        {AnimalKind::lion, "clawsAttackCombo", "legFrontLeftUpper", 50, 0},
        {AnimalKind::lion, "idle", "head", 15, 0},
        {AnimalKind::duck, "fly", "wingLeft", 60, 0},
        {AnimalKind::eagle, "flyNormal", "wingRight", 40, 0},
        {AnimalKind::duck, "falling", "wingLeft", 0, 45},  // folded up while it drops
        {AnimalKind::eagle, "falling", "wingRight", 0, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(content::art::animal_name(c.kind)) + " " + c.clip + " " + c.part);
        const AnimalModel a = build(c.kind);
        engine::Transform& t = part(a, c.part).transform();
        // Read before the first pose, while the part is still as it was built. Each case builds
        // its own animal, so no earlier clip has moved it.
        const glm::quat rest = t.local_rotation();
        const art_checks::ClipTiming timing = art_checks::timing(*a.animation, c.clip);
        std::vector<glm::quat> samples;
        // Forty samples from 0 to 0.975. The end is left out because in a looping clip it meets
        // the start again.
        for (int i = 0; i < 40; ++i) {
            art_checks::pose_at(*a.animation, c.clip, timing, static_cast<float>(i) / 40.0f);
            // The local rotation counts only the part's own movement, not what it inherits from
            // its parents.
            samples.push_back(t.local_rotation());
        }
        // Both start at the extreme that any sample will replace: 0 for a maximum and 180, the
        // largest angle degrees_between can return, for a minimum.
        float range = 0, held = 180;
        for (const glm::quat& s : samples) {
            held = std::min(held, degrees_between(s, rest));
            // Compares each pose with all the others, not with rest. A leg that swings from 20
            // degrees back to 25 forward has a range of 45, though it is never more than 25 from
            // rest.
            for (const glm::quat& o : samples) range = std::max(range, degrees_between(s, o));
        }
        EXPECT_GE(range, c.range);
        EXPECT_GE(held, c.held);
    }
}

TEST_F(AnimalArt, LegsSwingFasterRunningThanWalking) {
    // These are the kinds whose table entry has both a walk and a run; the rabbit has no walk and
    // the boar no run.
    for (AnimalKind kind : {AnimalKind::stag, AnimalKind::wolf, AnimalKind::bear, AnimalKind::lion}) {
        SCOPED_TRACE(std::string(content::art::animal_name(kind)));
        const AnimalModel a = build(kind);
        engine::Transform& leg = part(a, "legFrontLeftUpper").transform();
        // Degrees per second the leg turns through, on average over the stride.
        const auto rate = [&](const std::string& clip) {
            const art_checks::ClipTiming timing = art_checks::timing(*a.animation, clip);
            float turned = 0;
            art_checks::pose_at(*a.animation, clip, timing, 0);
            glm::quat last = leg.local_rotation();
            // Adds up small steps, so the swing back counts as movement too. Comparing only start
            // and end would give almost nothing for a loop.
            for (int i = 1; i <= 40; ++i) {
                art_checks::pose_at(*a.animation, clip, timing, static_cast<float>(i) / 40.0f);
                turned += degrees_between(last, leg.local_rotation());
                last = leg.local_rotation();
            }
            // Dividing by the clip's length turns the sum into a speed: 120 degrees in 1.2 seconds
            // is 100 a second, and the same swing in 0.6 seconds is 200.
            return turned / timing.length;
        };
        // A run must be clearly faster, by half again, so a walk played slightly quicker would not
        // pass.
        EXPECT_GT(rate("run"), 1.5f * rate("walk"));
    }
}

TEST_F(AnimalArt, MeshesAreWellFormedAndWithinTheirBudget) {
    for (const Expected& e : expected()) {
        SCOPED_TRACE(std::string(content::art::animal_name(e.kind)));
        const AnimalModel a = build(e.kind);
        std::vector<engine::MeshRenderer*> renderers;
        a.model->get_components_in_children(renderers);
        std::size_t triangles = 0;
        for (const engine::MeshRenderer* r : renderers) {
            // Fatal, because the next lines read the mesh.
            ASSERT_TRUE(r->mesh);
            art_checks::expect_well_formed(*r->mesh);
            triangles += r->mesh->triangle_count();
        }
        // The lower limit also catches a model with no renderers, for which the loop above would
        // check nothing and the sum would stay 0.
        EXPECT_GE(triangles, 300u);
        EXPECT_LE(triangles, 1500u);
    }
}

}  // namespace
