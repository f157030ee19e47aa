// Textures on the GPU, uploaded on first use and kept while their shared_ptr
// lives, like meshes. A texture whose pixels do not match its size draws as
// plain white (logged once).
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/texture.hpp"
#include "engine/render/gl.hpp"

namespace engine {

class Log;

class TextureCache {
public:
    // Makes the white stand-in; needs the GL context current.
    explicit TextureCache(Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture of `texture` (mipmapped), or the white one for null or a broken texture.
    GLuint get(const TextureRef& texture);
    GLuint white() const { return white_; }
    // Frees the uploads whose texture is gone.
    void collect();

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        GLuint id = 0;  // 0: broken, drawn white
    };
    Entry upload(const TextureRef& texture);

    Log& log_;
    GLuint white_ = 0;
    std::unordered_map<const Texture*, Entry> entries_;
};

// Uploads RGBA pixels (top row first) to the texture bound on GL_TEXTURE_2D, rows flipped to
// GL's bottom-first order so that v = 1 is the top of the picture.
void upload_rgba(int width, int height, const std::uint8_t* rgba, bool mipmaps);

}  // namespace engine
