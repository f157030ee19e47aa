/*
 * Appends JSON tokens directly to the caller's string and keeps no state between calls. Text is
 * walked by byte: ASCII goes through a switch of escapes, while a byte of 0x80 or more is measured
 * by utf8_sequence and its sequence copied whole or replaced.
 */
#include "app/json.hpp"

#include <cmath>
#include <cstdio>

#include "app/text_values.hpp"

namespace app {

namespace {

// The length of the valid UTF-8 sequence starting at `i`, or 0 when the bytes there are not
// one (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // 0x80 to 0xBF only continue a sequence, and 0xC0 or 0xC1 could only start an overlong one, so
    // all of these return 0.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong U+0000.
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80 would be the surrogate U+D800.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 90 80 80 would be U+110000.
        if (lead == 0xF4) high = 0x8F;
    } else return 0;
    // Must come before the reads below, since string_view indexing is unchecked.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Where char is signed, bytes from 0x80 up would otherwise compare as negative.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8_sequence(text, i);
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void append_json_number(std::string& out, double value) {
    out += std::isfinite(value) ? format_number(value) : "null";
}

}  // namespace app
