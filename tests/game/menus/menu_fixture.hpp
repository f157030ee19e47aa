// A menu scene of the game's own build, opened in the headless world, with the
// presses, draw-list reads and sound records of the level fixture.
#pragma once

#include <string>

#include "engine/core/runtime.hpp"
#include "tests/game/level_fixture.hpp"

namespace test_support {

class MenuTest : public LevelTest {
protected:
    // Loads the scene `name` of the game's build order; its components start and draw once.
    void open(const std::string& name) {
        use_scene_table();
        ASSERT_TRUE(world.runtime.load_scene_now(name));
        world.step();
    }
    // Presses the button drawn with `style` `times` times, one press at a time.
    void press_times(std::string_view style, int times) {
        for (int i = 0; i < times; ++i) press(style);
    }
};

}  // namespace test_support
