// Values as the command line and scripts write them, and as their messages
// show them. Numbers are plain decimals: no exponents, hex, infinities or
// leading '+', so that "1e3" or "0x10" is refused rather than quietly read as
// something else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A whole number ("-12", "7") in the range of int64; none for anything else.
std::optional<std::int64_t> parse_whole(std::string_view text);
// A decimal number ("3", "-0.25", ".5", "2."); none for anything else.
std::optional<double> parse_decimal(std::string_view text);
// Seven significant digits ("1", "0.1", "1.5e+07"): enough to tell values 1e-4 apart near 1,
// and the same text on every machine.
std::string format_number(double value);
// The word in double quotes, as messages show what a script or command line said: at most its
// first 60 bytes (then "..."), with quotes, backslashes, control and NUL bytes escaped, so that
// no word can flood or garble a message.
std::string in_quotes(std::string_view text);

}  // namespace app
