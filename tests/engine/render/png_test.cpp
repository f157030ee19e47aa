// PNG files through libpng: what goes out comes back, and what cannot be
// written or read says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/png.hpp"

namespace {

std::filesystem::path temp(const char* name) { return std::filesystem::path(testing::TempDir()) / name; }

TEST(Png, APictureComesBackPixelForPixel) {
    engine::RgbImage out;
    out.width = 7;  // rows of 21 bytes: no row padding to hide behind
    out.height = 3;
    // 37 is odd, so the 63 bytes all differ modulo 256, and a swapped channel, row or column would
    // show.
    for (int i = 0; i < out.width * out.height * 3; ++i) out.rgb.push_back(static_cast<std::uint8_t>(i * 37));
    const auto file = temp("round_trip.png");
    ASSERT_EQ(engine::write_png(file, out), "");
    engine::RgbImage in;
    ASSERT_EQ(engine::read_png(file, in), "");
    EXPECT_EQ(in.width, 7);
    EXPECT_EQ(in.height, 3);
    EXPECT_EQ(in.rgb, out.rgb);
    // Pixel (1, 0) starts at byte 3, giving 3 * 37, 4 * 37 and 5 * 37, all still below 256.
    EXPECT_EQ(in.at(1, 0), glm::ivec3(111, 148, 185));
}

TEST(Png, FailuresNameTheFileAndTheReason) {
    engine::RgbImage image;
    EXPECT_NE(engine::write_png(temp("empty.png"), image).find("the picture is empty"), std::string::npos);
    // A 2x2 picture needs 2 * 2 * 3 = 12 bytes, and this one holds 5.
    image = {2, 2, std::vector<std::uint8_t>(5, 0)};
    EXPECT_NE(engine::write_png(temp("short.png"), image).find("does not match"), std::string::npos);
    // Now the size fits, so only the path can make the write fail.
    image.rgb.resize(12);
    EXPECT_NE(engine::write_png("/no/such/folder/x.png", image).find("cannot write \"/no/such/folder/x.png\""),
              std::string::npos);

    const auto not_png = temp("not_png.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(not_png) << "this is text";
    // Starts with one pixel, so that finding it empty afterwards proves the failed read cleared
    // it.
    engine::RgbImage in{1, 1, {1, 2, 3}};
    EXPECT_NE(engine::read_png(not_png, in).find("cannot read \"" + not_png.string() + "\""), std::string::npos);
    EXPECT_TRUE(in.empty()) << "nothing half read is left behind";
    EXPECT_NE(engine::read_png(temp("missing.png"), in).find("cannot read"), std::string::npos);
}

}  // namespace
