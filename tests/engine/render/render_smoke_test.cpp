// The renderer on SDL's offscreen driver, judged by the pixels it leaves: the
// sky above, lit ground below, fog, camera order, night vision, GUI boxes with
// their captions, pictures with their tint, and screenshots. Skipped where no
// offscreen OpenGL context can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/render/font.hpp"
#include "engine/render/gl_context.hpp"
#include "engine/render/png.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/image_effect.hpp"
#include "engine/world/light.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "engine/world/render_settings.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::Material;
using engine::RgbImage;
using engine::Shader;

constexpr glm::vec4 sky_blue{0.2f, 0.4f, 0.9f, 1.0f};
constexpr glm::vec4 grass{0.2f, 0.6f, 0.1f, 1.0f};

// Draws whatever the test puts in `draw` in every GUI pass.
struct GuiHook : engine::Component {
    std::function<void(engine::Gui&)> draw;
    void on_gui(engine::Gui& gui) override {
        if (draw) draw(gui);
    }
};

// Runs the camera's picture through its material: the night-vision program unless told otherwise.
struct Effect : engine::Component {
    std::shared_ptr<Material> material = std::make_shared<Material>(Shader::find(Shader::night_vision), "nightvision");
    void on_render_image(engine::RenderImage& image) override { image.blit(*material); }
};

// Distance between two colours, per channel, at most.
int difference(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return std::max(d.x, std::max(d.y, d.z));
}

glm::ivec3 bytes(glm::vec4 c) { return glm::ivec3(glm::round(glm::vec3(c) * 255.0f)); }

class RenderSmokeTest : public test_support::WorldTest {
protected:
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    GuiHook* gui = nullptr;

    void SetUp() override {
        world.runtime.screen_size = {160, 120};
        if (const std::string error = engine::install_offscreen_renderer(world.runtime); !error.empty())
            GTEST_SKIP() << "no offscreen OpenGL context: " << error;
        renderer = world.runtime.find_system<engine::Renderer>();
        renderer->active = true;
        world.build([this](engine::Scene& s) { build_meadow(s); });
    }

    // A camera 2 m above a wide lit meadow, looking level along +z under a plain blue sky.
    void build_meadow(engine::Scene& s) {
        engine::SceneObject& eye = s.create("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().set_position({0, 2, 0});
        camera = &eye.add_component<engine::Camera>();
        camera->culling_mask = ~(1u << 8);
        gui = &eye.add_component<GuiHook>();

        engine::SceneObject& sun = s.create("Sun");
        sun.transform().set_euler_angles({90, 0, 0});  // straight down
        sun.add_component<engine::Light>().intensity = 0.8f;

        engine::SceneObject& ground = s.create("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        auto& r = ground.add_component<engine::MeshRenderer>();
        r.mesh = std::make_shared<engine::Mesh>(engine::make_box({2000, 1, 2000}, grass));
        r.set_shared_material(std::make_shared<Material>(Shader::find(Shader::standard), "ground"));

        engine::RenderSettings& settings = engine::RenderSettings::of(s.runtime());
        settings.ambient_light = {0.2f, 0.2f, 0.2f, 1};
        settings.sky = std::make_shared<Material>(Shader::find(Shader::sky_gradient), "sky");
        settings.sky->colors.set("_TopColor", sky_blue);
        settings.sky->colors.set("_HorizonColor", sky_blue);
    }

    engine::SceneObject& add_box(const char* name, glm::vec3 at, glm::vec4 color, int layer = 0) {
        engine::SceneObject& o = world.scene().create(name);
        o.transform().set_position(at);
        o.set_layer(layer);
        auto& r = o.add_component<engine::MeshRenderer>();
        r.mesh = std::make_shared<engine::Mesh>(engine::make_box({1, 1, 1}, color));
        r.set_shared_material(std::make_shared<Material>(Shader::find(Shader::standard), name));
        return o;
    }

    RgbImage frame() {
        world.step();
        renderer->draw_gui(world.runtime);
        return renderer->read_pixels();
    }
};

TEST_F(RenderSmokeTest, SkyAboveTheHorizonAndLitGroundBelow) {
    const RgbImage image = frame();
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 120);
    EXPECT_LE(difference(image.at(80, 2), bytes(sky_blue)), 2);
    // Ambient 0.2 plus a light of 0.8 straight down: the ground shows its own colour.
    EXPECT_LE(difference(image.at(80, 117), bytes(grass)), 2);
    EXPECT_EQ(renderer->stats().cameras, 1);
    EXPECT_EQ(renderer->stats().triangles, 12);

    // Kept for a person to look at: the smoke scene as a PNG, read back unchanged.
    const auto file = std::filesystem::path(testing::TempDir()) / "render_smoke.png";
    ASSERT_EQ(engine::write_png(file, image), "");
    RgbImage back;
    ASSERT_EQ(engine::read_png(file, back), "");
    EXPECT_EQ(back.rgb, image.rgb);
}

TEST_F(RenderSmokeTest, SkyTintMultipliesTheGradient) {
    engine::RenderSettings::of(world.runtime).sky->colors.set("_Tint", {1.0f, 0.5f, 1.0f, 1.0f});
    EXPECT_LE(difference(frame().at(80, 2), bytes(sky_blue * glm::vec4(1, 0.5f, 1, 1))), 2);
}

TEST_F(RenderSmokeTest, DenseFogHidesTheFarGroundInItsColour) {
    engine::RenderSettings& settings = engine::RenderSettings::of(world.runtime);
    settings.fog = true;
    settings.fog_color = {0.7f, 0.7f, 0.7f, 1};
    settings.fog_density = 0.05f;  // nothing is left of a surface 60 m away
    const RgbImage image = frame();
    EXPECT_LE(difference(image.at(80, 62), bytes(settings.fog_color)), 3);  // just below the horizon
    EXPECT_GT(difference(image.at(80, 117), bytes(settings.fog_color)), 40);  // the ground at the feet
}

TEST_F(RenderSmokeTest, ObjectsOutsideTheViewAreCulled) {
    add_box("Behind", {0, 2, -10}, {1, 0, 0, 1});
    add_box("Ahead", {0, 2, 10}, {1, 0, 0, 1});
    frame();
    EXPECT_EQ(renderer->stats().objects_culled, 1);
    EXPECT_EQ(renderer->stats().objects_drawn, 2);  // the ground and the box ahead
}

TEST_F(RenderSmokeTest, AModelThatLooksSmallIsDrawnAsItsStandIn) {
    // A 1 m box (12 triangles) whose stand-in, one triangle, takes over below a tenth of the screen.
    auto model = std::make_shared<engine::Mesh>(engine::make_box({1, 1, 1}, {1, 0, 0, 1}));
    auto stand_in = std::make_shared<engine::Mesh>();
    stand_in->positions = {{-0.5f, -0.5f, 0}, {0, 0.5f, 0}, {0.5f, -0.5f, 0}};
    stand_in->indices = {0, 1, 2};
    model->lods.push_back({stand_in, 0.1f});
    engine::SceneObject& box = world.scene().create("Box");
    auto& r = box.add_component<engine::MeshRenderer>();
    r.mesh = model;
    r.set_shared_material(std::make_shared<Material>(Shader::find(Shader::standard), "box"));
    struct Case {
        float distance;       // metres ahead
        float field_of_view;  // degrees
        std::int64_t box_triangles;
    };
    // At 60 degrees the box's 1.73 m diagonal spans a tenth of the screen 15 m away.
    const Case cases[] = {{5, 60, 12}, {40, 60, 1}, {40, 5, 12}};
    for (const Case& c : cases) {
        box.transform().set_position({0, 2, c.distance});
        camera->field_of_view = c.field_of_view;
        frame();
        EXPECT_EQ(renderer->stats().triangles, 12 + c.box_triangles) << c.distance << " m at " << c.field_of_view;
    }
}

TEST_F(RenderSmokeTest, TheSkyCoversEveryPixelTheSceneLeavesInAnyDirection) {
    // Behind the dome there is only the fog colour the frame would clear to without a sky:
    // not one pixel of it may show, wherever the camera looks (straight ahead is where the
    // dome's rings close, straight up and down its poles).
    engine::RenderSettings& settings = engine::RenderSettings::of(world.runtime);
    settings.fog_color = {1, 0, 1, 1};
    world.scene().find("Ground")->set_active(false);
    const glm::ivec3 fog = bytes(settings.fog_color);
    const glm::vec3 looks[] = {{0, 0, 0}, {-90, 0, 0}, {90, 0, 0}, {-45, 90, 0}, {30, 180, 10}, {-89.9f, 270, 0}};
    for (const glm::vec3 look : looks) {
        camera->transform().set_euler_angles(look);
        const RgbImage image = frame();
        int fog_pixels = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) fog_pixels += difference(image.at(x, y), fog) <= 8 ? 1 : 0;
        EXPECT_EQ(fog_pixels, 0) << "looking " << look.x << " " << look.y << " " << look.z;
    }
}

TEST_F(RenderSmokeTest, ADepthOnlyCameraDrawsItsLayerOverTheView) {
    add_box("Rifle", {0, 2, 3}, {1, 0, 0, 1}, 8);
    EXPECT_LE(difference(frame().at(80, 45), bytes(sky_blue)), 2) << "layer 8 is not the main camera's";

    engine::SceneObject& weapon_eye = world.scene().create("Weapon Camera");
    weapon_eye.transform().set_position({0, 2, 0});
    auto& weapon = weapon_eye.add_component<engine::Camera>();
    weapon.depth = 1;
    weapon.clear_mode = engine::ClearMode::depth_only;
    weapon.culling_mask = 1u << 8;
    const RgbImage image = frame();
    // The box's face toward the camera gets none of the light from straight above: ambient only.
    EXPECT_LE(difference(image.at(80, 60), bytes({0.2f, 0, 0, 1})), 2);
    EXPECT_LE(difference(image.at(80, 2), bytes(sky_blue)), 2) << "the main camera's picture stays around it";
    EXPECT_EQ(renderer->stats().cameras, 2);

    // A wall of the main camera's nearer than the box, turned at an angle: every pixel of the
    // box still shows over it, and the wall round the box keeps its own colour.
    const auto box_pixels = [](const RgbImage& picture) {  // red ones, lit however
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const glm::ivec3 c = picture.at(x, y);
                count += c.x > 20 && c.x > 3 * c.z ? 1 : 0;
            }
        return count;
    };
    const int over_sky = box_pixels(image);
    world.scene().find("Rifle")->transform().set_euler_angles({20, 35, 0});
    const int turned_over_sky = box_pixels(frame());
    add_box("Wall", {0, 2, 2}, {0, 0, 1, 1}).transform().set_local_scale({20, 20, 0.1f});
    const RgbImage over_wall = frame();
    EXPECT_EQ(box_pixels(over_wall), turned_over_sky);
    EXPECT_GT(turned_over_sky, over_sky) << "the turned box shows more of itself";
    EXPECT_LE(difference(over_wall.at(5, 5), bytes({0, 0, 0.2f, 1})), 2) << "the wall's face, ambient only";
}

TEST_F(RenderSmokeTest, NightVisionTurnsThePictureGreenAndDarkensTheEdges) {
    camera->object().add_component<Effect>().material->floats.set("lum", 2.0f);
    const RgbImage image = frame();
    for (const glm::ivec3 c : {image.at(80, 20), image.at(80, 100)}) {
        EXPECT_GT(c.y, 60);
        EXPECT_GT(c.y, 3 * c.x);
        EXPECT_GT(c.y, 3 * c.z);
    }
    EXPECT_LT(image.at(1, 1).y, image.at(80, 20).y / 2) << "vignette";
}

TEST_F(RenderSmokeTest, AnEffectWhoseShaderIsNoImageEffectPassesThePictureOnAndSaysSo) {
    const RgbImage plain = frame();
    auto& wrong = camera->object().add_component<Effect>();
    wrong.material = std::make_shared<Material>(Shader::find(Shader::standard), "not an effect");
    camera->object().add_component<Effect>();  // night vision after it still sees the picture
    const RgbImage image = frame();
    EXPECT_TRUE(world.runtime.log.contains(
        "image effect material \"not an effect\" uses shader \"Standard\", which is no image effect"));
    EXPECT_GT(image.at(80, 20).y, 3 * image.at(80, 20).x);
    camera->object().get_component<Effect>()->set_enabled(false);
    camera->object().get_components<Effect>()[1]->set_enabled(false);
    EXPECT_EQ(frame().rgb, plain.rgb);
}

TEST_F(RenderSmokeTest, AStyledButtonShowsItsBoxAndCaption) {
    if (!std::filesystem::exists(engine::Font::default_path)) GTEST_SKIP() << "no " << engine::Font::default_path;
    engine::GuiStyle style;
    style.name = "startstyle";
    style.caption = "START";
    style.background = {0.1f, 0.1f, 0.1f, 1};
    style.font_size = 24;
    const engine::Rect box{20, 40, 120, 40};
    gui->draw = [&](engine::Gui& g) { g.button(box, style); };

    // Bright caption pixels on the dark box, none outside the letters' middle band.
    const auto bright_in = [](const RgbImage& image, int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) count += image.at(x, y).x > 200 ? 1 : 0;
        return count;
    };
    const RgbImage with_caption = frame();
    EXPECT_GT(bright_in(with_caption, 20, 40, 140, 80), 60);
    EXPECT_LE(difference(with_caption.at(30, 60), bytes({style.background.r, style.background.g, style.background.b, 1})), 3) << "the box's fill";
    EXPECT_LE(difference(with_caption.at(5, 50), bytes(sky_blue)), 2) << "outside the box";

    style.caption.clear();
    const RgbImage without_caption = frame();
    EXPECT_EQ(bright_in(without_caption, 20, 40, 140, 80), 0);
}

// A button whose look belongs to its component, which ends itself in the frame it draws:
// by a delayed destroy, or by asking for a scene load.
struct SelfEndingButton : engine::Component {
    engine::GuiStyle style;
    std::function<void(engine::Component&)> end;
    void on_gui(engine::Gui& gui) override {
        gui.button({20, 40, 120, 40}, style);
        if (gui.pass() == engine::GuiPass::repaint) end(*this);
    }
};

TEST_F(RenderSmokeTest, TheGuiOfAComponentGoneAtTheEndOfTheFrameIsStillDrawn) {
    // The window paints the draw list after the end of the frame has run the destroys and the
    // scene load; the list must own the looks it paints.
    const std::function<void(engine::Component&)> endings[] = {
        [](engine::Component& c) { c.scene().destroy(c.object()); },
        [](engine::Component& c) { c.runtime().load_scene("Test"); },
    };
    for (const auto& end : endings) {
        auto& button = world.scene().create("button").add_component<SelfEndingButton>();
        button.style.name = "retrystyle";
        button.style.background = {0.9f, 0.1f, 0.1f, 1};
        button.end = end;
        const RgbImage image = frame();
        EXPECT_LE(difference(image.at(80, 60), bytes({0.9f, 0.1f, 0.1f, 1})), 3);
        EXPECT_EQ(world.scene().find("button"), nullptr);
    }
}

TEST_F(RenderSmokeTest, APictureIsDrawnTimesTheGuiColour) {
    auto white = std::make_shared<engine::Texture>(engine::Texture{"white", 2, 2, std::vector<std::uint8_t>(16, 255)});
    gui->draw = [&](engine::Gui& g) {
        g.color = {1, 0, 0, 1};
        g.draw_texture({100, 10, 40, 20}, white);
    };
    const RgbImage image = frame();
    EXPECT_LE(difference(image.at(120, 20), {255, 0, 0}), 1);
    EXPECT_LE(difference(image.at(90, 20), bytes(sky_blue)), 2);
}

TEST_F(RenderSmokeTest, APictureDrawnFarSmallerShowsTheMeanOfItsPixels) {
    // A black and white checkerboard drawn at a tenth of its size or less reads from its
    // smaller mip levels: grey, were any level missing it would read black. Sizes that halve
    // to odd sides on the way down are among them.
    for (const glm::ivec2 size : {glm::ivec2{64, 32}, glm::ivec2{48, 20}, glm::ivec2{40, 1}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const std::uint8_t v = (x + y) % 2 ? 255 : 0;
                rgba.insert(rgba.end(), {v, v, v, 255});
            }
        auto board = std::make_shared<engine::Texture>(engine::Texture{"board", size.x, size.y, std::move(rgba)});
        gui->draw = [&](engine::Gui& g) { g.draw_texture({100, 10, 4, 2}, board); };
        const RgbImage image = frame();
        EXPECT_LE(difference(image.at(101, 10), {128, 128, 128}), 4);
    }
}

TEST_F(RenderSmokeTest, TheScreenReadAtTheEndOfAFrameHasItsGuiPaintedOnce) {
    // The capture key reads the screen before the window paints the GUI, which must then not
    // paint a half-clear picture a second time over it.
    auto white = std::make_shared<engine::Texture>(engine::Texture{"white", 2, 2, std::vector<std::uint8_t>(16, 255)});
    gui->draw = [&](engine::Gui& g) {
        g.color = {1, 0, 0, 0.5f};
        g.draw_texture({100, 10, 40, 20}, white);
    };
    const glm::ivec3 once = bytes(0.5f * glm::vec4(1, 0, 0, 1) + 0.5f * sky_blue);
    for (const bool window : {true, false}) {  // a window's frame, and a headless one drawn for the read
        renderer->active = window;
        world.step();
        RgbImage screen;
        ASSERT_EQ(engine::read_screen(world.runtime, screen), "");
        EXPECT_EQ(renderer->active, window);
        renderer->draw_gui(world.runtime);
        EXPECT_LE(difference(screen.at(120, 20), once), 3) << (window ? "window" : "headless");
        EXPECT_LE(difference(renderer->read_pixels().at(120, 20), once), 3) << (window ? "window" : "headless");
    }
}

TEST_F(RenderSmokeTest, TheBusyIndicatorSpinsAtTheCentre) {
    world.runtime.platform().show_busy_indicator(engine::BusyStyle::large);
    const RgbImage image = frame();
    int white = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) white += difference(image.at(x, y), {255, 255, 255}) < 40 ? 1 : 0;
    EXPECT_GT(white, 20);
}

TEST_F(RenderSmokeTest, AScreenOfNoSizeDrawsNothingAndReadsEmpty) {
    world.runtime.screen_size = {0, 0};
    EXPECT_TRUE(frame().empty());
    world.runtime.screen_size = {64, 48};
    EXPECT_EQ(frame().width, 64);
}

TEST_F(RenderSmokeTest, ABrokenMeshOrTextureIsLoggedNotDrawn) {
    engine::SceneObject& broken = add_box("Broken", {0, 2, 10}, {1, 0, 0, 1});
    auto mesh = std::make_shared<engine::Mesh>(*broken.get_component<engine::MeshRenderer>()->mesh);
    mesh->indices[5] = 999;
    broken.get_component<engine::MeshRenderer>()->mesh = mesh;
    auto odd = std::make_shared<engine::Texture>(engine::Texture{"odd", 4, 4, std::vector<std::uint8_t>(7, 0)});
    gui->draw = [&](engine::Gui& g) { g.draw_texture({0, 0, 10, 10}, odd); };
    frame();
    EXPECT_TRUE(world.runtime.log.contains("mesh \"box\" has a triangle corner 999 past its 24 vertices"));
    EXPECT_TRUE(world.runtime.log.contains("texture \"odd\" is 4x4 but holds 7 bytes"));
    EXPECT_EQ(renderer->stats().objects_drawn, 1);
}

TEST_F(RenderSmokeTest, AScreenshotWritesTheNextFrameAndItsGui) {
    renderer->active = false;  // as headless runs leave it between screenshots
    const auto file = std::filesystem::path(testing::TempDir()) / "screenshot_test.png";
    int frames = 0;
    ASSERT_EQ(engine::take_screenshot(world.runtime, file, [&] { ++frames, world.step(); }), "");
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(renderer->active);
    RgbImage picture;
    ASSERT_EQ(engine::read_png(file, picture), "");
    EXPECT_EQ(picture.width, 160);
    EXPECT_LE(difference(picture.at(80, 2), bytes(sky_blue)), 2);

    const std::string error = engine::take_screenshot(world.runtime, "/no/such/folder/shot.png", [&] { world.step(); });
    EXPECT_NE(error.find("cannot write \"/no/such/folder/shot.png\""), std::string::npos) << error;
}

TEST(RenderWithoutFont, TextIsLeftOutAndTheMissingFileNamedOnce) {
    test_support::World world;
    world.runtime.screen_size = {64, 48};
    std::string error;
    std::shared_ptr<engine::GlContext> context = engine::GlContext::offscreen(error);
    if (!context) GTEST_SKIP() << "no offscreen OpenGL context: " << error;
    auto renderer = engine::Renderer::create(context, world.runtime.log, error, "/no/such/font.ttf");
    ASSERT_NE(renderer, nullptr) << error;
    engine::Renderer& r = *renderer;
    world.runtime.add_system(std::move(renderer));
    engine::GuiStyle style;
    style.name = "startstyle";
    style.caption = "START";
    world.build([&](engine::Scene& s) {
        engine::SceneObject& eye = s.create("Camera");
        eye.add_component<engine::Camera>();
        eye.add_component<GuiHook>().draw = [&](engine::Gui& g) { g.button({0, 0, 64, 48}, style); };
    });
    world.step(2);
    r.draw_gui(world.runtime);
    const RgbImage image = r.read_pixels();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) ASSERT_LT(image.at(x, y).x, 200) << "no caption without a font";
    int lines = 0;
    for (const std::string& line : world.runtime.log.lines())
        lines += line.find("font \"/no/such/font.ttf\" cannot be opened") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(Screenshot, AHeadlessRunGetsItsRendererWithTheFirstScreenshot) {
    test_support::World world;
    world.runtime.screen_size = {32, 24};
    world.build([](engine::Scene& s) { s.create("Camera").add_component<engine::Camera>(); });
    const auto file = std::filesystem::path(testing::TempDir()) / "first_screenshot.png";
    int frames = 0;
    const std::string error = engine::take_screenshot(world.runtime, file, [&] { ++frames, world.step(); });
    if (error.find("no renderer") != std::string::npos) GTEST_SKIP() << error;
    ASSERT_EQ(error, "");
    EXPECT_EQ(frames, 1);
    ASSERT_NE(world.runtime.find_system<engine::Renderer>(), nullptr);
    EXPECT_FALSE(world.runtime.find_system<engine::Renderer>()->active) << "it draws only for screenshots";
    RgbImage picture;
    EXPECT_EQ(engine::read_png(file, picture), "");
    EXPECT_EQ(picture.width, 32);
}

TEST(ScreenshotDeathTest, WithoutOpenGlItSaysWhyAndRunsNoFrame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no context made before
    EXPECT_EXIT(
        {
            // Mesa finds no driver here: there is no OpenGL to be had.
            setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
            setenv("MESA_LOADER_DRIVER_OVERRIDE", "nonexistent", 1);
            test_support::World world;
            int frames = 0;
            const std::string error = engine::take_screenshot(world.runtime, "x.png", [&] { ++frames; });
            std::fprintf(stderr, "%s\n", error.c_str());
            // Straight out: the driver loader's own leaks on its failed start are not ours to report.
            std::_Exit(frames == 0 && error.find("no renderer: ") == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "no renderer: ");
}

}  // namespace
