// The screen sizes the command line and scripts accept.
#pragma once

#include <cstdint>

namespace app {

// The largest screen side we accept, pixels: past any real display, small enough that a
// typo (a stray digit) is refused rather than allocated.
inline constexpr std::int64_t max_screen_side = 16384;

inline bool valid_screen_side(std::int64_t pixels) { return pixels >= 1 && pixels <= max_screen_side; }

}  // namespace app
