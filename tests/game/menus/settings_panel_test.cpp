// The settings panel as a player meets it: one row per entry of the settings
// table, each control writing its own key and showing the value it wrote.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/scene_table.hpp"
#include "engine/core/runtime.hpp"
#include "game/menus/settings_panel.hpp"
#include "game/state/player_settings.hpp"
#include "game/state/scene_names.hpp"
#include "tests/support/world_fixture.hpp"

namespace {

class SettingsPanelTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        content::register_scenes(world.runtime.registry);
        ASSERT_TRUE(world.runtime.load_scene_now(game::scenes::Newmenu));
        world.step();
        game::SettingsPanel::of(world.scene())->open();
        world.step();
    }
    engine::SettingsStore& store() { return world.runtime.store(); }

    // The on-screen rectangles of the buttons drawn with `style`, in drawing order.
    std::vector<engine::Rect> buttons(std::string_view style) const {
        std::vector<engine::Rect> found;
        for (const engine::DrawCommand& d : world.draw_list())
            if (d.kind == engine::DrawCommand::Kind::button && d.name == style) found.push_back(d.rect);
        return found;
    }
    bool shows(std::string_view text) const {
        for (const engine::DrawCommand& d : world.draw_list())
            if (d.text == text) return true;
        return false;
    }
};

// Every row of the table is on the panel with its caption, and its control changes its key
// and shows the new value; toggles and percentages are counted off in table order.
TEST_F(SettingsPanelTest, EveryRowOfTheTableIsDrawnAndChangesItsKey) {
    std::size_t toggle = 0, percent = 0;
    for (const game::SettingRow& row : game::setting_rows) {
        SCOPED_TRACE(std::string(row.key));
        EXPECT_TRUE(shows(row.caption));
        const int before = game::setting_value(store(), row);
        if (row.kind == game::SettingKind::toggle) {
            const std::vector<engine::Rect> switches = buttons("settingswitch");
            ASSERT_LT(toggle, switches.size());
            world.tap(switches[toggle++].center());
            world.step();
            EXPECT_EQ(store().get(row.key), before == row.on ? row.off : row.on);
            EXPECT_TRUE(shows(game::setting_on(store(), row) ? "ON" : "OFF"));
        } else {
            const std::vector<engine::Rect> minus = buttons("settingminus");
            ASSERT_LT(percent, minus.size());
            world.tap(minus[percent++].center());
            world.step();
            EXPECT_EQ(store().get(row.key), before - row.step);
            EXPECT_TRUE(shows(std::to_string(before - row.step) + " %"));
        }
    }
    EXPECT_EQ(toggle, buttons("settingswitch").size());
    EXPECT_EQ(percent, buttons("settingplus").size());
}

}  // namespace
