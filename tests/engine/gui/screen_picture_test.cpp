// Screen pictures: which pointer hooks touches and the hovering mouse send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::Rect;
using engine::ScreenPicture;
using test_support::WorldTest;

// Writes "NAME enter" / "NAME exit" / "NAME tap" into a shared log.
struct PointerLog : engine::Component {
    std::vector<std::string>* log = nullptr;
    bool destroy_on_tap = false;
    void note(const char* what) { log->push_back(object().name + ' ' + what); }
    void on_pointer_enter() override { note("enter"); }
    void on_pointer_exit() override { note("exit"); }
    void on_pointer_tap() override {
        note("tap");
        if (destroy_on_tap) scene().destroy(object());
    }
};

// Pictures are placed in screen pixels with the origin at the lower left, as touches report.
constexpr Rect fire_rect{0, 0, 200, 200};
constexpr Rect zoom_rect{100, 100, 200, 200};  // overlaps fire's upper right quarter
constexpr glm::vec2 fire_only{50, 50}, both{150, 150}, zoom_only{250, 250}, nowhere{700, 500};

class ScreenPictureTest : public WorldTest {
protected:
    std::vector<std::string> log;

    PointerLog& add_picture(engine::Scene& s, const char* name, Rect rect) {
        engine::SceneObject& o = s.create(name);
        o.add_component<ScreenPicture>().rect = rect;
        PointerLog& l = o.add_component<PointerLog>();
        l.log = &log;
        return l;
    }
    // Fire beneath, zoom drawn over it.
    void build_two() {
        world.build([&](engine::Scene& s) {
            add_picture(s, "fire", fire_rect);
            add_picture(s, "zoom", zoom_rect);
        });
    }
    engine::Input& input() { return world.runtime.input; }
    // Runs a frame and returns the hooks it sent.
    std::vector<std::string> step() {
        log.clear();
        world.step();
        return log;
    }
};

using Log = std::vector<std::string>;

TEST_F(ScreenPictureTest, TouchEntersTapsAndExits) {
    build_two();
    input().inject_touch_began(1, fire_only);
    EXPECT_EQ(step(), Log{"fire enter"});
    EXPECT_EQ(step(), Log{});  // held still
    input().inject_touch_ended(1);
    EXPECT_EQ(step(), (Log{"fire tap", "fire exit"}));
}

TEST_F(ScreenPictureTest, APictureOnACanvasFollowsTheScreenSize) {
    // A menu button laid out on a 1024 x 768 canvas, in its lower left quarter.
    world.runtime.screen_size = {1024, 768};
    world.build([&](engine::Scene& s) {
        PointerLog& l = add_picture(s, "play", {});
        l.object().get_component<ScreenPicture>()->place_on_canvas({0, 384, 512, 384}, {1024, 768},
                                                                    s.runtime().screen_size);
    });
    const auto& picture = *world.scene().find("play")->get_component<ScreenPicture>();
    EXPECT_EQ(picture.rect, (Rect{0, 0, 512, 384}));

    // The window goes full screen: the button stretches with it and still takes the tap there.
    world.runtime.screen_size = {1920, 1080};
    input().inject_touch_began(1, {1500, 100});
    EXPECT_EQ(step(), Log{});
    EXPECT_EQ(picture.rect, (Rect{0, 0, 960, 540}));
    input().inject_touch_ended(1);
    input().inject_touch_began(2, {900, 500});
    EXPECT_EQ(step(), Log{"play enter"});
}

TEST_F(ScreenPictureTest, TouchMovingAcrossPictures) {
    build_two();
    input().inject_touch_began(1, fire_only);
    EXPECT_EQ(step(), Log{"fire enter"});
    input().inject_touch_moved(1, zoom_only);
    EXPECT_EQ(step(), (Log{"fire exit", "zoom enter"}));
    input().inject_touch_moved(1, nowhere);
    EXPECT_EQ(step(), Log{"zoom exit"});
    input().inject_touch_moved(1, fire_only);
    EXPECT_EQ(step(), Log{"fire enter"});
    input().inject_touch_ended(1);  // back where it began: a tap
    EXPECT_EQ(step(), (Log{"fire tap", "fire exit"}));
}

TEST_F(ScreenPictureTest, TouchThatBeganOutsideDoesNotTap) {
    build_two();
    input().inject_touch_began(1, nowhere);
    EXPECT_EQ(step(), Log{});
    input().inject_touch_moved(1, fire_only);
    EXPECT_EQ(step(), Log{"fire enter"});
    input().inject_touch_ended(1);
    EXPECT_EQ(step(), Log{"fire exit"});
}

TEST_F(ScreenPictureTest, TopmostPictureWins) {
    build_two();
    input().inject_touch_began(1, both);
    EXPECT_EQ(step(), Log{"zoom enter"});
    input().inject_touch_ended(1);
    EXPECT_EQ(step(), (Log{"zoom tap", "zoom exit"}));

    // A disabled picture catches nothing: the one beneath it does.
    world.scene().find("zoom")->get_component<ScreenPicture>()->set_enabled(false);
    input().inject_touch_began(2, both);
    EXPECT_EQ(step(), Log{"fire enter"});
    input().inject_touch_ended(2);
    EXPECT_EQ(step(), (Log{"fire tap", "fire exit"}));
}

TEST_F(ScreenPictureTest, PointerHoversWithoutTapping) {
    build_two();
    input().inject_pointer(fire_only);
    EXPECT_EQ(step(), Log{"fire enter"});
    EXPECT_EQ(step(), Log{});
    input().inject_pointer(both);
    EXPECT_EQ(step(), (Log{"fire exit", "zoom enter"}));
    input().inject_pointer(nowhere);
    EXPECT_EQ(step(), Log{"zoom exit"});
    input().inject_pointer(zoom_only);
    EXPECT_EQ(step(), Log{"zoom enter"});
    input().inject_pointer(std::nullopt);  // the mouse left the window
    EXPECT_EQ(step(), Log{"zoom exit"});
}

TEST_F(ScreenPictureTest, TouchAndPointerAreTrackedApart) {
    build_two();
    input().inject_pointer(fire_only);
    input().inject_touch_began(1, zoom_only);
    EXPECT_EQ(step(), (Log{"zoom enter", "fire enter"}));  // touches first, then the pointer
    input().inject_touch_ended(1);
    EXPECT_EQ(step(), (Log{"zoom tap", "zoom exit"}));  // the pointer still hovers over fire
}

TEST_F(ScreenPictureTest, HooksMayDestroyThePicture) {
    world.build([&](engine::Scene& s) { add_picture(s, "fire", fire_rect).destroy_on_tap = true; });
    input().inject_touch_began(1, fire_only);
    input().inject_pointer(fire_only);
    EXPECT_EQ(step(), (Log{"fire enter", "fire enter"}));
    input().inject_touch_ended(1);
    EXPECT_EQ(step(), Log{"fire tap"});  // gone: no exit reaches it
    EXPECT_EQ(world.scene().find("fire"), nullptr);
    input().inject_pointer(nowhere);  // the pointer's picture is forgotten silently
    EXPECT_EQ(step(), Log{});
}

TEST_F(ScreenPictureTest, InactivePicturesCatchNothing) {
    build_two();
    world.scene().find("fire")->set_active(false);
    input().inject_touch_began(1, fire_only);
    EXPECT_EQ(step(), Log{});
    input().inject_touch_ended(1);
    EXPECT_EQ(step(), Log{});
}

}  // namespace

namespace {

// A full-screen picture drawn in the GUI pass, as the rifle scope's overlay is.
struct Overlay : engine::Component {
    engine::TextureRef picture = std::make_shared<engine::Texture>(engine::Texture{"overlay", 1, 1, {0, 0, 0, 255}});
    void on_gui(engine::Gui& gui) override { gui.draw_texture({0, 0, 1024, 768}, picture); }
};

TEST_F(WorldTest, PicturesDrawUnderTheGuiUnlessMarkedToStayOverIt) {
    world.build([](engine::Scene& s) {
        for (const bool over : {false, true}) {
            auto& picture = s.create(over ? "fire" : "menu").add_component<ScreenPicture>();
            picture.rect = fire_rect;
            picture.texture = std::make_shared<engine::Texture>(engine::Texture{over ? "fire" : "menu", 1, 1, {}});
            picture.over_gui = over;
        }
        s.create("Scope").add_component<Overlay>();
    });
    world.step();
    std::vector<std::string> order;
    for (const engine::DrawCommand& c : world.draw_list()) order.push_back(c.name);
    EXPECT_EQ(order, (std::vector<std::string>{"menu", "overlay", "fire"}));
}

}  // namespace
