// Splitting script lines into words: quoting, escapes and comments.
#include <gtest/gtest.h>

#include "app/script_words.hpp"

namespace {

using app::split_words;
using app::Word;
using Words = std::vector<Word>;

// The flag records whether a word stood in quotes, which its text alone no longer shows once the
// quotes are removed.
Word bare(const char* t) { return {t, false}; }
Word quoted(const char* t) { return {t, true}; }

TEST(ScriptWords, SplitsQuotesAndEscapes) {
    // Raw strings pass their backslashes to the splitter unchanged, while in the ordinary ones
    // "\\" is a single backslash. A # starts a comment even directly after a word or a closing
    // quote, but not inside quotes. Empty quotes still give a word, and the last case keeps a
    // quoted within apart from the bare one.
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# only a comment", {}},
        {"frames 3", {bare("frames"), bare("3")}},
        {"  tap   10\t20  ", {bare("tap"), bare("10"), bare("20")}},
        {"frames 3 # three of them", {bare("frames"), bare("3")}},
        {"frames 3# glued comment", {bare("frames"), bare("3")}},
        {"mission 2 23 \"Hunt Two Stag's by sniper gun.\"",
         {bare("mission"), bare("2"), bare("23"), quoted("Hunt Two Stag's by sniper gun.")}},
        {R"(print "say \"hi\"")", {bare("print"), quoted("say \"hi\"")}},
        {R"(print "back\\slash")", {bare("print"), quoted("back\\slash")}},
        {R"(print "two\nlines")", {bare("print"), quoted("two\nlines")}},
        {R"(print "# not a comment")", {bare("print"), quoted("# not a comment")}},
        {R"(expect text "")", {bare("expect"), bare("text"), quoted("")}},
        {R"(print "a"# comment after a quote)", {bare("print"), quoted("a")}},
        {"print back\\slash", {bare("print"), bare("back\\slash")}},  // escapes belong to quoted words
        {"frames 3\r", {bare("frames"), bare("3")}},                   // CRLF files
        {"until text \"within\" within 2", {bare("until"), bare("text"), quoted("within"), bare("within"), bare("2")}},
    };
    for (const auto& c : cases) {
        const app::SplitLine split = split_words(c.line);
        EXPECT_EQ(split.error, "") << c.line;
        EXPECT_EQ(split.words, c.words) << c.line;
    }
}

TEST(ScriptWords, MalformedLinesSayWhatIsWrong) {
    // In the second case the line ends right after the backslash, so there is neither an escaped
    // character nor a closing quote.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {R"(print "no end)", "unterminated quote"},
        {R"(print "ends in a backslash\)", "unterminated quote"},
        {R"(print "tab\t")", "unknown escape \\t"},
        {R"(print "a"b)", "a quoted word must be followed by a space"},
        {R"(print a"b")", "a quote inside a word"},
    };
    for (const auto& c : cases) {
        const app::SplitLine split = split_words(c.line);
        // Looks for the expected words anywhere in the message, so it may say more than they do.
        EXPECT_NE(split.error.find(c.error), std::string::npos) << c.line << " gave: " << split.error;
        // Even words read before the mistake, such as print, must be dropped, so that a caller
        // never gets half a line.
        EXPECT_TRUE(split.words.empty()) << c.line;
    }
}

}  // namespace
