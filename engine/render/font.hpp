// A TrueType face through FreeType, with its glyphs rasterised on first use
// into one grey atlas that the GUI painter uploads. Sizes are in pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/text_layout.hpp"

namespace engine {

struct Glyph {
    float advance = 0;          // pixels the pen moves on
    glm::ivec2 bearing{0, 0};   // from the pen to the bitmap's top left: x right, y up
    glm::ivec2 size{0, 0};      // bitmap pixels; zero for a space
    glm::ivec2 atlas{0, 0};     // the bitmap's top left in the atlas
};

class Font {
public:
    // Debian's fonts-dejavu-core puts the GUI's face here.
    static constexpr const char* default_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int smallest_size = 4;   // pixels; sizes are clamped to these
    static constexpr int largest_size = 256;
    static constexpr int atlas_side = 1024;   // pixels

    // Opens the face. Null, with `error` naming the file and the reason, when it cannot.
    static std::unique_ptr<Font> open(const std::filesystem::path& file, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Ascent, line height and advances at `pixel_size`, for layout_text.
    FontMetrics metrics(int pixel_size);
    // The glyph at that size, rasterised into the atlas the first time.
    const Glyph& glyph(char32_t code, int pixel_size);

    // atlas_side² coverage bytes, top row first.
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    // Bumped whenever the atlas changes; when it fills it starts over empty, and glyphs
    // fetched before then must be fetched again.
    std::uint64_t atlas_revision() const { return revision_; }
    std::uint64_t atlas_resets() const { return resets_; }

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    static int clamp_size(int pixel_size);
    Glyph rasterise(char32_t code, int pixel_size);
    bool place(glm::ivec2 size, glm::ivec2& at);  // shelf packing with a pixel of gap
    void start_over();

    std::unique_ptr<Face> face_;
    // Ascent and line height by pixel size: setting a size on the face runs its hinting
    // program, too slow to do for every label of every frame.
    std::unordered_map<int, glm::vec2> line_metrics_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> atlas_;
    glm::ivec2 shelf_{0, 0};  // where the next bitmap goes
    int shelf_height_ = 0;
    std::uint64_t revision_ = 1;
    std::uint64_t resets_ = 0;
};

}  // namespace engine
