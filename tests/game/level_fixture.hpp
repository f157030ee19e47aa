// A level run in the test range: the mission a level menu would hand over,
// the level base, and the presses a player makes on the HUD.
#pragma once

#include <string>
#include <string_view>

#include "content/scenes/scene_table.hpp"
#include "content/scenes/test_range.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/level/coins.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/level/mission_state.hpp"
#include "game/level/player_health.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/state/progress_keys.hpp"
#include "tests/support/world_fixture.hpp"

namespace test_support {

class LevelTest : public WorldTest {
protected:
    using GUI = game::GUI_Controller;
    using Tally = game::DragonCounter;

    void SetUp() override {
        // The process-wide values a level menu and earlier runs would have left.
        mission(2, 30, "Hunt Two Stag's by sniper gun.");
        game::mission::reset();
    }

    static void mission(int total, int seconds, std::string text) {
        Tally::totalanimals = total;
        GUI::time_Limit = seconds;
        GUI::hint = std::move(text);
    }

    engine::SettingsStore& store() { return world.runtime.store(); }
    // The game's whole build order, so that the HUD's buttons have somewhere to go.
    void use_scene_table() { content::register_scenes(world.runtime.registry); }

    // Loads the test range under `name` (registering it under that name when the build lacks it).
    void load_level(const std::string& name = "TestRange") {
        if (!world.runtime.registry.find(name)) world.runtime.registry.add(name, content::build_test_range);
        ASSERT_TRUE(world.runtime.load_scene_now(name));
        world.step();  // components start; the start panel is drawn
    }

    GUI& hud() { return *world.scene().find_component<GUI>(); }

    // Taps the middle of the n-th button drawn with `style` in the latest repaint.
    void press(std::string_view style, int n = 1) {
        for (const engine::DrawCommand& d : world.draw_list()) {
            if (d.kind != engine::DrawCommand::Kind::button || d.name != style || --n > 0) continue;
            world.tap(d.rect.center());
            return;
        }
        FAIL() << "no button drawn with style " << style;
    }

    // Start panel dismissed and the level released.
    void start_level() {
        press("startstyle");
        world.run_for(GUI::start_delay + 0.05f);
        ASSERT_FALSE(hud().start);
    }

    // Steps until the scaled clock's fraction of a second lies in [lo, hi), so that the next few
    // frames stay within one whole second of the countdown.
    void step_to_fraction(float lo, float hi) {
        for (int i = 0; i < 120; ++i) {
            const float t = world.runtime.time.time;
            const float fraction = t - static_cast<float>(static_cast<int>(t));
            if (fraction >= lo && fraction < hi) return;
            world.step();
        }
        FAIL() << "the clock never reached that fraction";
    }

    // Runs until the HUD's countdown shows `seconds`.
    void run_until_time_left(int seconds) {
        for (int frame = 0; frame < 60 * 120 && hud().timeCount != seconds; ++frame) world.step();
        ASSERT_EQ(hud().timeCount, seconds);
    }

    bool drawn(std::string_view name) const { return world.drawn(name) != nullptr; }
    bool shows_text(std::string_view text) const {
        for (const engine::DrawCommand& d : world.draw_list())
            if (d.text == text) return true;
        return false;
    }
    // The texts drawn with `style` in the latest repaint, in drawing order.
    std::vector<std::string> texts_of(std::string_view style) const {
        std::vector<std::string> texts;
        for (const engine::DrawCommand& d : world.draw_list())
            if (d.name == style) texts.push_back(d.text);
        return texts;
    }
    // The figures of the outcome panel, top to bottom.
    std::vector<std::string> panel_figures() const { return texts_of("rewardstyle"); }
    // Clips played since the last call.
    std::vector<std::string> sounds() {
        auto& log = engine::AudioSystem::of(world.runtime).play_log();
        std::vector<std::string> names;
        for (const engine::PlayRecord& r : log.since_mark()) names.push_back(r.clip);
        log.mark();
        return names;
    }
};

}  // namespace test_support
