// Draws the GUI draw list over the finished 3D picture: styled boxes (the
// style's picture, or a rounded, bordered box of its colour) with their text,
// pictures with their tint, and the busy indicator's spinner. Text is set
// with the font and layout_text; without a font, text is left out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gui/gui.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/gl.hpp"

namespace engine {

class Font;
class ShaderProgram;
class TextureCache;

class GuiPainter {
public:
    // The programs that draw pictures (and text) and boxes, in that order.
    using Programs = std::array<const ShaderProgram*, 2>;

    // `font` may be null: no text is drawn then. Needs the GL context current.
    GuiPainter(const Programs& programs, TextureCache& textures, Font* font);
    ~GuiPainter();
    GuiPainter(const GuiPainter&) = delete;
    GuiPainter& operator=(const GuiPainter&) = delete;

    // Draws every command, in order, into the bound framebuffer of `screen` pixels.
    void draw(const std::vector<DrawCommand>& commands, glm::vec2 screen);
    // A ring of dots turning once a second about the screen centre; `seconds` of real time.
    void draw_busy_indicator(BusyStyle style, float seconds, glm::vec2 screen);

private:
    struct Vertex {
        glm::vec2 position;  // screen pixels, origin top left
        glm::vec2 uv;        // a box's: pixels from its centre
        glm::vec4 color;
        glm::vec4 box;       // a box's half width, half height, corner radius, border width
        glm::vec4 border_color;
    };
    // Consecutive quads drawn alike: one draw call.
    struct Batch {
        int mode;
        GLuint texture;
        GLuint sampler;  // 0: the single-level one
        GLint first;
        GLsizei count;
    };

    void add_command(const DrawCommand& command);
    void add_picture(const Rect& r, const TextureRef& picture, const glm::vec4& tint);
    void add_box(const Rect& r, const glm::vec4& fill, const glm::vec4& border, float radius, float border_width);
    // Lays `text` out in `box` at `size` pixels (the style's font size under the GUI scale).
    void add_text(const std::string& text, const Rect& box, const GuiLook& style, int size, const glm::vec4& color);
    void add_quad(const Rect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, const glm::vec4& box,
                  const glm::vec4& border_color, int mode, GLuint texture, GLuint sampler);
    // Uploads what was added, in one buffer, and draws it batch by batch.
    void submit(glm::vec2 screen);
    void upload_atlas();

    Programs programs_;
    TextureCache& textures_;
    Font* font_;
    GLuint vertex_array_ = 0;
    GLuint buffer_ = 0;
    GLuint atlas_ = 0;
    GLuint single_level_ = 0;  // reads the full picture only, bilinear
    GLuint mipmapped_ = 0;     // trilinear, for pictures drawn much smaller than they are
    std::uint64_t atlas_revision_ = 0;  // the font atlas revision on the GPU
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
