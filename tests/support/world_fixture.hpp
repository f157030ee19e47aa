// The headless world that engine and game tests drive: build a scene, step
// frames at a fixed frame time, inject touches and keys, read state and the
// GUI draw list.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"

namespace test_support {

class World {
public:
    World();

    engine::Runtime runtime;
    float frame_time = 1.0f / 60.0f;  // unscaled seconds per stepped frame

    engine::Scene& scene() { return runtime.scene(); }

    // Registers a scene under `name` (once) and loads it at once.
    void build(const std::function<void(engine::Scene&)>& builder, const std::string& name = "Test");
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void run_for(float seconds);

    // Input for the next frame, in screen pixels with the origin at the top left (like scripts).
    void touch_down(int id, glm::vec2 top_left);
    void touch_move(int id, glm::vec2 top_left);
    void touch_up(int id);
    // A touch that begins and ends at one point; steps the two frames.
    void tap(glm::vec2 top_left);
    void key(engine::Key key);

    const std::vector<engine::DrawCommand>& draw_list() const { return runtime.gui.draw_list(); }
    // The first element of the latest repaint drawn with that style or texture name, or null.
    const engine::DrawCommand* drawn(std::string_view name) const;

private:
    glm::vec2 to_touch(glm::vec2 top_left) const { return {top_left.x, runtime.screen_size.y - top_left.y}; }
};

// A GoogleTest fixture holding a World.
class WorldTest : public ::testing::Test {
protected:
    World world;
};

}  // namespace test_support
