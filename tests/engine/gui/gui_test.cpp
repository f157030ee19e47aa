// The immediate-mode GUI: when a button reports a press, what the repaint pass
// records, and the canvas scaling helper.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gui/gui.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::CanvasScope;
using engine::Color;
using engine::DrawCommand;
using engine::Gui;
using engine::GuiPass;
using engine::GuiStyle;
using engine::Rect;

// A Gui driven by its own Input, with no runtime: touches are given with the origin at the
// top left, like the GUI's own coordinates, and turned into touch pixels (origin lower left).
struct GuiRig {
    engine::Input input;
    Gui gui;
    glm::vec2 screen{800, 600};

    // Touches must be injected before this call to count in the frame. begin_frame takes them up
    // first, and run_frame then calls draw once for each pass, not once for each frame.
    void frame(const std::function<void(Gui&)>& draw) {
        input.begin_frame();
        gui.run_frame(screen, input, [&] { draw(gui); });
    }
    // Flips y against the screen height: on the 600-pixel screen, top-left (150, 150) becomes
    // (150, 450). It reads the current screen, so a changed size must be set first.
    glm::vec2 to_touch(glm::vec2 top_left) const { return {top_left.x, screen.y - top_left.y}; }
};

// One touch event of a frame; `at` is top-left screen pixels.
struct Step {
    enum Kind { down, move, up } kind;
    int id;
    // Not used for an up, so those steps leave it out.
    glm::vec2 at{0.0f};
};

void inject(GuiRig& rig, const Step& s) {
    if (s.kind == Step::down) rig.input.inject_touch_began(s.id, rig.to_touch(s.at));
    if (s.kind == Step::move) rig.input.inject_touch_moved(s.id, rig.to_touch(s.at));
    // An end carries no position, so the touch ends where it last began or moved to; a release
    // elsewhere needs a move step before it.
    if (s.kind == Step::up) rig.input.inject_touch_ended(s.id);
}

const char* pass_name(GuiPass p) {
    switch (p) {
    case GuiPass::layout: return "layout";
    case GuiPass::pointer: return "pointer";
    case GuiPass::repaint: return "repaint";
    }
    return "?";
}

// Two buttons side by side, in screen pixels (identity transform).
const Rect button_a{100, 100, 200, 100};
// Button A covers x from 100 to 300 and this one x from 400 to 600, both at y from 100 to 200. The
// gap between them keeps every test point clearly in one button or in none.
const Rect button_b{400, 100, 200, 100};
constexpr glm::vec2 in_a{150, 150}, in_a_elsewhere{280, 190}, in_b{450, 150}, outside{50, 400};

// Runs the frames and returns every press as "frame F: A by touch ID" (or the pass, when a
// press comes outside a pointer pass), so a press in the wrong pass or for the wrong touch shows.
std::vector<std::string> presses(const std::vector<std::vector<Step>>& frames) {
    // Each call has its own rig, so no touch or held button carries over from one case to the
    // next.
    GuiRig rig;
    GuiStyle style;
    style.name = "buttonstyle";
    std::vector<std::string> out;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const Step& s : frames[f]) inject(rig, s);
        rig.frame([&](Gui& gui) {
            const auto note = [&](const char* button) {
                const engine::Touch* t = gui.event_touch();
                // Only a touch that is ending in this pass is named by its id. A press reported in
                // another phase or without a touch comes out as the name of the pass and fails the
                // comparison.
                std::string who = t && t->phase == engine::TouchPhase::ended
                                      ? "touch " + std::to_string(t->id)
                                      : std::string(pass_name(gui.pass())) + " pass";
                out.push_back("frame " + std::to_string(f) + ": " + button + " by " + who);
            };
            // Both buttons are drawn in every pass, and A always comes first, so presses within
            // one pass would be noted in that order.
            if (gui.button(button_a, "A", style)) note("A");
            if (gui.button(button_b, "B", style)) note("B");
        });
    }
    return out;
}

struct PressCase {
    const char* name;
    std::vector<std::vector<Step>> frames;
    std::vector<std::string> expected;
};

TEST(GuiButton, PressesOnlyWhenATouchBeginsAndEndsInside) {
    using S = Step;
    // Each inner list is one frame, and an empty one runs a frame without new events, so that a
    // late or repeated press would show. A begin and an end queued together are spread over two
    // frames, which is why that tap is expected in frame 1. When both touches end in one frame,
    // the presses follow the touches in the order they began, not the order of their ends: touch 2
    // is lifted first, yet A by touch 1 is listed first.
    const PressCase cases[] = {
        {"a tap inside presses once, in the frame it ends",
         {{{S::down, 1, in_a}}, {{S::up, 1}}, {}},
         {"frame 1: A by touch 1"}},
        {"a touch held down presses nothing", {{{S::down, 1, in_a}}, {}, {}}, {}},
        {"a tap queued within one frame presses when its end arrives",
         {{{S::down, 1, in_a}, {S::up, 1}}, {}},
         {"frame 1: A by touch 1"}},
        {"dragging in from outside does not press",
         {{{S::down, 1, outside}}, {{S::move, 1, in_a}}, {{S::up, 1}}},
         {}},
        {"leaving and ending outside does not press",
         {{{S::down, 1, in_a}}, {{S::move, 1, outside}}, {{S::up, 1}}},
         {}},
        {"leaving and coming back to end inside presses",
         {{{S::down, 1, in_a}}, {{S::move, 1, outside}}, {{S::move, 1, in_a_elsewhere}}, {{S::up, 1}}},
         {"frame 3: A by touch 1"}},
        {"begun in one button and ended in the other presses neither",
         {{{S::down, 1, in_a}}, {{S::move, 1, in_b}}, {{S::up, 1}}},
         {}},
        {"two touches press two buttons in one frame",
         {{{S::down, 1, in_a}, {S::down, 2, in_b}}, {{S::up, 2}, {S::up, 1}}},
         {"frame 1: A by touch 1", "frame 1: B by touch 2"}},
        {"another touch's passes in the same frame do not press",
         {{{S::down, 1, in_a}, {S::down, 2, outside}}, {{S::move, 2, in_a}, {S::up, 1}}, {{S::up, 2}}},
         {"frame 1: A by touch 1"}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so a press too many fails as surely as a missing one.
        EXPECT_EQ(presses(c.frames), c.expected);
    }
}

TEST(GuiButton, HitTestUsesTheTransformedRectangle) {
    GuiRig rig;  // 800 x 600 on a 400 x 300 canvas: everything is twice as big on screen
    GuiStyle style;
    int pressed = 0;
    const auto frame = [&] {
        rig.frame([&](Gui& gui) {
            // The scale must be in force before the button is tested, since the touch stays in
            // screen pixels while the rectangle is in canvas units.
            CanvasScope canvas(gui, 400, 300);
            if (gui.button({100, 100, 50, 50}, "OK", style)) ++pressed;  // 200..300 on screen
        });
    };
    // A tap takes two frames, one for the begin and one for the end, because a press is reported
    // only when the touch ends.
    const auto tap = [&](glm::vec2 top_left) {
        rig.input.inject_touch_began(1, rig.to_touch(top_left));
        frame();
        rig.input.inject_touch_ended(1);
        frame();
    };
    tap({120, 120});  // inside the rectangle's canvas units, outside it on screen
    EXPECT_EQ(pressed, 0);
    // On the canvas, (290, 290) is (145, 145), inside the range from 100 to 150, although the raw
    // numbers lie outside it.
    tap({290, 290});
    EXPECT_EQ(pressed, 1);
}

TEST(GuiButton, TextureButtonPressesAndDrawsTheTexture) {
    GuiRig rig;
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "upgradeweapongtexture";
    int pressed = 0;
    const auto draw = [&](Gui& gui) {
        // The button is called in every pass of both frames, so a total of exactly 1 shows that a
        // single tap is reported in just one of them.
        if (gui.button({0, 0, 100, 100}, engine::TextureRef(texture))) ++pressed;
    };
    rig.input.inject_touch_began(1, rig.to_touch({50, 50}));
    rig.frame(draw);
    rig.input.inject_touch_ended(1);
    rig.frame(draw);
    EXPECT_EQ(pressed, 1);
    // The list holds the last frame only, and only its repaint, so the many calls leave one entry.
    ASSERT_EQ(rig.gui.draw_list().size(), 1u);
    EXPECT_EQ(rig.gui.draw_list()[0].kind, DrawCommand::Kind::button);
    EXPECT_EQ(rig.gui.draw_list()[0].name, "upgradeweapongtexture");
}

TEST(GuiDrawList, RecordsOnlyTheRepaintPass) {
    GuiRig rig;
    // Two touches that begin in the same frame should give two pointer passes, one for each.
    rig.input.inject_touch_began(1, {10, 10});
    rig.input.inject_touch_began(2, {20, 20});
    std::vector<std::string> passes;
    rig.frame([&](Gui& gui) {
        passes.push_back(pass_name(gui.pass()));
        // The label's text is the name of the pass it was drawn in, so the surviving entry tells
        // which pass was recorded.
        gui.label({0, 0, 10, 10}, pass_name(gui.pass()));
    });
    EXPECT_EQ(passes, (std::vector<std::string>{"layout", "pointer", "pointer", "repaint"}));
    ASSERT_EQ(rig.gui.draw_list().size(), 1u);
    EXPECT_EQ(rig.gui.draw_list()[0].text, "repaint");
    EXPECT_EQ(rig.gui.draw_list()[0].name, "label");  // the default look
}

TEST(GuiDrawList, RectangleGoesThroughTheTransform) {
    GuiRig rig;
    glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    rig.frame([&](Gui& gui) {
        // The scale applies first and the translation second: the corner (1, 2) goes to (10 + 2,
        // 20 + 6) = (12, 26), and the size 3 by 4 becomes 6 by 12.
        gui.matrix = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(10, 20, 0)), glm::vec3(2, 3, 1));
        gui.label({1, 2, 3, 4}, "moved");
        // The turn sends (x, y) to (-y, x), so the corner (10, 20) lands at (-20, 10). The upright
        // bounds then run from -20 to 0 in x and from 0 to 10 in y, which swaps width and height.
        gui.matrix = turn;  // a quarter turn: the record keeps the upright bounds
        gui.label({0, 0, 10, 20}, "turned");
    });
    const auto& list = rig.gui.draw_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].rect, (Rect{12, 26, 6, 12}));
    EXPECT_NEAR(list[1].rect.x, -20, 1e-4);
    EXPECT_NEAR(list[1].rect.y, 0, 1e-4);
    EXPECT_NEAR(list[1].rect.width, 20, 1e-4);
    EXPECT_NEAR(list[1].rect.height, 10, 1e-4);
}

TEST(GuiDrawList, TintIsTheColourAtTheCallAndEveryPassStartsWhite) {
    GuiRig rig;
    const Color red{1, 0, 0, 0.5f};
    rig.frame([&](Gui& gui) {
        // If the matrix did leak, the first label would be recorded as 50 by 50 instead of 10 by
        // 10, and a leaked colour would show in its tint.
        if (gui.pass() == GuiPass::layout) {  // left over from the layout pass, must not leak
            gui.color = red;
            gui.matrix = glm::scale(glm::mat4(1.0f), glm::vec3(5, 5, 1));
            return;
        }
        gui.label({0, 0, 10, 10}, "plain");
        // Set after the first label, so it must colour only what is drawn from here on; the entry
        // already recorded keeps its own tint.
        gui.color = red;
        gui.label({0, 0, 10, 10}, "red");
    });
    const auto& list = rig.gui.draw_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].tint, Color{});
    EXPECT_EQ(list[0].rect, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(list[1].tint, red);
}

TEST(GuiDrawList, TextFallsBackToTheStyleCaption) {
    GuiRig rig;
    GuiStyle start;
    start.name = "startstyle";
    start.caption = "START";
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "scope";
    rig.frame([&](Gui& gui) {
        gui.button({0, 0, 10, 10}, "", start);
        gui.button({0, 0, 10, 10}, "GO", start);
        gui.label({0, 0, 10, 10}, "", start);
        gui.draw_texture({0, 0, 10, 10}, texture);
        gui.draw_texture({0, 0, 10, 10}, nullptr);  // nothing to draw
        // Unlike draw_texture with null, a button without a texture is still recorded, with an
        // empty name. That makes five entries from six calls.
        gui.button({0, 0, 10, 10}, engine::TextureRef());
    });
    const auto& list = rig.gui.draw_list();
    ASSERT_EQ(list.size(), 5u);
    const struct {
        DrawCommand::Kind kind;
        const char* name;
        const char* text;
    } expected[] = {
        {DrawCommand::Kind::button, "startstyle", "START"},
        {DrawCommand::Kind::button, "startstyle", "GO"},
        {DrawCommand::Kind::label, "startstyle", "START"},
        {DrawCommand::Kind::texture, "scope", ""},
        {DrawCommand::Kind::button, "", ""},
    };
    // The size check above has to stop the test on a mismatch, because this loop indexes expected
    // by the length of the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].kind, expected[i].kind);
        EXPECT_EQ(list[i].name, expected[i].name);
        EXPECT_EQ(list[i].text, expected[i].text);
    }
    EXPECT_EQ(list[3].texture, texture);
    // An entry drawn with a style carries a look, while a bare texture has none, so a reader of
    // the list must test for it before using it.
    EXPECT_TRUE(list[0].look.has_value());
    EXPECT_FALSE(list[3].look.has_value());
}

TEST(GuiDrawList, OutlivesTheStylesThatDrewIt) {
    // The renderer paints the list after the end of the frame, when a scene load or a delayed
    // destroy may have freed the component that owned the style.
    GuiRig rig;
    // Held on the heap so that the style can be freed while the list is still in use.
    auto owner = std::make_unique<GuiStyle>();
    owner->name = "killstyle";
    owner->font_size = 41;
    owner->text_color = {1, 0, 0, 1};
    rig.frame([&](Gui& gui) { gui.label({0, 0, 10, 10}, "HEAD SHOT", *owner); });
    // The style is gone before the list is read, so the entry must hold its own copy of the look;
    // a pointer back to the style would dangle.
    owner.reset();
    const auto& list = rig.gui.draw_list();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(list[0].look.has_value());
    EXPECT_EQ(list[0].look->font_size, 41);
    EXPECT_EQ(list[0].look->text_color, (engine::Color{1, 0, 0, 1}));
}

TEST(GuiDrawList, KeepsTheLatestCompletedRepaint) {
    GuiRig rig;
    rig.frame([](Gui& gui) { gui.label({0, 0, 1, 1}, "one"); });
    std::vector<std::string> seen_during_second;
    rig.frame([&](Gui& gui) {
        // The list read while drawing is still that of the first frame, because the new one
        // replaces it only when the repaint is complete. No touch is down, so the body runs twice
        // and sees "one" each time.
        for (const DrawCommand& d : gui.draw_list()) seen_during_second.push_back(d.text);
        gui.label({0, 0, 1, 1}, "two");
    });
    EXPECT_EQ(seen_during_second, (std::vector<std::string>{"one", "one"}));  // layout, repaint
    ASSERT_EQ(rig.gui.draw_list().size(), 1u);
    EXPECT_EQ(rig.gui.draw_list()[0].text, "two");
}

TEST(GuiDrawList, ScreenPicturesLieBeneathTheGui) {
    GuiRig rig;
    auto fire = std::make_shared<engine::Texture>();
    fire->name = "firetexture";
    const Color dim{0.5f, 0.5f, 0.5f, 1};
    rig.frame([&](Gui& gui) {
        gui.label({0, 0, 1, 1}, "over");
        // The picture is added after the label and yet must come first in the list, so that it is
        // painted beneath. It is given only in the repaint pass.
        if (gui.pass() == GuiPass::repaint) gui.add_picture({5, 6, 7, 8}, fire, dim);
    });
    const auto& list = rig.gui.draw_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::picture);
    EXPECT_EQ(list[0].name, "firetexture");
    EXPECT_EQ(list[0].rect, (Rect{5, 6, 7, 8}));  // already in screen pixels: no transform
    EXPECT_EQ(list[0].tint, dim);
    EXPECT_EQ(list[1].text, "over");
    // A frame that draws nothing must leave an empty list, not the pictures of the frame before.
    rig.frame([](Gui&) {});
    EXPECT_TRUE(rig.gui.draw_list().empty());  // pictures are given anew every repaint
}

TEST(GuiCanvas, ScalesScreenOverCanvas) {
    GuiRig rig;
    rig.screen = {1920, 1080};
    rig.frame([](Gui& gui) {
        CanvasScope canvas(gui, 1024, 768);
        // 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625. The axes are scaled apart, so the canvas
        // fills the screen even when the proportions differ.
        EXPECT_EQ(canvas.scale(), glm::vec3(1.875f, 1.40625f, 1.0f));
        EXPECT_EQ(gui.matrix, glm::scale(glm::mat4(1.0f), glm::vec3(1.875f, 1.40625f, 1.0f)));
        // Position and size are both scaled: x goes from 100 to 187.5 and the height from 10 to
        // 14.0625.
        EXPECT_EQ(gui.to_screen(Rect{100, 100, 10, 10}), (Rect{187.5f, 140.625f, 18.75f, 14.0625f}));
    });
}

TEST(GuiCanvas, RestoresTheTransformEvenWhenNested) {
    GuiRig rig;
    rig.screen = {1920, 1080};
    // A plain translation, unlike any matrix a canvas sets, so a scope that restored the identity
    // instead of the former matrix would be noticed.
    const glm::mat4 outer = glm::translate(glm::mat4(1.0f), glm::vec3(3, 4, 0));
    rig.frame([&](Gui& gui) {
        gui.matrix = outer;
        {
            CanvasScope first(gui, 1024, 768);
            const glm::mat4 first_matrix = gui.matrix;
            {
                // 1920 / 960 and 1080 / 540 are both 2. The inner scope ends at its brace and must
                // put back the first canvas's matrix, not the outer one.
                CanvasScope second(gui, 960, 540);
                EXPECT_EQ(second.scale(), glm::vec3(2, 2, 1));  // a scale, not multiplied onto the first
            }
            EXPECT_EQ(gui.matrix, first_matrix);
        }
        EXPECT_EQ(gui.matrix, outer);
    });
}

TEST(GuiCanvas, CanvasWithoutSizeIsNotScaled) {
    GuiRig rig;
    rig.frame([](Gui& gui) {
        CanvasScope zero(gui, 0, 300);
        // The axis without size keeps a scale of 1, which avoids a division by zero, while the
        // other still gets 600 / 300 = 2.
        EXPECT_EQ(zero.scale(), glm::vec3(1, 2, 1));
        // Opened while the first scope is still alive, so the result also shows that its scale
        // comes from the screen and not from the matrix already set: 800 / 400 = 2, and the
        // negative height gives 1.
        CanvasScope negative(gui, 400, -1);
        EXPECT_EQ(negative.scale(), glm::vec3(2, 1, 1));
    });
}

}  // namespace

namespace {

using test_support::WorldTest;

// Text keeps its size relative to the canvas: the draw list says how much the canvas was scaled.
TEST_F(WorldTest, TextScaleFollowsTheSmallerCanvasAxis) {
    struct Canvas : engine::Component {
        engine::GuiStyle style;
        void on_gui(engine::Gui& gui) override {
            // Drawn before the canvas opens, so this label is the unscaled one to compare with.
            gui.label({0, 0, 100, 20}, "plain", style);
            // Lasts until on_gui returns, when the scope gives back the former matrix, so the next
            // pass does not start out scaled.
            engine::CanvasScope canvas(gui, 1024, 768);
            gui.label({0, 0, 100, 20}, "scaled", style);
        }
    };
    world.runtime.screen_size = {1920, 1080};
    world.build([](engine::Scene& s) { s.create("hud").add_component<Canvas>().style.name = "textstyle"; });
    world.step(2);
    // Two steps have run, but the list keeps only the latest repaint: one entry for each label.
    ASSERT_EQ(world.draw_list().size(), 2u);
    EXPECT_FLOAT_EQ(world.draw_list()[0].text_scale, 1.0f);
    EXPECT_FLOAT_EQ(world.draw_list()[1].text_scale, 1.40625f);  // 1080 / 768, the smaller of the two
}

}  // namespace
