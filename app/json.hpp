// The little JSON the script runner writes (`dump`): string literals with every
// escape JSON requires, and numbers that are valid JSON on every machine.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Appends `text` as a JSON string literal, quotes included. Control characters are escaped;
// bytes that are not valid UTF-8 become U+FFFD so that the output always parses.
void append_json_string(std::string& out, std::string_view text);
// Appends a number (seven significant digits); infinities and NaN, which JSON lacks, as null.
void append_json_number(std::string& out, double value);

}  // namespace app
