/*
 * Builds the numbered key names once, on first use, and hands out views into them. The lists are
 * function-local statics that are not changed afterwards, which keeps the views valid for callers.
 */
#include "game/state/progress_keys.hpp"

#include <string>
#include <vector>

namespace game {

namespace {

// "prefix" + first .. "prefix" + last, built once so that callers get views that never dangle.
std::vector<std::string> numbered(std::string_view prefix, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(std::string(prefix) + std::to_string(n));
    return names;
}

// `first` is the number of the first name: with "Gun2".."Gun7", rifle 7 is index 5, and rifles 1
// and 8 give an empty view.
std::string_view pick(const std::vector<std::string>& names, int first, int n) {
    if (n < first || n >= first + static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(n - first)];
}

}  // namespace

std::string_view owned_rifle_key(int rifle) {
    static const auto names = numbered("Gun", first_bought_rifle, last_rifle);
    return pick(names, first_bought_rifle, rifle);
}

std::string_view campaign_purchase_key(int level) {
    static const auto names = numbered("Level", 2, campaign_levels);
    return pick(names, 2, level);
}

// Relies on quarry_keys being listed in enum order.
const QuarryKeys& keys_of(Quarry quarry) { return quarry_keys[static_cast<std::size_t>(quarry)]; }

std::string_view level_flag(Quarry quarry, int level) {
    static const auto flags = [] {
        std::array<std::vector<std::string>, quarry_count> all;
        for (const QuarryKeys& q : quarry_keys)
            all[static_cast<std::size_t>(q.quarry)] = numbered(q.flag_prefix, 1, levels_per_quarry);
        return all;
    }();
    return pick(flags[static_cast<std::size_t>(quarry)], 1, level);
}

}  // namespace game
