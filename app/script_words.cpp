/*
 * Cuts one script line into words in a single scan from left to right. split_words owns the index:
 * it skips blanks, stops at a `#` outside quotes, and hands a word that opens with a quote to
 * read_quoted, which moves the same index past the closing quote. The first malformed word ends
 * the scan and drops the words gathered before it, so a caller gets either the whole line or an
 * error.
 */
#include "app/script_words.hpp"

#include <cstdio>

namespace app {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

// The escape as written, with a control or NUL byte shown by its code so a message stays one line.
std::string escape_text(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control codes
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) return std::string("\\") + c;
    char code[24];
    std::snprintf(code, sizeof code, "\\ and byte 0x%02X", byte);
    return code;
}

// Reads the quoted word that starts at line[i] == '"'; moves i past the closing quote.
bool read_quoted(std::string_view line, std::size_t& i, Word& word, std::string& error) {
    // Set before any text is read, so `""` still counts as a word: empty, but quoted.
    word.quoted = true;
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            ++i;
            // `"a"b` is refused here rather than read as two words, while `"a"#note` passes
            // because the comment ends the word.
            if (i < line.size() && !is_space(line[i]) && line[i] != '#') {
                error = "a quoted word must be followed by a space";
                return false;
            }
            return true;
        }
        if (c != '\\') {
            word.text += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, so it leaves the loop and is reported
        // as an unterminated quote.
        if (++i == line.size()) break;
        switch (line[i]) {
            case '"': word.text += '"'; break;
            case '\\': word.text += '\\'; break;
            case 'n': word.text += '\n'; break;
            default:
                error = "unknown escape " + escape_text(line[i]) + " (use \\\", \\\\ or \\n)";
                return false;
        }
    }
    error = "unterminated quote";
    return false;
}

}  // namespace

SplitLine split_words(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    SplitLine out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_space(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Word word;
        if (line[i] == '"') {
            if (!read_quoted(line, i, word, out.error)) return {{}, out.error};
        } else {
            while (i < line.size() && !is_space(line[i]) && line[i] != '#') {
                if (line[i] == '"') return {{}, "a quote inside a word (quote the whole word)"};
                word.text += line[i++];
            }
        }
        out.words.push_back(std::move(word));
    }
    return out;
}

}  // namespace app
