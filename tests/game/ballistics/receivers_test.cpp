// What answers a shot besides the bullet: the hit sound a receiver plays, the
// spent case's clink, and the surfaces that stop bullets bodily.
#include <gtest/gtest.h>

#include "content/art/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/ballistics/bullet_destroy.hpp"
#include "game/ballistics/hit_normal.hpp"
#include "game/ballistics/layers.hpp"
#include "game/ballistics/shell_drop.hpp"
#include "tests/game/ballistics/shot_fixture.hpp"

namespace {

using test_support::ahead;
using test_support::muzzle;
using test_support::ShotTest;

// Four parameterised tests build a small scene, send a bullet or a spent case into it, run some
// frames and read back the play log, the objects left standing and a static flag. The first two
// set the time scale after building and before the shot or drop, so that pitch can be compared
// with it. The last two watch BulletHit::hitbullet, which outlives a scene and is cleared when a
// BulletHit is made, so its value depends on what was built before the shot.
struct SoundCase {
    const char* name;
    float time_scale;
    bool has_sound;
    // The larger of time_scale and 0.5: a scale of 0.2 starts at 0.5, while 0.7 stays 0.7. Not
    // read when has_sound is false.
    float start_pitch;
    friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
};

class HitSound : public ShotTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HitSound, StartsAtTheTimeScaleButNoLowerThanHalfPitch) {
    const SoundCase& c = GetParam();
    range([&](engine::Scene& s) {
        // The near face is 0.4 ahead of the muzzle and the centre 0.5, close enough for the hit to
        // fall in the first frame even at a scale of 0.2.
        auto& receiver = board(s, "Board", 0.4f).add_component<game::Hit_Normal>();
        if (c.has_sound) receiver.Sounds = {content::art::sound("impact_flesh", "thud")};
    });
    world.runtime.time.time_scale = c.time_scale;
    fire();
    world.step(2);  // the hit, then the sound object's first frame
    // The sound object is expected even without clips; only the play record is missing then.
    ASSERT_EQ(named("SoundHit").size(), 1u);
    const auto played = plays().since_mark();
    // Stops the test before played[0] is read from an empty list.
    ASSERT_EQ(played.size(), c.has_sound ? 1u : 0u);
    if (c.has_sound) {
        EXPECT_EQ(played[0].clip, "thud");
        EXPECT_EQ(played[0].source, "SoundHit");
        EXPECT_TRUE(played[0].one_shot);
        EXPECT_FLOAT_EQ(played[0].volume, 1);
        EXPECT_FLOAT_EQ(played[0].pitch, c.start_pitch);
        // From then on it follows the time scale, floor or not.
        auto* source = named("SoundHit")[0]->get_component<engine::AudioSource>();
        // The log holds the pitch at the start, the source the pitch now: in the 0.2 case these
        // are 0.5 and 0.2.
        EXPECT_FLOAT_EQ(source->pitch(), c.time_scale);
    }
    // Back to full speed before the wait, so that slowed time does not stretch the sound's life
    // past it.
    world.runtime.time.time_scale = 1;
    world.run_for(game::AS_BulletHiter::sound_life);
    EXPECT_TRUE(named("SoundHit").empty());
}

INSTANTIATE_TEST_SUITE_P(Scales, HitSound,
                         ::testing::Values(SoundCase{"FullSpeed", 1, true, 1},
                                           SoundCase{"SlowerThanHalf", 0.2f, true, 0.5f},
                                           SoundCase{"SlowerButAboveHalf", 0.7f, true, 0.7f},
                                           SoundCase{"WithoutClips", 1, false, 0}),
                         test_support::case_name);

struct CaseDrop {
    const char* name;
    bool sounds;  // the template's clips, or none
    bool effect;  // a contact effect set
    float time_scale;
    friend void PrintTo(const CaseDrop& c, std::ostream* os) { *os << c.name; }
};

class SpentCase : public ShotTest, public ::testing::WithParamInterface<CaseDrop> {};

TEST_P(SpentCase, ClinksOnLandingAtTheTimeScalesPitch) {
    const CaseDrop& c = GetParam();
    // Centred at -0.5 and 1 high, so its top lies at y = 0 and the case starts 0.5 above it.
    range([&](engine::Scene& s) { box(s, "Ground", {0, -0.5f, 0}, {4, 1, 4}); });
    world.runtime.time.time_scale = c.time_scale;
    engine::SceneObject& shell = world.scene().spawn(
        [&](engine::SceneObject& o) {
            content::spent_case_template()(o);
            // ShellDrop is there only once the template has run on the object, so the changes to
            // it come after that call.
            auto* drop = o.get_component<game::ShellDrop>();
            if (!c.sounds) drop->Sounds.clear();
            if (c.effect) drop->ParticleHit = content::impact_effect(content::ImpactLook::dust);
        },
        "Shell", {0, 0.5f, 0});
    world.run_for(1.5f);
    // The lines below still use the shell, so it must have outlived the run.
    ASSERT_FALSE(shell.destroyed());
    EXPECT_LT(shell.transform().position().y, 0.1f);  // it came down onto the ground
    std::size_t clinks = 0;
    // A case may touch down more than once and play either clip, so each record is checked and the
    // number is left open; only none or some matters afterwards.
    for (const engine::PlayRecord& r : plays().since_mark()) {
        EXPECT_EQ(r.source, "Shell");
        EXPECT_TRUE(r.clip == "case1" || r.clip == "case2") << r.clip;
        EXPECT_FLOAT_EQ(r.pitch, c.time_scale);
        ++clinks;
    }
    EXPECT_EQ(clinks > 0, c.sounds);
    // The effect object has to be standing still at the end of the run, and must not appear when
    // no effect was set.
    EXPECT_EQ(!named("ParticleHit").empty(), c.effect);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpentCase,
                         ::testing::Values(CaseDrop{"AsTheRiflesThrowIt", true, false, 1},
                                           CaseDrop{"InSlowMotion", true, false, 0.5f},
                                           CaseDrop{"WithAContactEffect", true, true, 1},
                                           CaseDrop{"WithoutClips", false, false, 1}),
                         test_support::case_name);

struct StopCase {
    const char* name;
    bool raises_flag;  // BulletHit; else Bulletdestroy
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class BodilyStop : public ShotTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(BodilyStop, ABulletFlyingIntoAnUnseenBackstopIsRemovedWithoutAMiss) {
    const StopCase& c = GetParam();
    game::BulletHit::hitbullet = true;  // left by an earlier level: cleared when a BulletHit is made
    range([&](engine::Scene& s) {
        // Deep and out of the rays' sight: a catcher at the edge of the world.
        engine::SceneObject& catcher = box(s, "Backstop", muzzle + ahead * 55.0f, {6, 6, 30});
        // With the rays passing it by, only contact with the collider can stop the bullet. It
        // reaches from 40 to 70 units ahead; at 600 units a second and 60 steps a second the
        // bullet moves 10 a step, so it cannot jump across.
        catcher.set_layer(game::layers::ignore_raycast);
        if (c.raises_flag)
            catcher.add_component<game::BulletHit>();
        else
            catcher.add_component<game::Bulletdestroy>();
    });
    // Only making a BulletHit clears the old value; with Bulletdestroy the true set above survives
    // the build.
    EXPECT_EQ(game::BulletHit::hitbullet, !c.raises_flag);
    // Cleared by hand for both cases, so a true after the shot can only come from this bullet.
    game::BulletHit::hitbullet = false;
    fire();
    world.run_for(0.25f);  // 150 units at this rifle's speed, had nothing stopped it
    // The fixture's reference to the bullet turns empty once the object is removed.
    EXPECT_FALSE(flying());
    EXPECT_EQ(game::BulletHit::hitbullet, c.raises_flag);
    // Being taken out by a backstop is not counted as a miss, although no receiver was hit.
    EXPECT_EQ(misses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Handlers, BodilyStop,
                         ::testing::Values(StopCase{"BulletHit", true}, StopCase{"Bulletdestroy", false}),
                         test_support::case_name);

struct LandingCase {
    const char* name;
    bool tagged_bullet;  // else a spent case, as the rifles throw them
    friend void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }
};

class Landing : public ShotTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, ABackstopRemovesOnlyWhatIsTaggedBullet) {
    const LandingCase& c = GetParam();
    // Same ground and drop as for the spent case, but the box now carries the handler, and making
    // it also clears hitbullet for the check at the end.
    range([&](engine::Scene& s) { box(s, "Backstop", {0, -0.5f, 0}, {4, 1, 4}).add_component<game::BulletHit>(); });
    engine::SceneObject& shell = world.scene().spawn(
        [&](engine::SceneObject& o) {
            content::spent_case_template()(o);
            // The tag is the only difference between the two cases; body, collider and sounds stay
            // those of the spent case.
            if (c.tagged_bullet) o.tag = "Bullet";
        },
        "Shell", {0, 0.5f, 0});
    // Taken before the run because the plain reference may not be used once the object is gone,
    // while this one can be tested for empty.
    const engine::Ref<engine::SceneObject> landed(shell);
    world.run_for(1.5f);
    EXPECT_EQ(!landed, c.tagged_bullet);
    EXPECT_EQ(game::BulletHit::hitbullet, c.tagged_bullet);
    // An untagged case that never reached the box would also survive with the flag down, so its
    // clink is needed as proof of contact.
    if (!c.tagged_bullet) {
        EXPECT_FALSE(plays().since_mark().empty());  // it did touch down there
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, Landing,
                         ::testing::Values(LandingCase{"ASpentCase", false}, LandingCase{"ASolidBullet", true}),
                         test_support::case_name);

}  // namespace
