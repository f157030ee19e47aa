/*
 * Reads advertising settings from a small key=value text file, keeping defaults wherever the file
 * gives nothing usable. read_ad_config turns away a missing, oversized or binary file as a whole;
 * parse_ad_config splits the remaining text into lines, strips comments and hands each key and
 * value to AdConfig::apply. That returns an empty string on success, or a sentence saying what is
 * used instead, to which the parser adds the source and line number. A refused line leaves its
 * setting as it was, and when a key is repeated the last accepted line wins.
 */
#include "engine/platform/ad_config.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr std::size_t max_file_bytes = 64 * 1024;
constexpr int max_reported_lines = 8;  // a file of garbage is told in a few lines, not thousands

// The result points into the caller's buffer and is valid only as long as that is. Stripping '\r'
// lets files with Windows line endings parse the same.
std::string_view trimmed(std::string_view s) {
    const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// A number as written ("250", "-1", "1e9"); none for anything else.
std::optional<double> number(std::string_view s) {
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it can't use, so the end check refuses "250ms"; it
    // also accepts "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Clamps a whole number into [low, high]; "" when it was inside, else what was done.
std::string clamp_into(int& field, double value, int low, int high, std::string_view key, std::string_view unit) {
    // Clamping happens while the value is still a double, because converting something like 1e300
    // straight to int would be undefined.
    const double clamped = std::clamp(std::round(value), static_cast<double>(low), static_cast<double>(high));
    field = static_cast<int>(clamped);
    if (clamped == value) return {};
    // A stream prints 250 as "250", where std::to_string would give "250.000000".
    std::ostringstream line;
    line << key << "=" << value << " is outside " << low << ".." << high << unit << "; " << field << " used";
    return line.str();
}

bool is_text(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && c != '\n' && c != '\r' && c != '\t';
    });
}

}  // namespace

std::string AdConfig::apply(std::string_view key, std::string_view value) {
    // Cut to 40 characters so that a garbage line can't flood the log.
    const std::string shown_key(key.substr(0, 40));
    if (key == "banner_id" || key == "interstitial_id" || key == "reward_id") {
        std::string& id = key == "banner_id" ? banner_id : key == "interstitial_id" ? interstitial_id : reward_id;
        if (value.empty() || value.size() > max_id_length)
            return shown_key + " must be 1 to " + std::to_string(max_id_length) + " characters (got " +
                   std::to_string(value.size()) + "); \"" + id + "\" used";
        id = std::string(value);
        return {};
    }
    // A latency range such as "100-300" yields no number here, so that key parses its own value
    // further down.
    const std::optional<double> n = number(value);
    const std::string shown_value(value.substr(0, 40));
    if (key == "enabled" || key == "use_banner" || key == "use_interstitial" || key == "use_reward") {
        bool& flag = key == "enabled"            ? enabled
                     : key == "use_banner"       ? use_banner
                     : key == "use_interstitial" ? use_interstitial
                                                 : use_reward;
        // Words such as "true" are refused and the flag keeps its value; "1.0" passes, since the
        // comparison is numeric.
        if (!n || (*n != 0 && *n != 1))
            return shown_key + "=" + shown_value + " is not 1 or 0; " + (flag ? "1" : "0") + " used";
        flag = *n == 1;
        return {};
    }
    if (key == "latency_ms") {
        // One figure, or a range "LOW-HIGH" (the '-' of a range never comes first).
        const std::size_t dash = value.find('-', 1);
        // For "100-300" the dash is at 3, giving low 100 and high 300. Without a dash, substr
        // takes the whole value and high copies low. Both ends must parse before either field is
        // written.
        const std::optional<double> low = number(trimmed(value.substr(0, dash)));
        const std::optional<double> high = dash == std::string_view::npos ? low : number(trimmed(value.substr(dash + 1)));
        if (!low || !high)
            return "latency_ms=" + shown_value + " is not a number of milliseconds; " +
                   std::to_string(latency_min_ms) + "-" + std::to_string(latency_max_ms) + " used";
        std::string problem = clamp_into(latency_min_ms, *low, 0, max_latency_ms, "latency_ms", " ms");
        const std::string high_problem = clamp_into(latency_max_ms, *high, 0, max_latency_ms, "latency_ms", " ms");
        // Both ends are clamped in any case, but only the first problem is returned, so a line is
        // reported once.
        if (problem.empty()) problem = high_problem;
        // A reversed range is put in order without a report: "300-100" becomes 100 to 300.
        if (latency_max_ms < latency_min_ms) std::swap(latency_min_ms, latency_max_ms);
        return problem;
    }
    if (key == "fill_percent") {
        if (!n) return "fill_percent=" + shown_value + " is not a number; " + std::to_string(fill_percent) + " used";
        return clamp_into(fill_percent, *n, 0, 100, "fill_percent", "");
    }
    return "unknown key \"" + shown_key + "\" ignored";
}

AdConfig parse_ad_config(std::string_view text, std::string_view source, Log& log) {
    AdConfig config;
    int line_number = 0, problems = 0;
    const auto report = [&](const std::string& problem) {
        // Counts every problem but writes only the first eight; with 20 bad lines, the closing
        // message gives the other 12.
        if (++problems <= max_reported_lines)
            log.write(std::string(source) + ":" + std::to_string(line_number) + ": " + problem);
    };
    std::istringstream lines{std::string(text)};
    for (std::string raw; std::getline(lines, raw);) {
        ++line_number;
        // A '#' starts a comment anywhere in the line, so a value can't contain one. With no '#',
        // find gives npos and substr keeps the whole line.
        const std::string_view line = trimmed(std::string_view(raw).substr(0, raw.find('#')));
        if (line.empty()) continue;
        // Only the first '=' separates, so a value may contain more of them.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            report("not a key=value line; ignored");
            continue;
        }
        if (std::string problem = config.apply(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
            !problem.empty())
            report(problem);
    }
    if (problems > max_reported_lines)
        log.write(std::string(source) + ": " + std::to_string(problems - max_reported_lines) +
                  " more lines with problems were ignored");
    return config;
}

AdConfig read_ad_config(const std::filesystem::path& file, Log& log) {
    const std::string name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.write(name + ": none at " + file.string() + "; the advertising defaults are used");
        return {};
    }
    // One byte over the limit is enough to tell a file that is too large from one that just fits,
    // without reading it all.
    std::string bytes(max_file_bytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reading a shorter file sets the stream's fail bit, which is expected here; gcount tells how
    // many bytes arrived.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > max_file_bytes) {
        log.write(name + ": larger than " + std::to_string(max_file_bytes / 1024) + " kB; the advertising defaults are used");
        return {};
    }
    if (!is_text(bytes)) {
        log.write(name + ": not a text file; the advertising defaults are used");
        return {};
    }
    return parse_ad_config(bytes, name, log);
}

}  // namespace engine
