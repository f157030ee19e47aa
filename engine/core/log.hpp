// The debug log: every line is kept in memory (tests and scripts read it) and,
// when verbose, echoed to stderr. Warnings the player must see reach stderr always.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    // Appends one line; echoed to stderr when verbose.
    void write(std::string_view line);
    // Appends one line and echoes it to stderr even when not verbose (progress that cannot
    // be saved, a damaged file recovered from).
    void warn(std::string_view line);
    // Every line written since the start (or the last clear).
    const std::vector<std::string>& lines() const { return lines_; }
    // True when some line contains `text`.
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

    bool verbose = false;

private:
    std::vector<std::string> lines_;
};

}  // namespace engine
