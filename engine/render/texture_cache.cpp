/*
 * Keeps one GL texture per image in use, uploaded the first time it is asked for, with a white
 * pixel standing in where there is no usable image. Entries refer to their image weakly, so the
 * cache does not keep images alive, and collect() frees the GL textures of those that have gone.
 * All of it needs the GL context to be current, the destructor included.
 */
#include "engine/render/texture_cache.hpp"

#include <cstring>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {

// Fills the texture bound to GL_TEXTURE_2D, so the caller binds first. Rows are reversed because
// GL takes the first row as the bottom one: of 4 rows, row 0 goes to row 3.
void upload_rgba(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + static_cast<std::size_t>(height - 1 - y) * row,
                    rgba + static_cast<std::size_t>(y) * row, row);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // A mipmap filter on a texture without mip levels leaves it incomplete, so the filter and the
    // generation below depend on the same flag.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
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

// A first request uploads, which leaves that texture bound on the active texture unit.
GLuint TextureCache::get(const TextureRef& texture) {
    if (!texture) return white_;
    auto it = entries_.find(texture.get());
    // The key is only an address, which a new image can reuse after the old one is freed. The weak
    // reference tells them apart, and the stale texture is replaced.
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
    const std::size_t expected =
        texture->width > 0 && texture->height > 0
            ? static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4
            : 0;
    // A 2x3 image must hold exactly 24 bytes, or the upload would not match its buffer. The entry
    // returned with id 0 is stored as well, so the message is not repeated at each draw.
    if (expected == 0 || texture->rgba.size() != expected) {
        log_.write("render: texture \"" + texture->name + "\" is " + std::to_string(texture->width) + "x" +
                   std::to_string(texture->height) + " but holds " + std::to_string(texture->rgba.size()) +
                   " bytes; drawn white");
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
