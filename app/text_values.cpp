/*
 * Turns text into numbers, and numbers and words into text for messages. Both parsers first check
 * the shape of the whole text by hand and only then let std::from_chars work out the value,
 * because on its own it would stop quietly at the first character it cannot use, and for a double
 * it would also take an exponent.
 */
#include "app/text_values.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t count_digits(std::string_view text, std::size_t from) {
    std::size_t n = 0;
    while (from + n < text.size() && is_digit(text[from + n])) ++n;
    return n;
}

}  // namespace

std::optional<std::int64_t> parse_whole(std::string_view text) {
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    // Refuses an empty text, a lone `-`, and anything but digits after the sign.
    if (text.size() == sign || count_digits(text, sign) != text.size() - sign) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits are known to be good by now, so what can still fail is the range, as with
    // 9223372036854775808.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parse_decimal(std::string_view text) {
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t whole = count_digits(text, sign);
    std::size_t end = sign + whole, fraction = 0;
    if (end < text.size() && text[end] == '.') {
        // For "-0.25" end is 2 at the point, and two fraction digits move it to 5, the length of
        // the text. No digits here is fine for "2.", but "." fails below with none on either side.
        fraction = count_digits(text, end + 1);
        end += 1 + fraction;
    }
    if (whole + fraction == 0 || end != text.size()) return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string format_number(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

std::string in_quotes(std::string_view text) {
    constexpr std::size_t shown = 60;  // bytes of the word a message quotes
    const bool cut = text.size() > shown;
    // text[end] is the first byte left out. If a three-byte character starts at byte 59, end backs
    // up from 60 to 59 and the character is dropped whole.
    std::size_t end = cut ? shown : text.size();
    // Never end in the middle of a UTF-8 character: back up over its continuation bytes.
    while (cut && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string out = "\"";
    for (const char c : text.substr(0, end)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + (cut ? "...\"" : "\"");
}

}  // namespace app
