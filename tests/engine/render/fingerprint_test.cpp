// Fingerprints decide whether a window frame is drawn again: any change to what
// is drawn must change them, or the player would go on seeing a stale picture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/fingerprint.hpp"
#include "engine/world/material.hpp"

namespace {

using engine::DrawCommand;

// Shared by every fingerprint that should not differ by window size; the busy indicator test
// passes 1024x768 once to show that the size counts too.
constexpr glm::vec2 screen{1280, 720};

// Each call allocates a new one-pixel texture, so two calls with the same name give equal contents
// but distinct objects. The "another picture" case depends on that.
std::shared_ptr<const engine::Texture> picture(const std::string& name) {
    return std::make_shared<engine::Texture>(engine::Texture{name, 1, 1, {255, 255, 255, 255}});
}

// A button with its look, and a picture beside it.
std::vector<DrawCommand> menu() {
    // The button carries a look and no texture, the logo a texture and no look. Cases that write
    // through `look->` must therefore use index 0, since index 1 holds an empty optional.
    DrawCommand button{DrawCommand::Kind::button, "playstyle", "PLAY", {852, 398, 428, 112}, {}, engine::GuiLook{}, {}};
    button.look->background = {0.9f, 0.55f, 0.2f, 1};
    DrawCommand logo{DrawCommand::Kind::texture, "logo", "", {301, 9, 678, 281}, {}, std::nullopt, picture("logo")};
    return {button, logo};
}

std::uint64_t of(const std::vector<DrawCommand>& commands) { return engine::gui_fingerprint(commands, {}, 0, screen); }

TEST(GuiFingerprint, TheSameGuiGivesTheSameFingerprintFrameAfterFrame) {
    const std::vector<DrawCommand> gui = menu();
    // A copy shares the logo's texture pointer. Calling menu() again would allocate another
    // picture, which has to change the fingerprint.
    const std::vector<DrawCommand> next_frame = gui;  // recorded again, the same values
    EXPECT_EQ(of(next_frame), of(gui));
    // Time passing changes nothing while no busy indicator turns with it.
    EXPECT_EQ(engine::gui_fingerprint(gui, {}, 1.0f, screen), engine::gui_fingerprint(gui, {}, 2.0f, screen));
}

TEST(GuiFingerprint, EveryChangeToWhatIsDrawnChangesIt) {
    const struct {
        const char* change;
        std::function<void(std::vector<DrawCommand>&)> apply;
    } cases[] = {
        {"text", [](auto& g) { g[0].text = "PLAY!"; }},
        {"position", [](auto& g) { g[0].rect.x += 1; }},
        {"size", [](auto& g) { g[1].rect.height -= 1; }},
        {"tint", [](auto& g) { g[1].tint.a = 0.5f; }},
        {"another picture", [](auto& g) { g[1].texture = picture("logo"); }},
        {"the look's fill", [](auto& g) { g[0].look->background.r = 0.2f; }},
        {"the look's text colour", [](auto& g) { g[0].look->text_color = {1, 0, 0, 1}; }},
        {"the look's font size", [](auto& g) { g[0].look->font_size = 18; }},
        {"the look's alignment", [](auto& g) { g[0].look->alignment = engine::TextAnchor::upper_left; }},
        {"the look's background picture", [](auto& g) { g[0].look->background_texture = picture("bg"); }},
        {"text scale", [](auto& g) { g[0].text_scale = 1.5f; }},
        {"order", [](auto& g) { std::swap(g[0], g[1]); }},
        {"one fewer", [](auto& g) { g.pop_back(); }},
        {"text moved from one command to the next", [](auto& g) {
             // Joined together, the texts still read "PLAY" ("PLAY" + "" before, "PL" + "AY" now),
             // so hashing the characters without marking where each text ends would miss this
             // change.
             g[0].text = "PL";
             g[1].text = "AY";
         }},
    };
    const std::vector<DrawCommand> first = menu();
    const std::uint64_t before = of(first);
    for (const auto& c : cases) {
        // Starting from a fresh copy keeps the cases independent: the look is copied by value, so
        // no edit reaches `first` or the next case.
        std::vector<DrawCommand> gui = first;
        c.apply(gui);
        EXPECT_NE(of(gui), before) << c.change;
    }
}

TEST(GuiFingerprint, ABusyIndicatorChangesItAsItTurns) {
    const std::vector<DrawCommand> gui = menu();
    const auto busy = engine::BusyStyle::large;
    EXPECT_NE(engine::gui_fingerprint(gui, busy, 1.0f, screen), of(gui));
    EXPECT_NE(engine::gui_fingerprint(gui, busy, 1.0f, screen), engine::gui_fingerprint(gui, busy, 1.1f, screen));
    // No busy style and time 0, exactly as in of(), so only the screen size can make the
    // difference here.
    EXPECT_NE(engine::gui_fingerprint(gui, {}, 0, {1024, 768}), of(gui));
}

TEST(MaterialFingerprint, AValueChangedInPlaceChangesIt) {
    engine::Material material(nullptr, "NightVision");
    material.floats.set("lum", 1.0f);
    // Starts a new Fingerprint on every call and reads the material through a reference, so a
    // result reflects the values at that moment and nothing from earlier calls.
    const auto of_material = [&] { return engine::Fingerprint().add(material).value(); };
    const std::uint64_t before = of_material();
    EXPECT_EQ(of_material(), before);
    material.floats.set("time", 0.25f);
    const std::uint64_t with_time = of_material();
    EXPECT_NE(with_time, before);
    // "time" already exists, so the set of names stays the same and only 0.25 becoming 0.5 can
    // change the result.
    material.floats.set("time", 0.5f);
    EXPECT_NE(of_material(), with_time);
    material.colors.set("_Color", glm::vec4(1, 0, 0, 1));
    const std::uint64_t with_color = of_material();
    material.textures.set("_MainTex", picture("bark"));
    // Compared with the value taken just after the colour was set, so the texture alone has to
    // account for the change.
    EXPECT_NE(of_material(), with_color);
}

}  // namespace
