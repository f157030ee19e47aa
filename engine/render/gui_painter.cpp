/*
 * Turns GUI draw commands into coloured, textured quads and draws them over whatever is already in
 * the bound framebuffer. Each public draw call clears the shared vertex and batch lists, fills
 * them through add_quad, and hands them to submit, which uploads them in one buffer and issues one
 * draw call per batch. Quads are kept in command order, since later ones blend over earlier ones.
 * Glyphs are fetched while quads are being built, so the atlas texture is refreshed only in
 * submit, once that is finished. The constructor, destructor and both draw calls need the GL
 * context current.
 */
#include "engine/render/gui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/font.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {

// Which of the programs draws a batch.
constexpr int mode_picture = 0;  // text too
// These modes index programs_, so their values must follow the order of Programs: pictures first,
// boxes second.
constexpr int mode_box = 1;

// A box's corners are rounded by this share of its shorter side, within these pixels.
constexpr float corner_share = 0.2f;
constexpr float min_corner = 2.0f, max_corner = 14.0f;
// Its border: this share of the shorter side, within these pixels, in the fill darkened by this.
constexpr float border_share = 0.05f;
constexpr float min_border = 1.0f, max_border = 3.0f;
constexpr float border_shade = 0.55f;

// A picture shrunk below this share of its own size on either axis reads its mipmaps; nearer its
// own size or larger, one bilinear read of the full picture looks the same and costs a software
// rasteriser a quarter of a trilinear read.
constexpr float mipmap_below_scale = 0.5f;

// Text in a box with a background keeps this share of its font size clear of the edges.
constexpr float text_inset_share = 0.3f;

constexpr int spinner_dots = 12;
constexpr float spinner_large_radius = 36.0f;  // pixels
constexpr float spinner_small_radius = 18.0f;

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// With a buffer bound, GL reads an attribute's pointer argument as a byte offset into that buffer.
void* offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GuiPainter::GuiPainter(const Programs& programs, TextureCache& textures, Font* font)
    : programs_(programs), textures_(textures), font_(font) {
    gl::GenVertexArrays(1, &vertex_array_);
    gl::BindVertexArray(vertex_array_);
    gl::GenBuffers(1, &buffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const struct {
        GLint size;
        std::size_t offset;
    } attributes[] = {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color)},
                      {4, offsetof(Vertex, box)},      {4, offsetof(Vertex, border_color)}};
    // The index is also the shader's attribute location, so this table must keep the order of
    // locations 0 to 4 in the GUI vertex shader.
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride, offset(attributes[i].offset));
    }
    gl::BindVertexArray(0);
    gl::GenSamplers(1, &single_level_);
    gl::GenSamplers(1, &mipmapped_);
    // A sampler object overrides the filtering and wrapping of the texture on its unit, so the
    // choice is made per batch without touching the cached textures' own settings.
    for (const GLuint sampler : {single_level_, mipmapped_}) {
        gl::SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl::SamplerParameteri(single_level_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::SamplerParameteri(mipmapped_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    if (font_) {
        gl::GenTextures(1, &atlas_);
        gl::BindTexture(GL_TEXTURE_2D, atlas_);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Coverage in the red channel reads as white with that alpha: text is drawn as a picture.
        const GLint white_with_coverage[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        // Swizzle belongs to the texture and not to samplers, so it still holds when submit binds
        // a sampler over the atlas.
        gl::TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white_with_coverage);
    }
}

GuiPainter::~GuiPainter() {
    if (atlas_) gl::DeleteTextures(1, &atlas_);
    gl::DeleteSamplers(1, &mipmapped_);
    gl::DeleteSamplers(1, &single_level_);
    gl::DeleteBuffers(1, &buffer_);
    gl::DeleteVertexArrays(1, &vertex_array_);
}

void GuiPainter::draw(const std::vector<DrawCommand>& commands, glm::vec2 screen) {
    // The negated test also turns away NaN sizes, which a plain "less than 1" would let through.
    if (commands.empty() || !(screen.x >= 1 && screen.y >= 1)) return;
    // A full atlas starts over while glyphs are fetched; the quads are then made again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Quads store atlas coordinates, so a reset partway leaves earlier ones pointing at places
        // that may now hold other glyphs. A changed count reveals this.
        const std::uint64_t resets = font_ ? font_->atlas_resets() : 0;
        vertices_.clear();
        batches_.clear();
        for (const DrawCommand& command : commands) add_command(command);
        if (!font_ || font_->atlas_resets() == resets) break;
    }
    submit(screen);
}

void GuiPainter::add_command(const DrawCommand& c) {
    const glm::vec4 tint = rgba(c.tint);
    if (!c.look) {
        // Pictures, texture buttons and textures: the picture times the GUI colour.
        if (c.texture) add_picture(c.rect, c.texture, tint);
        return;
    }
    const GuiLook& style = *c.look;
    // True for either kind of background; a texture wins over a colour when the style has both.
    const bool boxed = style.background_texture || style.background.a > 0;
    if (style.background_texture) {
        add_picture(c.rect, style.background_texture, tint);
    } else if (style.background.a > 0) {
        const glm::vec4 fill = rgba(style.background) * tint;
        const float shorter = std::min(c.rect.width, c.rect.height);
        const float radius = std::clamp(shorter * corner_share, min_corner, max_corner);
        // Whole pixels keep the border even. A 100 by 40 box gets radius 8 and border 2; a 300 by
        // 200 one hits both upper limits, 14 and 3.
        const float border = std::round(std::clamp(shorter * border_share, min_border, max_border));
        add_box(c.rect, fill, {glm::vec3(fill) * border_shade, fill.a}, radius, border);
    }
    if (c.text.empty()) return;
    // Never below 1, however small the scale: size 16 at scale 1.25 gives 20, at scale 0 gives 1.
    const int font_size = std::max(1, static_cast<int>(std::lround(static_cast<float>(style.font_size) * c.text_scale)));
    Rect text_box = c.rect;
    if (boxed) {
        const float inset = std::round(static_cast<float>(font_size) * text_inset_share);
        // At font size 20 the inset is 6, so a 100 by 40 box leaves 88 by 28 for text. A box
        // smaller than its insets gets zero size, not a negative one.
        text_box = {c.rect.x + inset, c.rect.y + inset, std::max(c.rect.width - 2 * inset, 0.0f),
                    std::max(c.rect.height - 2 * inset, 0.0f)};
    }
    add_text(c.text, text_box, style, font_size, rgba(style.text_color) * tint);
}

void GuiPainter::add_picture(const Rect& r, const TextureRef& picture, const glm::vec4& tint) {
    const GLuint texture = textures_.get(picture);
    const bool shrunk = r.width < mipmap_below_scale * static_cast<float>(picture->width) ||
                        r.height < mipmap_below_scale * static_cast<float>(picture->height);
    // Pictures are uploaded bottom row first.
    add_quad(r, {0, 1}, {1, 0}, tint, glm::vec4(0.0f), glm::vec4(0.0f), mode_picture, texture,
             shrunk ? mipmapped_ : 0);
}

// The uv carries pixels from the centre, which the box shader needs to measure distance to the
// edge. The radius is cut to half the shorter side: a 20 by 3 box asks for 2 and gets 1.5. All
// boxes share the white texture, so neighbouring ones fall into one batch.
void GuiPainter::add_box(const Rect& r, const glm::vec4& fill, const glm::vec4& border, float radius,
                         float border_width) {
    const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
    const glm::vec4 shape(half, std::min(radius, std::min(half.x, half.y)), border_width);
    add_quad(r, -half, half, fill, shape, border, mode_box, textures_.white(), 0);
}

void GuiPainter::add_text(const std::string& text, const Rect& box, const GuiLook& style, int size,
                          const glm::vec4& color) {
    if (!font_) return;
    const TextLayout layout = layout_text(text, box, style.alignment, style.word_wrap, font_->metrics(size));
    constexpr float side = Font::atlas_side;
    for (const PlacedGlyph& placed : layout.glyphs) {
        const Glyph g = font_->glyph(placed.code, size);
        if (g.size.x == 0) continue;
        // The pen sits on the baseline and bearing.y counts upward while screen y grows downward:
        // pen y 50 with bearing 12 puts the quad's top at 38.
        const Rect quad{placed.pen.x + float(g.bearing.x), placed.pen.y - float(g.bearing.y), float(g.size.x),
                        float(g.size.y)};
        add_quad(quad, glm::vec2(g.atlas) / side, glm::vec2(g.atlas + g.size) / side, color, glm::vec4(0.0f),
                 glm::vec4(0.0f), mode_picture, atlas_, 0);
    }
}

void GuiPainter::draw_busy_indicator(BusyStyle style, float seconds, glm::vec2 screen) {
    if (!(screen.x >= 1 && screen.y >= 1)) return;
    vertices_.clear();
    batches_.clear();
    const float radius = style == BusyStyle::large ? spinner_large_radius : spinner_small_radius;
    const float dot = radius * 0.18f;
    const glm::vec2 center = screen * 0.5f;
    const float turn = seconds - std::floor(seconds);  // one turn a second
    // At 3.5 seconds the turn is 0.5 and the head is dot 6, at the bottom. The remainder keeps the
    // index within 0 to 11 even if the turn rounds up to 1.
    const int head = static_cast<int>(turn * spinner_dots) % spinner_dots;
    for (int i = 0; i < spinner_dots; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / spinner_dots;
        // Sine with negated cosine puts dot 0 at the top and, with y growing downward, runs
        // clockwise.
        const glm::vec2 at = center + radius * glm::vec2(std::sin(angle), -std::cos(angle));
        // The dots behind the head fade out, like a trail.
        const int behind = (head - i + spinner_dots) % spinner_dots;
        // The head is fully opaque; the dot just ahead of it is 11 behind, giving 1/12 here and a
        // final alpha of 0.3125.
        const float alpha = 1.0f - static_cast<float>(behind) / spinner_dots;
        const glm::vec4 color(1, 1, 1, 0.25f + 0.75f * alpha);
        // A corner radius of half the side makes the square a disc.
        add_box({at.x - dot, at.y - dot, 2 * dot, 2 * dot}, color, color, dot, 0.0f);
    }
    submit(screen);
}

void GuiPainter::add_quad(const Rect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, const glm::vec4& box,
                          const glm::vec4& border_color, int mode, GLuint texture, GLuint sampler) {
    const Vertex top_left{{r.x, r.y}, uv0, color, box, border_color};
    const Vertex top_right{{r.x + r.width, r.y}, {uv1.x, uv0.y}, color, box, border_color};
    const Vertex bottom_left{{r.x, r.y + r.height}, {uv0.x, uv1.y}, color, box, border_color};
    const Vertex bottom_right{{r.x + r.width, r.y + r.height}, uv1, color, box, border_color};
    const auto first = static_cast<GLint>(vertices_.size());
    vertices_.insert(vertices_.end(), {top_left, bottom_left, top_right, top_right, bottom_left, bottom_right});
    // Only the last batch may grow; joining an earlier one would change what covers what. Two
    // boxes, a text and another box make three batches.
    if (!batches_.empty() && batches_.back().mode == mode && batches_.back().texture == texture &&
        batches_.back().sampler == sampler)
        batches_.back().count += 6;
    else
        batches_.push_back({mode, texture, sampler, first, 6});
}

void GuiPainter::submit(glm::vec2 screen) {
    if (vertices_.empty()) return;
    if (font_) upload_atlas();
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: 0.5 over 1
    // gives 1, where the colour factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms are stored per program, so setting them once here serves every batch below.
    for (const ShaderProgram* p : programs_) {
        p->use();
        p->set("u_screen", screen);
        p->set_sampler("u_texture", 0);
    }
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vertex_array_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        programs_[static_cast<std::size_t>(b.mode)]->use();
        gl::BindTexture(GL_TEXTURE_2D, b.texture);
        gl::BindSampler(0, b.sampler ? b.sampler : single_level_);
        gl::DrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    // A sampler left on unit 0 would override the settings of textures that later code binds
    // there.
    gl::BindSampler(0, 0);
    gl::BindVertexArray(0);
    vertices_.clear();
    batches_.clear();
}

void GuiPainter::upload_atlas() {
    // Called only with a font. Frames that add no glyphs skip the transfer; otherwise the whole
    // atlas is sent again.
    if (atlas_revision_ == font_->atlas_revision()) return;
    gl::BindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are one byte per pixel without padding, while GL by default expects each row to start
    // on a 4-byte boundary.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::atlas_side, Font::atlas_side, 0, GL_RED, GL_UNSIGNED_BYTE,
                   font_->atlas().data());
    atlas_revision_ = font_->atlas_revision();
}

}  // namespace engine
