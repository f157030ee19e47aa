// What the window asks of the driver before it opens: the software rasteriser's thread count,
// unless the player chose one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/desktop_window.hpp"

namespace {

TEST(DesktopWindow, AsksForAtMostFourRasteriserThreadsUnlessThePlayerChoseACount) {
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied into a string because the pointer from getenv may dangle once setenv or unsetenv
    // changes the variable.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    // hardware_concurrency may return 0 when the count is unknown, so that reads as one core. With
    // 2 cores the test expects "2", with 16 it expects "4".
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());

    ::unsetenv("LP_NUM_THREADS");
    engine::DesktopWindow::limit_software_rasteriser_threads();
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), std::to_string(std::min(cores, 4u)));

    // A preset value survives untouched, even above the cap of four or zero.
    for (const char* chosen : {"1", "16", "0"}) {
        ::setenv("LP_NUM_THREADS", chosen, 1);
        engine::DesktopWindow::limit_software_rasteriser_threads();
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), chosen);
    }

    // The environment belongs to the whole process, so later tests would otherwise inherit "0".
    if (saved) ::setenv("LP_NUM_THREADS", saved->c_str(), 1);
    else ::unsetenv("LP_NUM_THREADS");
}

}  // namespace
