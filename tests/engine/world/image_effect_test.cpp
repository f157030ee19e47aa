// Image effects on a camera's object: run in component order, each turning the
// picture so far into the next through a material.
#include <gtest/gtest.h>

#include <memory>

#include "engine/world/camera.hpp"
#include "engine/world/image_effect.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

using engine::Material;
using engine::RenderImage;

// Blits through its material after setting the brightness the shader reads.
struct Brighten : engine::Component {
    // Shared, so a test can alter the material after the effect has run and see whether the record
    // changes with it.
    std::shared_ptr<Material> material;
    float lum = 1;
    void on_render_image(RenderImage& image) override {
        // The value must be set before the blit, because the blit records the material as it
        // stands at that moment.
        material->floats.set("lum", lum);
        image.blit(*material);
    }
};

// Has the hook but leaves the picture alone.
struct Watcher : engine::Component {
    // Counts the calls, which shows that the hook ran even though it leaves no trace in the
    // picture.
    int seen = 0;
    void on_render_image(RenderImage&) override { ++seen; }
};

// One camera object carries four effects in a fixed order: night vision, the watcher, the tint and
// a disabled one. Each test runs them over a single-pixel image.
class ImageEffectTest : public test_support::WorldTest {
protected:
    engine::SceneObject* eye = nullptr;
    Brighten* night_vision = nullptr;
    Watcher* watcher = nullptr;
    Brighten* tint = nullptr;
    Brighten* off = nullptr;
    RenderImage image;

    void SetUp() override {
        // Gives each effect a material of its own, so that setting "lum" on one cannot change
        // another.
        const auto effect = [](engine::SceneObject& o, const char* shader, float lum) -> Brighten& {
            auto& b = o.add_component<Brighten>();
            b.material = std::make_shared<Material>(engine::Shader::find(shader), shader);
            b.lum = lum;
            return b;
        };
        world.build([&](engine::Scene& s) {
            eye = &s.create("Scope Camera");
            eye->add_component<engine::Camera>();
            night_vision = &effect(*eye, "Image Effects/Night Vision", 2.5f);
            // Placed between two blitting effects, so the picture must survive an effect that
            // never blits.
            watcher = &eye->add_component<Watcher>();
            tint = &effect(*eye, "Standard", 0.5f);
            off = &effect(*eye, "Standard", 9.0f);
            // With a lum of 9 it would add 90 to the red channel below, so running it by mistake
            // could not go unnoticed.
            off->set_enabled(false);
        });
        // One pixel, with its red, green, blue and alpha bytes in that order.
        image.source = {"frame", 1, 1, {10, 20, 30, 255}};
    }
};

TEST_F(ImageEffectTest, LiveEffectsRunInComponentOrderAndRecordTheirMaterials) {
    engine::apply_image_effects(*eye, image);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(image.applied.size(), 2u) << "the disabled effect does not run";
    EXPECT_EQ(image.applied[0].shader->name(), "Image Effects/Night Vision");
    EXPECT_FLOAT_EQ(image.applied[0].floats.get("lum"), 2.5f);
    EXPECT_EQ(image.applied[1].shader->name(), "Standard");
    EXPECT_EQ(watcher->seen, 1);
    EXPECT_EQ(image.destination.rgba, image.source.rgba) << "headless, a blit copies";

    // Changing the live material after the run must not reach the record, so the record has to
    // hold its own copy of the values.
    night_vision->material->floats.set("lum", 7);
    EXPECT_FLOAT_EQ(image.applied[0].floats.get("lum"), 2.5f) << "the record keeps the values it was drawn with";
}

TEST_F(ImageEffectTest, EachEffectStartsFromThePreviousOnesPicture) {
    // A stand-in for the GPU: every blit brightens the red channel by the material's "lum".
    image.blitter = [](RenderImage& i, const Material& m) {
        // The whole source is copied first, so the destination has the right size and the other
        // channels before red is changed.
        i.destination = i.source;
        i.destination.rgba[0] = static_cast<std::uint8_t>(i.source.rgba[0] + static_cast<int>(m.floats.get("lum") * 10));
    };
    engine::apply_image_effects(*eye, image);
    // The night vision adds 2.5 * 10 and the tint 0.5 * 10, giving 40. Had the tint started from
    // the original frame, the result would be 15.
    EXPECT_EQ(image.destination.rgba[0], 10 + 25 + 5) << "both blits, the watcher passing the picture through";
}

TEST_F(ImageEffectTest, CameraWithoutLiveEffectsHandsThePictureOnUnchanged) {
    // Making the object inactive silences all its effects at once, though the components
    // themselves stay enabled.
    eye->set_active(false);
    engine::apply_image_effects(*eye, image);
    EXPECT_TRUE(image.applied.empty());
    // No effect blits here, so the destination has to be filled by apply_image_effects itself.
    EXPECT_EQ(image.destination.rgba, image.source.rgba);
}

}  // namespace
