// A menu scene of the game's own build, opened as a player reaches it, with
// the presses and reads of the level fixture.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/core/system.hpp"
#include "tests/game/level_fixture.hpp"

namespace test_support {

// Notes the busy indicator shown as each scene is left (the next scene clears it).
class BusyAtUnload : public engine::System {
public:
    explicit BusyAtUnload(engine::Platform& platform) : platform_(platform) {}
    std::optional<engine::BusyStyle> seen;
    void scene_unloading(engine::Scene&) override { seen = platform_.busy_indicator(); }

private:
    engine::Platform& platform_;
};

class MenuTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        use_scene_table();
        auto watch = std::make_unique<BusyAtUnload>(world.runtime.platform());
        busy_ = watch.get();
        world.runtime.add_system(std::move(watch));
    }

    // Loads the scene of the build named `name` and runs its first frame.
    void open(const std::string& name) {
        ASSERT_TRUE(world.runtime.load_scene_now(name));
        world.step();
    }

    // Presses the button drawn with `style` `times` times, one press at a time.
    void press_times(std::string_view style, int times) {
        for (int i = 0; i < times; ++i) press(style);
    }

    std::string scene_name() { return world.scene().name(); }
    // The busy indicator the last scene was left with.
    std::optional<engine::BusyStyle> busy() const { return busy_->seen; }
    // How many elements of the latest repaint were drawn with that style or texture name.
    int count_drawn(std::string_view name) const {
        int n = 0;
        for (const engine::DrawCommand& d : world.draw_list()) n += d.name == name;
        return n;
    }

private:
    BusyAtUnload* busy_ = nullptr;
};

}  // namespace test_support
