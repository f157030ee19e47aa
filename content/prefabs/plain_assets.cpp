/*
 * Makes flat textures and plain GUI styles in code, with no image files; each call returns a new
 * one.
 */
#include "content/prefabs/plain_assets.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {
constexpr int texture_side = 4;     // pixels; a flat colour needs no more

// Clamping first keeps out-of-range input from wrapping: 1.2 gives 255. Rounding is to the nearest
// step, so 0.45 becomes 114.75 and then 115.
std::uint8_t channel(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

engine::TextureRef flat_texture(std::string name, engine::Color color) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::move(name);
    texture->width = texture_side;
    texture->height = texture_side;
    // Appends four bytes per pixel in the order r, g, b, a: 16 pixels make 64 bytes, matching the
    // width and height set above.
    for (int i = 0; i < texture_side * texture_side; ++i)
        texture->rgba.insert(texture->rgba.end(), {channel(color.r), channel(color.g), channel(color.b), channel(color.a)});
    return texture;
}

engine::GuiStyle plain_style(std::string name, std::string caption, engine::Color background, engine::Color text,
                             int font_size, engine::TextAnchor alignment) {
    engine::GuiStyle style;
    style.name = std::move(name);
    style.caption = std::move(caption);
    style.background = background;
    style.text_color = text;
    style.font_size = font_size;
    style.alignment = alignment;
    // Set for every plain style, as there is no parameter for it; a caller can change it on the
    // returned copy.
    style.word_wrap = true;
    return style;
}

}  // namespace content
