// A textured rectangle fixed to the screen that reacts to the pointer: the fire
// and zoom buttons and the menus' texture buttons. Its object's components get
// on_pointer_enter / on_pointer_exit / on_pointer_tap from touches and from the
// hovering mouse pointer.
#pragma once

#include <optional>

#include "engine/core/component.hpp"
#include "engine/gui/gui.hpp"

namespace engine {

class ScreenPicture : public Component {
public:
    Rect rect;          // screen pixels, origin at the lower left (as touches report)
    TextureRef texture; // may be swapped at any time
    Color color;
    // Drawn over what the components draw in the GUI pass instead of under it: a control that
    // must stay in sight over a full-screen overlay (the fire button over the rifle scope).
    bool over_gui = false;

    // True when the screen point (origin lower left) lies inside `rect`.
    bool hit_test(glm::vec2 screen_point) const { return rect.contains(screen_point); }

    // Lays the picture out on a design canvas (GUI units, origin top left, y down), stretched
    // to the screen as the GUI canvases are. `rect` then follows the screen: it is remade at
    // every frame's input, so a resized window or a switch to full screen keeps it in place.
    void place_on_canvas(const Rect& canvas_rect, glm::vec2 canvas_size, glm::vec2 screen_size);
    // Remakes `rect` from the canvas placement for a screen of this size; nothing without one.
    void follow_screen(glm::vec2 screen_size);

private:
    std::optional<Rect> canvas_rect_;
    glm::vec2 canvas_size_{1024, 768};
};

// Sends the pointer hooks for this frame's touches and pointer. Run by the runtime after input.
class PointerDispatcher {
public:
    void dispatch(class Scene& scene, const Input& input);

private:
    struct Over {
        int id;                       // touch id, or -1 for the hovering pointer
        Ref<ScreenPicture> picture;   // the picture it is over now
        Ref<ScreenPicture> began_on;  // where the touch began: only that picture can be tapped
    };
    enum class Hook { enter, exit, tap };

    Over& state(int id);  // found or made
    // Moves `over` onto `under`, sending exit and enter when that changes the picture.
    void move_over(Over& over, ScreenPicture* under);
    void track_touch(const Touch& touch);
    void track_pointer(std::optional<glm::vec2> pointer);
    ScreenPicture* topmost(glm::vec2 screen_point) const;
    static void send(ScreenPicture* picture, Hook hook);

    std::vector<Over> over_;
    std::vector<Ref<ScreenPicture>> pictures_;  // this dispatch's live pictures, in scene order
};

}  // namespace engine
