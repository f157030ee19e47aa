/*
 * Writes and reads 8-bit RGB pictures through libpng's simplified interface. Both functions return
 * an empty string on success and otherwise a message naming the file and the reason.
 */
#include "engine/render/png.hpp"

#include <png.h>

namespace engine {

namespace {

// Past any picture we make or read back: a damaged header cannot ask for gigabytes.
constexpr png_uint_32 max_side = 16384;  // pixels

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

}  // namespace

std::string write_png(const std::filesystem::path& file, const RgbImage& image) {
    // The writer trusts the stated size, so the bytes must match it: 2x2 pixels need exactly 12.
    if (image.empty() || image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return "cannot write " + quoted(file) + ": the picture is empty or its size does not match its pixels";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // A row stride of 0 means tightly packed rows, top row first, as RgbImage stores them.
    if (!png_image_write_to_file(&png, file.c_str(), 0, image.rgb.data(), 0, nullptr)) {
        const std::string why = png.message[0] ? png.message : "unknown error";
        png_image_free(&png);
        return "cannot write " + quoted(file) + ": " + why;
    }
    return {};
}

std::string read_png(const std::filesystem::path& file, RgbImage& image) {
    // Cleared first, so any failure below leaves the caller an empty picture and not an old or
    // half-read one.
    image = RgbImage{};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        const std::string why = png.message[0] ? png.message : "unknown error";
        png_image_free(&png);
        return "cannot read " + quoted(file) + ": " + why;
    }
    // Only the header has been read so far, so an oversized picture is refused before its pixels
    // are allocated.
    if (png.width > max_side || png.height > max_side) {
        png_image_free(&png);
        return "cannot read " + quoted(file) + ": " + std::to_string(png.width) + "x" + std::to_string(png.height) +
               " pixels is past the largest picture we read";
    }
    // Must be set before PNG_IMAGE_SIZE, which computes the byte count from it; libpng converts
    // other pixel formats to this one.
    png.format = PNG_FORMAT_RGB;
    RgbImage read;
    read.width = static_cast<int>(png.width);
    read.height = static_cast<int>(png.height);
    read.rgb.resize(PNG_IMAGE_SIZE(png));
    // With no background given, transparent pixels blend onto the buffer, which resize filled with
    // zeros, so they turn black.
    if (!png_image_finish_read(&png, nullptr, read.rgb.data(), 0, nullptr)) {
        const std::string why = png.message[0] ? png.message : "unknown error";
        png_image_free(&png);
        return "cannot read " + quoted(file) + ": " + why;
    }
    image = std::move(read);
    return {};
}

}  // namespace engine
