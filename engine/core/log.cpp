/*
 * Keeps each line in memory before any echo to stderr. The echo passes an explicit length because
 * a string_view need not end in a null character.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {

void Log::write(std::string_view line) {
    lines_.emplace_back(line);
    if (verbose) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::warn(std::string_view line) {
    lines_.emplace_back(line);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool Log::contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
