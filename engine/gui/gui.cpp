/*
 * Turns immediate-mode control calls into a draw list and into answers about presses. A frame runs
 * begin_frame, then passes opened by begin_pass, then end_frame: controls record drawing only in
 * the repaint pass, and buttons can return true only in the pointer pass. Both paths go through
 * the current matrix, so a control must be called under the same matrix in each pass to be touched
 * where it is drawn. Touches count y from the bottom and the GUI from the top, hence the flips.
 */
#include "engine/gui/gui.hpp"

#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Gui::begin_frame(glm::vec2 screen_size, const Input& input) {
    screen_size_ = screen_size;
    // Only the address is kept, so the input must outlive the frame's passes.
    input_ = &input;
    recording_.clear();
    // Runs after screen_size_ is set, which it needs to flip y: on a screen 600 high, a touch at y
    // 500 is stored as 100.
    remember_begins(input);
}

void Gui::remember_begins(const Input& input) {
    // Ended touches are gone from the input a frame after they end, and their begins with them.
    std::erase_if(began_, [&input](const Begin& b) { return input.any_touch(b.id) == nullptr; });
    for (const Touch& t : input.all_touches()) {
        if (t.phase != TouchPhase::began) continue;
        // An id can be reused by a new touch; dropping the old begin keeps one entry per id.
        std::erase_if(began_, [&t](const Begin& b) { return b.id == t.id; });
        began_.push_back({t.id, {t.position.x, screen_size_.y - t.position.y}});
    }
}

void Gui::begin_pass(GuiPass pass, const Touch* touch) {
    pass_ = pass;
    matrix = glm::mat4(1.0f);
    color = Color{};
    // Without a touch the previous one stays in event_touch_.
    if (touch) event_touch_ = *touch;
}

void Gui::end_frame() {
    // Screen pictures lie beneath everything the components drew, but those marked to stay over
    // it; the platform's overlays lie over all.
    draw_list_ = std::move(pictures_);
    // A moved-from vector has unspecified contents, so it is cleared before the next frame adds to
    // it.
    pictures_.clear();
    for (std::vector<DrawCommand>* above : {&recording_, &pictures_over_, &overlay_}) {
        draw_list_.insert(draw_list_.end(), std::make_move_iterator(above->begin()),
                          std::make_move_iterator(above->end()));
        above->clear();
    }
}

// Until end_overlay, commands go to the overlay list and presses count even while input is
// withheld. The matrix and color reset here are not restored afterwards.
void Gui::begin_overlay() {
    in_overlay_ = true;
    matrix = glm::mat4(1.0f);
    color = Color{};
}

void Gui::end_overlay() { in_overlay_ = false; }

void Gui::add_picture(const Rect& screen_rect, const TextureRef& texture, Color tint, bool over_gui) {
    if (!texture) return;  // nothing to draw
    (over_gui ? pictures_over_ : pictures_).push_back({DrawCommand::Kind::picture, texture->name, {}, screen_rect, tint, std::nullopt, texture});
}

// Stores the rectangle already in screen space, so later matrix changes do not affect it. Text
// takes the smaller axis scale, so that it fits both ways: scales of 2 and 1.5 give 1.5.
void Gui::record(DrawCommand::Kind kind, std::string_view name, std::string_view text, const Rect& r,
                 const GuiLook* look, const TextureRef& texture) {
    if (pass_ != GuiPass::repaint) return;
    // The GUI transform is a scale (and translation): its columns' lengths are the axis scales.
    const float text_scale = std::min(glm::length(glm::vec2(matrix[0])), glm::length(glm::vec2(matrix[1])));
    (in_overlay_ ? overlay_ : recording_).push_back({kind, std::string(name), std::string(text), to_screen(r), color,
                                                     look ? std::optional<GuiLook>(*look) : std::nullopt, texture, text_scale});
}

void Gui::label(const Rect& r, std::string_view text, const GuiStyle& style) {
    record(DrawCommand::Kind::label, style.name, text.empty() ? style.caption : text, r, &style,
           style.background_texture);
}

void Gui::label(const Rect& r, std::string_view text) { label(r, text, default_style_); }

bool Gui::button(const Rect& r, std::string_view text, const GuiStyle& style) {
    record(DrawCommand::Kind::button, style.name, text.empty() ? style.caption : text, r, &style,
           style.background_texture);
    return pressed(r);
}

// A null texture still records a command, with an empty name, and the rectangle still reacts to
// touches.
bool Gui::button(const Rect& r, const TextureRef& texture) {
    record(DrawCommand::Kind::button, texture ? std::string_view(texture->name) : std::string_view(), {}, r,
           nullptr, texture);
    return pressed(r);
}

void Gui::draw_texture(const Rect& r, const TextureRef& texture) {
    if (!texture) return;
    record(DrawCommand::Kind::texture, texture->name, {}, r, nullptr, texture);
}

// A press needs the touch to have both begun and ended inside the rectangle, so sliding on or off
// a button does nothing. Both points are mapped with the matrix in force at this call.
bool Gui::pressed(const Rect& gui_rect) const {
    if (pass_ != GuiPass::pointer || event_touch_.phase != TouchPhase::ended) return false;
    if (input_ && input_->withheld() && !in_overlay_) return false;  // an overlay has the touch
    const auto begin = std::find_if(began_.begin(), began_.end(),
                                    [this](const Begin& b) { return b.id == event_touch_.id; });
    if (begin == began_.end()) return false;
    // The stored begin was flipped already, while the touch's end position still needs it.
    return gui_rect.contains(gui_from_screen(begin->screen_position)) &&
           gui_rect.contains(gui_from_touch(event_touch_.position));
}

glm::vec2 Gui::gui_from_touch(glm::vec2 touch_position) const {
    return gui_from_screen({touch_position.x, screen_size_.y - touch_position.y});
}

// Undoes the matrix: under a scale of 2, screen point (200, 100) is GUI point (100, 50). The
// matrix must be invertible.
glm::vec2 Gui::gui_from_screen(glm::vec2 screen_point) const {
    const glm::vec4 p = glm::inverse(matrix) * glm::vec4(screen_point, 0.0f, 1.0f);
    return {p.x, p.y};
}

glm::vec2 Gui::to_screen(glm::vec2 gui_point) const {
    const glm::vec4 p = matrix * glm::vec4(gui_point, 0.0f, 1.0f);
    return {p.x, p.y};
}

Rect Gui::to_screen(const Rect& gui_rect) const {
    // A rotated transform turns the rectangle; the draw list keeps its upright bounds.
    const float left = gui_rect.x, top = gui_rect.y;
    const float right = left + gui_rect.width, bottom = top + gui_rect.height;
    const std::array<glm::vec2, 4> corners = {
        to_screen(glm::vec2(left, top)),
        to_screen(glm::vec2(right, top)),
        to_screen(glm::vec2(left, bottom)),
        to_screen(glm::vec2(right, bottom)),
    };
    // Taking the extremes over all corners keeps width and height positive even when the matrix
    // mirrors: a 20 by 10 rectangle turned by 90 degrees becomes 10 by 20.
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Stretches a canvas over the screen for the life of this object: 400 by 300 on an 800 by 600
// screen scales by 2 both ways. It replaces the matrix rather than multiplying it, so nested
// scopes do not compound.
CanvasScope::CanvasScope(Gui& gui, float canvas_width, float canvas_height) : gui_(gui), saved_(gui.matrix) {
    // A canvas with no size (0, negative or NaN) is drawn unscaled rather than divided by.
    const glm::vec2 screen = gui.screen_size();
    const float sx = canvas_width > 0 ? screen.x / canvas_width : 1.0f;
    const float sy = canvas_height > 0 ? screen.y / canvas_height : 1.0f;
    scale_ = {sx, sy, 1.0f};
    gui_.matrix = glm::scale(glm::mat4(1.0f), scale_);
}

// Nested scopes must end in reverse order, or an outdated matrix is put back.
CanvasScope::~CanvasScope() { gui_.matrix = saved_; }

}  // namespace engine
