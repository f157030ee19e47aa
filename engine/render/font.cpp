/*
 * Turns characters into grey bitmaps with FreeType and packs them into one square atlas. A lookup
 * goes through the glyph cache first; a miss sets the face's size, renders, finds room on a shelf
 * and copies the pixels in. When no room is left, atlas and cache are emptied together, so no
 * cached position points at erased pixels. Line metrics are cached apart and survive that.
 */
#include "engine/render/font.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixel_size = 0;  // the size last set on the face

    ~Face() {
        // The face goes first, because closing the library also frees the faces it still owns.
        // Either may be null when open gave up halfway.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    void set_size(int size) {
        if (size == pixel_size) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        pixel_size = size;
    }
};

std::unique_ptr<Font> Font::open(const std::filesystem::path& file, std::string& error) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        error = "FreeType did not start";
        return nullptr;
    }
    if (const FT_Error e = FT_New_Face(face->library, file.c_str(), 0, &face->face); e != 0) {
        // FreeType builds without error texts return null here, hence the numeric fallback.
        const char* why = FT_Error_String(e);
        error = "font \"" + file.string() + "\" cannot be opened (" + (why ? why : "FreeType error " + std::to_string(e)) + ")";
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

Font::Font(std::unique_ptr<Face> face)
    : face_(std::move(face)), atlas_(static_cast<std::size_t>(atlas_side) * atlas_side, 0) {}

Font::~Font() = default;

int Font::clamp_size(int pixel_size) { return std::clamp(pixel_size, smallest_size, largest_size); }

FontMetrics Font::metrics(int pixel_size) {
    const int size = clamp_size(pixel_size);
    auto known = line_metrics_.find(size);
    if (known == line_metrics_.end()) {
        face_->set_size(size);
        const FT_Size_Metrics& m = face_->face->size->metrics;
        // FreeType gives these in 1/64 pixel: an ascender of 1210 is 18.9, rounded to 19.
        const glm::vec2 lines(std::round(static_cast<float>(m.ascender) / 64.0f), std::round(static_cast<float>(m.height) / 64.0f));
        known = line_metrics_.emplace(size, lines).first;
    }
    FontMetrics metrics;
    metrics.ascent = known->second.x;
    metrics.line_height = known->second.y;
    // The callback holds this font, so it must not outlive it. Measuring text also rasterises its
    // glyphs, which can reset the atlas.
    metrics.advance = [this, size](char32_t code) { return glyph(code, size).advance; };
    return metrics;
}

const Glyph& Font::glyph(char32_t code, int pixel_size) {
    const int size = clamp_size(pixel_size);
    // Size 16 with code 65 gives 16 * 2^32 + 65, so no two pairs share a key.
    const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | code;
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Rasterising may clear the map, so it has to finish before the insertion. The returned
    // reference lasts until the next reset.
    return glyphs_.emplace(key, rasterise(code, size)).first->second;
}

Glyph Font::rasterise(char32_t code, int pixel_size) {
    face_->set_size(pixel_size);
    Glyph g;
    // A character the face lacks draws as the face's own missing-glyph box.
    if (FT_Load_Char(face_->face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    const FT_GlyphSlot slot = face_->face->glyph;
    g.advance = std::round(static_cast<float>(slot->advance.x) / 64.0f);
    g.bearing = {slot->bitmap_left, slot->bitmap_top};
    const FT_Bitmap& bitmap = slot->bitmap;
    const glm::ivec2 size(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    if (size.x == 0 || size.y == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    if (!place(size, g.atlas)) {
        // Full: start over, and this glyph is the first of the new atlas.
        start_over();
        if (!place(size, g.atlas)) return g;  // larger than the whole atlas: drawn as nothing
    }
    g.size = size;
    // Rows are copied one by one since source rows are pitch bytes apart and atlas rows
    // atlas_side.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&atlas_[static_cast<std::size_t>(g.atlas.y + y) * atlas_side + static_cast<std::size_t>(g.atlas.x)],
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, static_cast<std::size_t>(size.x));
    ++revision_;
    return g;
}

bool Font::place(glm::ivec2 size, glm::ivec2& at) {
    constexpr int gap = 1;
    // With x at 1000, a 30-pixel bitmap would end at 1030, past 1024; a shelf at y 0 and 20 high
    // then gives way to one at y 21.
    if (shelf_.x + size.x > atlas_side) {
        shelf_ = {0, shelf_.y + shelf_height_ + gap};
        shelf_height_ = 0;
    }
    if (size.x > atlas_side || shelf_.y + size.y > atlas_side) return false;
    at = shelf_;
    shelf_.x += size.x + gap;
    shelf_height_ = std::max(shelf_height_, size.y);
    return true;
}

void Font::start_over() {
    glyphs_.clear();
    std::fill(atlas_.begin(), atlas_.end(), std::uint8_t{0});
    shelf_ = {0, 0};
    shelf_height_ = 0;
    ++revision_;
    ++resets_;
}

}  // namespace engine
