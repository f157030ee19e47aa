// The animation player: playing, cross-fading and stopping named clips on
// scaled game time, and posing the parts of the hierarchy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/world/animation.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::WrapMode;

// The axis is already unit length, as angleAxis requires. Opposite angles such as -45 and 45
// cancel out in an equal blend, which the cross-fade test relies on.
glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A stag with a body and a leg. "walk" (1 s loop) and "run" (0.5 s loop) hold the leg in two
// different places; "die" (2 s, once) tips the body over. Each pose notes the time it was given.
class AnimationTest : public test_support::WorldTest {
protected:
    // These three pointers refer to objects owned by the scene. SetUp fills them in, so they are
    // null until it has run.
    Animation* animation = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* leg = nullptr;
    std::map<std::string, float> posed_at;  // clip name -> normalized time of its latest pose
    std::map<std::string, int> poses;       // clip name -> how many times it posed

    // The pose function captures `this` and writes to the fixture's maps, so the clip must not be
    // run after the fixture is gone. It ignores `t` for the pose itself: the leg holds one place
    // for the whole clip, which makes any in-between value the result of blending.
    AnimationClip clip(const std::string& name, float length, WrapMode wrap, glm::vec3 leg_at, float leg_yaw) {
        return {name, length, wrap, [this, name, leg_at, leg_yaw](const Animation& player, float t) {
                    posed_at[name] = t;
                    ++poses[name];
                    engine::Transform* part = player.transform().find_descendant("leg");
                    // The clip writes its full pose whatever its weight is. The halfway leg seen
                    // during a cross-fade therefore comes from the player, not from here.
                    part->set_local_position(leg_at);
                    part->set_local_rotation(yaw(leg_yaw));
                }};
    }

    void SetUp() override {
        world.build([this](engine::Scene& s) {
            auto& stag = s.create("Stag");
            body = &s.create("body", &stag).transform();
            leg = &s.create("leg", &body->object()).transform();
            animation = &stag.add_component<Animation>();
            animation->add_clip(clip("walk", 1.0f, WrapMode::loop, {1, 0, 0}, -45));
            animation->add_clip(clip("run", 0.5f, WrapMode::loop, {0, 1, 0}, 45));
            // Tips the body in proportion to time: t = 0.5 gives 45 degrees and t = 1 gives 90. It
            // leaves the leg alone, unlike the other two clips.
            animation->add_clip({"die", 2.0f, WrapMode::once, [this](const Animation& player, float t) {
                                     posed_at["die"] = t;
                                     ++poses["die"];
                                     player.transform().find_descendant("body")->set_local_rotation(
                                         glm::angleAxis(glm::radians(90 * t), glm::vec3(0, 0, 1)));
                                 }});
        });
    }

    // Steps whole frames for `seconds` of game time (run_for may add a frame to float rounding).
    void play_for(float seconds) { world.step(static_cast<int>(std::lround(seconds / world.frame_time))); }

    // Log lines that mention `text`.
    long log_lines_with(const std::string& text) const {
        // Counts matching lines over the whole log, so a test needs a text that its other messages
        // do not contain.
        const auto& lines = world.runtime.log.lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

// Clip times and weights add up from many frame steps, so they are compared with a little slack.
// Values that must land on an end, 0 or 1, use the stricter float comparison.
constexpr float tolerance = 1e-3f;

TEST_F(AnimationTest, CrossFadeMovesTheWeightsLinearlyAndBlendsThePose) {
    animation->play("walk");
    world.step();
    ASSERT_TRUE(animation->cross_fade("run", 0.5f));

    // Half of the 0.5 s fade gives each clip weight 0.5. The same 0.25 s is half of run's own 0.5
    // s length, so its normalized time is 0.5 too.
    play_for(0.25f);
    EXPECT_NEAR(animation->weight("run"), 0.5f, tolerance);
    EXPECT_NEAR(animation->weight("walk"), 0.5f, tolerance);
    EXPECT_NEAR(animation->normalized_time("run"), 0.5f, tolerance) << "the incoming clip starts at 0";
    // 0.5 * (1, 0, 0) + 0.5 * (0, 1, 0) = (0.5, 0.5, 0).
    EXPECT_NEAR(leg->local_position().x, 0.5f, tolerance);
    EXPECT_NEAR(leg->local_position().y, 0.5f, tolerance);
    EXPECT_NEAR(glm::angle(leg->local_rotation()), 0.0f, 0.01f) << "-45 and +45 degrees at equal weight";

    play_for(0.25f);
    // Two spare frames carry the fade past its end, so rounding in the summed frame times cannot
    // leave the weights just short of 1 and 0.
    world.step(2);
    EXPECT_FLOAT_EQ(animation->weight("run"), 1.0f);
    EXPECT_FLOAT_EQ(animation->weight("walk"), 0.0f);
    EXPECT_FALSE(animation->is_playing("walk")) << "a clip that faded out stops";
    EXPECT_TRUE(animation->is_playing("run"));
    EXPECT_NEAR(glm::distance(leg->local_position(), glm::vec3(0, 1, 0)), 0.0f, tolerance);
}

TEST_F(AnimationTest, OnceClipEndsAtOneAndKeepsItsLastPose) {
    animation->play("die");
    play_for(1.0f);
    EXPECT_NEAR(animation->normalized_time("die"), 0.5f, tolerance);
    EXPECT_TRUE(animation->is_playing("die"));

    // This makes 2.5 s in all for a clip of 2 s. The time must stop at exactly 1 rather than run
    // on to 1.25.
    play_for(1.5f);
    EXPECT_FLOAT_EQ(animation->normalized_time("die"), 1.0f);
    EXPECT_FLOAT_EQ(posed_at["die"], 1.0f) << "the last pose is the end of the clip";
    EXPECT_FALSE(animation->is_playing("die"));
    EXPECT_FALSE(animation->is_playing());

    // Taken after the clip has ended, so a single further pose would change the count. The
    // rotation can be compared exactly because nothing should write to it again.
    const int posed = poses["die"];
    const glm::quat fallen = body->local_rotation();
    world.step(5);
    EXPECT_EQ(poses["die"], posed) << "a stopped clip poses nothing";
    EXPECT_EQ(body->local_rotation(), fallen);
}

TEST_F(AnimationTest, LoopingClipTimeKeepsGrowingWhileItsPoseWraps) {
    animation->play("walk");
    play_for(2.5f);
    // After 2.5 s of a 1 s loop the player reports 2.5, whole rounds included, while the pose
    // function receives just the fraction, 0.5.
    EXPECT_NEAR(animation->normalized_time("walk"), 2.5f, tolerance);
    EXPECT_NEAR(posed_at["walk"], 0.5f, tolerance);
    EXPECT_TRUE(animation->is_playing("walk"));
}

TEST_F(AnimationTest, PlayingTheClipThatIsPlayingContinuesIt) {
    animation->play("walk");
    play_for(0.5f);
    animation->play("walk");
    // Read before any frame is stepped, so a restart would show up as 0.
    EXPECT_NEAR(animation->normalized_time("walk"), 0.5f, tolerance);
    world.step();
    EXPECT_GT(animation->normalized_time("walk"), 0.5f);

    animation->play("run");
    EXPECT_FALSE(animation->is_playing("walk")) << "play stops the others";
    // A clip stopped by another one goes back to time 0, whereas a once clip that runs to its end
    // keeps reporting 1.
    EXPECT_FLOAT_EQ(animation->normalized_time("walk"), 0.0f);
    EXPECT_FLOAT_EQ(animation->weight("run"), 1.0f);
}

TEST_F(AnimationTest, PlayingAFinishedOnceClipStartsItOver) {
    animation->play("die");
    // The extra 0.1 s puts the end of the 2 s clip safely behind, whatever the frame rounding.
    play_for(2.1f);
    ASSERT_FALSE(animation->is_playing("die"));
    animation->play("die");
    EXPECT_TRUE(animation->is_playing("die"));
    EXPECT_FLOAT_EQ(animation->normalized_time("die"), 0.0f);
}

TEST_F(AnimationTest, PlayInTheMiddleOfAFadeTakesOverAtOnce) {
    animation->play("walk");
    animation->cross_fade("run", 1.0f);
    // A quarter of the way through the fade, run has weight 0.25 and normalized time 0.25 / 0.5 =
    // 0.5. Playing it now must raise the weight to 1 without touching that time.
    play_for(0.25f);
    const float run_time = animation->normalized_time("run");
    animation->play("run");
    EXPECT_FLOAT_EQ(animation->weight("run"), 1.0f);
    EXPECT_FALSE(animation->is_playing("walk"));
    EXPECT_FLOAT_EQ(animation->normalized_time("run"), run_time);
    // Stepping on gives a fade still in progress the chance to pull the weight away from 1.
    play_for(0.5f);
    EXPECT_FLOAT_EQ(animation->weight("run"), 1.0f) << "the fade is over";
}

TEST_F(AnimationTest, TimeScaleZeroFreezesClipsAndFades) {
    animation->play("walk");
    animation->cross_fade("run", 0.5f);
    // Stops a fifth of the way into the fade, so that both the weights and the times still have
    // room to move.
    play_for(0.1f);
    const float walk_time = animation->normalized_time("walk");
    const float run_weight = animation->weight("run");
    const glm::vec3 leg_at = leg->local_position();

    // play_for counts frames by the unscaled frame time, so a full second of frames still runs
    // below, each adding no game time.
    world.runtime.time.time_scale = 0;
    play_for(1.0f);
    EXPECT_FLOAT_EQ(animation->normalized_time("walk"), walk_time);
    EXPECT_FLOAT_EQ(animation->weight("run"), run_weight);
    EXPECT_EQ(leg->local_position(), leg_at);

    world.runtime.time.time_scale = 1;
    world.step();
    EXPECT_GT(animation->normalized_time("walk"), walk_time);
    EXPECT_GT(animation->weight("run"), run_weight);
}

TEST_F(AnimationTest, NothingAdvancesWhileDisabledOrInactive) {
    animation->play("walk");
    play_for(0.5f);
    const float at = animation->normalized_time("walk");
    animation->set_enabled(false);
    play_for(0.5f);
    EXPECT_FLOAT_EQ(animation->normalized_time("walk"), at);
    animation->set_enabled(true);
    // The component is enabled again first, so this half tests the inactive object by itself.
    animation->object().set_active(false);
    play_for(0.5f);
    EXPECT_FLOAT_EQ(animation->normalized_time("walk"), at);
}

TEST_F(AnimationTest, ClipWithoutALengthIsRaisedWithOneLogLineAndNeverMakesNaN) {
    struct Case {
        const char* name;
        float length;
        WrapMode wrap;
    };
    // Zero, negative and NaN lengths would each spoil a division of time by length. The names
    // share no text, which keeps their log counts apart.
    for (const Case& c : {Case{"flinch", 0.0f, WrapMode::once}, Case{"twitch", -1.0f, WrapMode::once},
                          Case{"shiver", std::nanf(""), WrapMode::loop}}) {
        animation->add_clip(clip(c.name, c.length, c.wrap, {0, 0, 1}, 0));
        // Checked before play, so the report has to come from adding the clip.
        EXPECT_EQ(log_lines_with(c.name), 1) << c.name;
        animation->play(c.name);
        world.step(3);
        EXPECT_TRUE(std::isfinite(animation->normalized_time(c.name))) << c.name;
        EXPECT_TRUE(std::isfinite(posed_at[c.name])) << c.name;
        EXPECT_GE(posed_at[c.name], 0.0f) << c.name;
        EXPECT_LE(posed_at[c.name], 1.0f) << c.name;
        // The raised length must be short enough for a once clip to finish within the three frames
        // above. The looping case is left out because it goes on playing.
        if (c.wrap == WrapMode::once) {
            EXPECT_FLOAT_EQ(animation->normalized_time(c.name), 1.0f) << c.name;
            EXPECT_FALSE(animation->is_playing(c.name)) << c.name;
        }
    }
}

TEST_F(AnimationTest, UnknownClipIsReportedOnceAndChangesNothing) {
    animation->play("walk");
    EXPECT_FALSE(animation->play("gallop"));
    EXPECT_FALSE(animation->cross_fade("gallop", 0.2f));
    EXPECT_FALSE(animation->is_playing("gallop"));
    // One line covers both failed calls, play and cross_fade alike.
    EXPECT_EQ(log_lines_with("gallop"), 1);
    EXPECT_TRUE(animation->is_playing("walk"));
}

TEST_F(AnimationTest, NegativeFadeIsReportedAndFadesAtOnce) {
    animation->play("walk");
    // The call still succeeds, since the clip is known and just the duration is bad. No frame is
    // stepped before the checks, so the switch must happen inside the call.
    EXPECT_TRUE(animation->cross_fade("run", -1.0f));
    EXPECT_EQ(log_lines_with("cross-fade"), 1);
    EXPECT_FLOAT_EQ(animation->weight("run"), 1.0f);
    EXPECT_FALSE(animation->is_playing("walk"));
}

TEST_F(AnimationTest, StopEndsEveryClip) {
    animation->play("walk");
    // Leaves two clips running at once, so stop has more than one to end.
    animation->cross_fade("run", 0.5f);
    play_for(0.2f);
    animation->stop();
    EXPECT_FALSE(animation->is_playing());
    const int walked = poses["walk"], ran = poses["run"];
    world.step(3);
    EXPECT_EQ(poses["walk"], walked);
    EXPECT_EQ(poses["run"], ran);
}

// The parameter is the value given to play_automatically. The fixture builds on the plain world,
// without the stag.
class DefaultClipTest : public test_support::WorldTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DefaultClipTest, DefaultClipPlaysOnStartOnlyWhenAsked) {
    Animation* animation = nullptr;
    world.build([&](engine::Scene& s) {
        animation = &s.create("Duck").add_component<Animation>();
        // The clip has no pose function, because the test asks just whether it is playing.
        animation->add_clip({"fly", 1.0f, WrapMode::loop, nullptr});
        animation->default_clip = "fly";
        animation->play_automatically = GetParam();
    });
    // The defaults were set while the scene was being built, so they are in place before this
    // first frame starts the component.
    world.step();
    EXPECT_EQ(animation->is_playing("fly"), GetParam());
}

// Bool() supplies false and true, so both settings are covered.
INSTANTIATE_TEST_SUITE_P(PlayAutomatically, DefaultClipTest, ::testing::Bool());

}  // namespace
