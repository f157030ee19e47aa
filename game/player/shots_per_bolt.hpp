// Shots per bolt cycle of the seven rifles, by the rifle number the "Gun" key
// holds. The shop shows these as each rifle's capacity; rifle 5 gets 8.
#pragma once

#include <array>
#include <optional>

namespace game {

inline constexpr std::array<int, 7> shots_per_bolt_by_rifle{1, 2, 3, 4, 8, 6, 10};

// Rounds chambered by one bolt cycle of rifle `gun` (1..7); nothing for any other number.
inline constexpr std::optional<int> shots_per_bolt(int gun) {
    if (gun < 1 || gun > static_cast<int>(shots_per_bolt_by_rifle.size())) return std::nullopt;
    return shots_per_bolt_by_rifle[static_cast<std::size_t>(gun - 1)];
}

}  // namespace game
