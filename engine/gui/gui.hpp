// The immediate-mode GUI. Components draw in on_gui, which runs once per pass:
// a layout pass, one pass per pointer event (a touch that began, moved or
// ended this frame), then a repaint pass that records the draw list the
// renderer draws and scripts read. Rectangles are in GUI units (x right,
// y down from the top left) and go through `matrix` to screen pixels.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/texture.hpp"
#include "engine/input/input.hpp"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

enum class TextAnchor {
    upper_left, upper_center, upper_right,
    middle_left, middle_center, middle_right,
    lower_left, lower_center, lower_right
};

// How a label or button is painted: what a draw command keeps of its style.
struct GuiLook {
    Color background{0, 0, 0, 0};   // fill colour when there is no background texture
    TextureRef background_texture;  // drawn scaled to the rectangle
    Color text_color{1, 1, 1, 1};
    int font_size = 16;             // pixels at a GUI scale of 1
    TextAnchor alignment = TextAnchor::middle_center;
    bool word_wrap = false;
};

// A named look for labels and buttons. The name is what the draw list records.
struct GuiStyle : GuiLook {
    std::string name;
    std::string caption;  // text the look itself carries (a button whose picture reads START)
};

enum class GuiPass { layout, pointer, repaint };

struct DrawCommand {
    enum class Kind { label, button, texture, picture };
    Kind kind;
    std::string name;    // style name (label, button) or texture name (texture, picture)
    std::string text;    // what it shows ("" for none)
    Rect rect;           // on-screen pixels after the GUI transform, origin top left
    Color tint;          // the GUI colour at the time of the call
    // The look of a label or button, copied when recorded: the draw list is painted after the
    // end of the frame, when the component that drew it may have been destroyed. Empty for
    // pictures and textures.
    std::optional<GuiLook> look;
    TextureRef texture;
    // How much the GUI transform enlarged the element (the smaller of its two axis scales), so
    // text keeps its size relative to the canvas on any screen.
    float text_scale = 1;
};

class Gui {
public:
    // The pass now running.
    GuiPass pass() const { return pass_; }
    // In a pointer pass: the touch whose event it is (screen pixels, origin lower left).
    const Touch* event_touch() const { return pass_ == GuiPass::pointer ? &event_touch_ : nullptr; }
    glm::vec2 screen_size() const { return screen_size_; }
    // True during the passes of a frame in which the key went down.
    bool key_down(Key key) const { return input_ && input_->key_down(key); }

    // The GUI transform (GUI units to screen pixels, y down) and tint, reset to identity and
    // white at the start of every pass.
    glm::mat4 matrix{1.0f};
    Color color;

    void label(const Rect& r, std::string_view text, const GuiStyle& style);
    void label(const Rect& r, std::string_view text);  // default look
    // True in the pass of a touch that ends inside the button after beginning inside it.
    bool button(const Rect& r, std::string_view text, const GuiStyle& style);
    bool button(const Rect& r, const GuiStyle& style) { return button(r, {}, style); }
    bool button(const Rect& r, const TextureRef& texture);
    void draw_texture(const Rect& r, const TextureRef& texture);

    // Transforms a GUI-space point or rectangle to screen pixels (origin top left).
    glm::vec2 to_screen(glm::vec2 gui_point) const;
    Rect to_screen(const Rect& gui_rect) const;

    // What the platform's overlays draw (a shown advertisement), after every component in a
    // pass: it lies over everything else in the draw list, and its buttons are pressable while
    // the input is withheld from the game.
    void begin_overlay();
    void end_overlay();

    // The draw list of the latest repaint pass.
    const std::vector<DrawCommand>& draw_list() const { return draw_list_; }

    // Driven by the runtime: `draw` runs every component's on_gui for one pass.
    template <class F>
    void run_frame(glm::vec2 screen_size, const Input& input, F&& draw) {
        begin_frame(screen_size, input);
        begin_pass(GuiPass::layout, nullptr);
        draw();
        for (const Touch& t : input.all_touches()) {
            if (t.phase == TouchPhase::stationary) continue;
            begin_pass(GuiPass::pointer, &t);
            draw();
        }
        begin_pass(GuiPass::repaint, nullptr);
        draw();
        end_frame();
    }
    // Records a screen picture for the coming repaint: beneath what the components draw, or
    // with `over_gui` above it.
    void add_picture(const Rect& screen_rect, const TextureRef& texture, Color tint, bool over_gui = false);

private:
    void begin_frame(glm::vec2 screen_size, const Input& input);
    void begin_pass(GuiPass pass, const Touch* touch);
    void end_frame();
    void record(DrawCommand::Kind kind, std::string_view name, std::string_view text, const Rect& r,
                const GuiLook* look, const TextureRef& texture);
    bool pressed(const Rect& gui_rect) const;
    glm::vec2 gui_from_touch(glm::vec2 touch_position) const;  // touch pixels to GUI units
    glm::vec2 gui_from_screen(glm::vec2 screen_point) const;    // screen pixels (top left) to GUI units
    void remember_begins(const Input& input);  // notes where this frame's new touches began

    GuiPass pass_ = GuiPass::layout;
    Touch event_touch_;
    const Input* input_ = nullptr;
    glm::vec2 screen_size_{1024, 768};
    std::vector<DrawCommand> recording_, draw_list_, pictures_, pictures_over_, overlay_;
    bool in_overlay_ = false;
    struct Begin {
        int id;
        glm::vec2 screen_position;  // origin top left
    };
    std::vector<Begin> began_;  // where each touch that is down began
    GuiStyle default_style_ = make_default_style();
    static GuiStyle make_default_style() {
        GuiStyle s;
        s.name = "label";
        return s;
    }
};

// Scales a component's design canvas to the screen for one GUI pass: saves the GUI
// transform, sets it to a scale of (screen / canvas) about the origin, and puts the
// saved transform back when it goes out of scope.
class CanvasScope {
public:
    CanvasScope(Gui& gui, float canvas_width, float canvas_height);
    ~CanvasScope();
    CanvasScope(const CanvasScope&) = delete;
    CanvasScope& operator=(const CanvasScope&) = delete;
    // (screen width / canvas width, screen height / canvas height, 1), each in floating point.
    glm::vec3 scale() const { return scale_; }

private:
    Gui& gui_;
    glm::mat4 saved_;
    glm::vec3 scale_;
};

}  // namespace engine
