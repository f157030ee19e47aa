/*
 * Turns pictures in main memory into GL textures once and hands out the same GL name on later
 * requests. A lookup goes by the texture's address, is confirmed through the entry's weak_ptr, and
 * on a miss runs the upload, which flips the rows and builds the mip chain on the CPU. Entries do
 * not keep their textures alive, so collect has to run for the GL names of dead ones to be freed.
 * The GL context must be current throughout, destructor included, and a successful upload leaves
 * its texture bound.
 */
#include "engine/render/texture_cache.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {

namespace {

// The next smaller mip level: each pixel the mean of the (up to) 2x2 it covers, rounded.
// Made here rather than by the driver: a software driver builds its mip levels by drawing,
// and compiling the programs for that draw costs a first frame more than the pixels do.
std::vector<std::uint8_t> half_size(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // Sizes round down but never below 1, the sizes GL expects of a mip chain: 5x1 becomes 2x1.
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < h; ++y) {
        // The clamp matters for a side of 1: there both samples fall on row 0, which then simply
        // counts twice.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            // Adding 2 before dividing by 4 rounds to nearest: 0, 0, 1, 1 gives 1, not 0.
            for (int c = 0; c < 4; ++c)
                half[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                     static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
        }
    }
    return half;
}

}  // namespace

void upload_rgba(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> level(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(level.data() + static_cast<std::size_t>(height - 1 - y) * row,
                    rgba + static_cast<std::size_t>(y) * row, row);
    // Alignment is context state; 1 suits the tightly packed rows whatever was set before.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    // A mipmap filter on a texture with only level 0 would leave it incomplete, so the filter
    // follows the flag.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!mipmaps) return;
    // Runs down to 1x1, since the chain must be complete: 4x2 gives level 1 at 2x1 and level 2 at
    // 1x1.
    for (int mip = 1; width > 1 || height > 1; ++mip) {
        // Needs the old size, so it comes before the halving.
        level = half_size(level, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        gl::TexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
}

TextureCache::TextureCache(Log& log) : log_(log) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    upload_rgba(1, 1, white, false);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_)
        if (entry.id) gl::DeleteTextures(1, &entry.id);
    gl::DeleteTextures(1, &white_);
}

GLuint TextureCache::get(const TextureRef& texture) {
    if (!texture) return white_;
    auto it = entries_.find(texture.get());
    // A new texture can be allocated at a dead one's address before collect runs; the weak_ptr
    // tells them apart.
    if (it != entries_.end() && it->second.source.lock() != texture) {
        if (it->second.id) gl::DeleteTextures(1, &it->second.id);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) it = entries_.emplace(texture.get(), upload(texture)).first;
    return it->second.id ? it->second.id : white_;
}

TextureCache::Entry TextureCache::upload(const TextureRef& texture) {
    Entry entry;
    entry.source = texture;
    // Sizes are checked before the casts, as a negative one would turn huge. For 4x4 this is 64.
    const std::size_t expected =
        texture->width > 0 && texture->height > 0
            ? static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4
            : 0;
    if (expected == 0 || texture->rgba.size() != expected) {
        log_.write("render: texture \"" + texture->name + "\" is " + std::to_string(texture->width) + "x" +
                   std::to_string(texture->height) + " but holds " + std::to_string(texture->rgba.size()) +
                   " bytes; drawn white");
        // The entry is stored with id 0, so later calls find it and do not log again.
        return entry;
    }
    gl::GenTextures(1, &entry.id);
    gl::BindTexture(GL_TEXTURE_2D, entry.id);
    upload_rgba(texture->width, texture->height, texture->rgba.data(), true);
    return entry;
}

void TextureCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        if (it->second.id) gl::DeleteTextures(1, &it->second.id);
        it = entries_.erase(it);
    }
}

}  // namespace engine
