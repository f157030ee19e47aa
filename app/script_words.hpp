// Splitting one script line into words: spaces separate words, `#` outside
// quotes starts a comment, and a double-quoted word may hold spaces and the
// escapes \" \\ and \n.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Word {
    std::string text;     // with quotes removed and escapes resolved
    bool quoted = false;  // written in double quotes: never a keyword such as `within`
    bool operator==(const Word&) const = default;
};

struct SplitLine {
    std::vector<Word> words;
    std::string error;  // what is malformed, "" when the line is good
};

// The words of one line (a comment or blank line gives none). A trailing carriage return is
// dropped so that files saved with CRLF line ends read the same.
SplitLine split_words(std::string_view line);

}  // namespace app
