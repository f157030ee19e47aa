// SDL's mouse, finger and key events as the engine's touches, pointer and
// keys. The left mouse button is a touch (began, moved, ended); with it up,
// the mouse is the hovering pointer. Each finger is a touch of its own. Every
// new contact takes the lowest touch id free, so a lone mouse or finger is
// touch 0. Events SDL made up from the other device are ignored, so nothing
// arrives twice. The right mouse button is the key MouseRight. With a recorder,
// every touch and key is also written down as it is given to the game.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input.hpp"

union SDL_Event;

namespace engine {

class InputRecorder;

// What an event asks of the window beyond input.
enum class WindowRequest { none, toggle_fullscreen };

class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input) {}

    // Tells SDL not to turn fingers into mouse events nor the mouse into fingers. Call before
    // SDL's video starts.
    static void keep_mouse_and_touch_apart();

    // The window in SDL's mouse coordinates (points) and in pixels, which touches report.
    void set_window_size(glm::ivec2 points, glm::ivec2 pixels);
    // Every touch and key fed from now on is also given to `recorder` (null: none).
    void record_to(InputRecorder* recorder) { recorder_ = recorder; }
    // Feeds one event to the input. F11 and Alt+Enter ask for fullscreen instead of a key.
    WindowRequest feed(const SDL_Event& event);

private:
    struct Contact {
        std::int64_t source;  // a finger id, or mouse_source
        int touch;            // the engine's touch id
    };
    static constexpr std::int64_t mouse_source = -1;

    void begin(std::int64_t source, glm::vec2 position);
    void move(std::int64_t source, glm::vec2 position);
    void end(std::int64_t source);
    void end_all();
    void press(engine::Key key);
    const Contact* find(std::int64_t source) const;
    // Mouse points (origin top left) and finger fractions (0..1 from the top left) to touch
    // pixels (origin lower left).
    glm::vec2 from_mouse(int x, int y) const;
    glm::vec2 from_finger(float x, float y) const;

    Input& input_;
    glm::vec2 points_{1280, 720};
    glm::vec2 pixels_{1280, 720};
    std::vector<Contact> contacts_;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace engine
