// Numbers as scripts and the command line write them, and as messages show them.
#include <gtest/gtest.h>

#include "app/text_values.hpp"

namespace {

TEST(TextValues, WholeNumbersArePlainDecimalDigits) {
    EXPECT_EQ(app::parse_whole("0"), 0);
    EXPECT_EQ(app::parse_whole("-12"), -12);
    EXPECT_EQ(app::parse_whole("9223372036854775807"), INT64_MAX);
    for (const char* bad : {"", "-", "+3", "3.0", "1e3", "0x10", " 3", "3 ", "9223372036854775808", "seven"})
        EXPECT_FALSE(app::parse_whole(bad)) << bad;
}

TEST(TextValues, DecimalsRefuseExponentsAndInfinities) {
    const struct {
        const char* text;
        double value;
    } good[] = {{"3", 3}, {"-0.25", -0.25}, {".5", 0.5}, {"2.", 2}, {"0.016666", 0.016666}};
    for (const auto& c : good) EXPECT_EQ(app::parse_decimal(c.text), c.value) << c.text;
    for (const char* bad : {"", ".", "-", "-.", "1e3", "inf", "nan", "0x1p3", "1.2.3", "+1", "1,5"})
        EXPECT_FALSE(app::parse_decimal(bad)) << bad;
}

TEST(TextValues, FormattedNumbersShowDifferencesAboveTheFloatTolerance) {
    EXPECT_EQ(app::format_number(1.0), "1");
    EXPECT_EQ(app::format_number(0.1f), "0.1");
    EXPECT_EQ(app::format_number(100.0002), "100.0002");  // six digits would read "100"
    EXPECT_EQ(app::format_number(-2.5), "-2.5");
}

// A message quotes a word on one short line, whatever bytes the word holds.
TEST(TextValues, QuotedWordsAreShortAndEscaped) {
    const std::string sixty(60, 'w');
    const struct {
        std::string word, quoted;
    } cases[] = {
        {"stag", "\"stag\""},
        {"", "\"\""},
        {std::string("nul\0tab\tbell\a\x7f", 14), "\"nul\\x00tab\\x09bell\\x07\\x7F\""},
        {"line\nbreak", "\"line\\nbreak\""},
        {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
        {sixty, "\"" + sixty + "\""},
        {sixty + "!", "\"" + sixty + "...\""},
        {std::string(1 << 20, 'z'), "\"" + std::string(60, 'z') + "...\""},
        // A two-byte character across the cut is left out whole, not split.
        {std::string(59, 'w') + "\xc3\xbc", "\"" + std::string(59, 'w') + "...\""},
    };
    for (const auto& c : cases) EXPECT_EQ(app::in_quotes(c.word), c.quoted) << c.quoted;
}

}  // namespace
