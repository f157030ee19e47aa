// Fuzzes the script parser with whole script texts. Whatever the bytes, parsing returns
// (no crash, no sanitizer report), and a refused script says why in one short line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::ParsedScript parsed = app::parse_script(text, "fuzz.hunt");
    // The longest message is a nested usage line with a quoted word of at most 60 bytes
    // (4 escaped bytes each): well under a kilobyte.
    const bool one_short_line = parsed.error.size() < 1024 && parsed.error.find('\n') == std::string::npos;
    if (!one_short_line || (!parsed.error.empty() && !parsed.script.commands.empty())) std::abort();
    return 0;
}
