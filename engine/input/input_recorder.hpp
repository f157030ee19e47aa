// What a recording of play is told, as the window hands input to the game:
// touches (pixels, origin lower left), keys, window events, a setting the
// window changed by itself, and each frame's length. The app writes it down
// as a script.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/input.hpp"
#include "engine/platform/window_events.hpp"

namespace engine {

class InputRecorder {
public:
    virtual ~InputRecorder() = default;
    virtual void touch_began(int id, glm::vec2 position) = 0;
    virtual void touch_moved(int id, glm::vec2 position) = 0;
    virtual void touch_ended(int id) = 0;
    virtual void key(Key key) = 0;
    virtual void window_event(WindowEvent event) = 0;
    virtual void setting(std::string_view key, int value) = 0;
    // One frame of `unscaled_delta` seconds is about to run.
    virtual void frame(float unscaled_delta) = 0;
};

}  // namespace engine
