// PNG files through libpng: screenshots out, pictures back in for tests and tools.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/image.hpp"

namespace engine {

// Writes `image` as an 8-bit RGB PNG. Returns "" or why the file was not written.
std::string write_png(const std::filesystem::path& file, const RgbImage& image);
// Reads any PNG (grey, palette, with alpha, 16-bit) as 8-bit RGB, alpha removed. Returns ""
// or why not; `image` is left empty then.
std::string read_png(const std::filesystem::path& file, RgbImage& image);

}  // namespace engine
