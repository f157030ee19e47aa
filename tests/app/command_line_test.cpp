// The command line: which argument lists are good, and what a bad one is told.
#include <gtest/gtest.h>

#include "app/command_line.hpp"

namespace {

using app::parse_command_line;
using Args = std::vector<std::string>;

TEST(CommandLine, GoodArgumentLists) {
    // The lambda returns a value, so it has to use EXPECT: a fatal ASSERT returns void and would
    // not compile here. A list that is wrongly refused is reported, and its options are still
    // compared by the lines below.
    const auto parse = [](const Args& args) {
        const app::ParsedCommandLine p = parse_command_line(args);
        EXPECT_EQ(p.error, "");
        return p.options;
    };
    const app::Options none = parse({});
    EXPECT_FALSE(none.headless || none.help || none.version || none.verbose);
    // The four options that take a value are unset when absent, which differs from holding zero:
    // --seed=0 further down must compare equal to 0u, and an unset seed would not.
    EXPECT_FALSE(none.script || none.data_dir || none.size || none.seed);

    // Here each value is the argument after its option; the next list joins the two with an equals
    // sign. Both spellings must fill the same fields.
    const app::Options all = parse({"--headless", "--script", "a.hunt", "--data-dir", "/tmp/d", "--size", "1280x720",
                                    "--seed", "42", "--verbose"});
    EXPECT_TRUE(all.headless && all.verbose);
    EXPECT_EQ(all.script, "a.hunt");
    EXPECT_EQ(all.data_dir, "/tmp/d");
    EXPECT_EQ(all.size, glm::ivec2(1280, 720));
    EXPECT_EQ(all.seed, 42u);

    // The size 1x16384 sits on both ends of the allowed range at once, so an off-by-one at either
    // end fails here. Its partner in the bad list is 16385x10.
    const app::Options equals = parse({"--script=b.hunt", "--size=1x16384", "--seed=0"});
    EXPECT_EQ(equals.script, "b.hunt");
    EXPECT_EQ(equals.size, glm::ivec2(1, 16384));
    EXPECT_EQ(equals.seed, 0u);

    EXPECT_EQ(parse({"--seed", "1", "--seed", "9"}).seed, 9u);  // the later one wins
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
}

TEST(CommandLine, BadArgumentsNameTheOptionAndTheFault) {
    const struct {
        Args args;
        // Only the start of the message. The rows that stop at "expected WxH" leave out the range
        // and the quoted value, which the 0x5 row spells out.
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-h"}, "unknown option \"-h\""},
        {{"--bogus=3"}, "unknown option \"--bogus\""},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--script"}, "--script: missing its value FILE"},
        {{"--script", "--headless"}, "--script: missing its value FILE"},
        {{"--script="}, "--script: expected a path, got \"\""},
        {{"--data-dir"}, "--data-dir: missing its value DIR"},
        {{"--seed"}, "--seed: missing its value N"},
        {{"--seed", "abc"}, "--seed: expected a whole number >= 0, got \"abc\""},
        {{"--seed", "-1"}, "--seed: expected a whole number >= 0, got \"-1\""},
        {{"--seed", "1.5"}, "--seed: expected a whole number >= 0, got \"1.5\""},
        {{"--size", "0x5"}, "--size: expected WxH in whole pixels from 1 to 16384, got \"0x5\""},
        {{"--size", "640"}, "--size: expected WxH"},
        {{"--size", "640x"}, "--size: expected WxH"},
        {{"--size", "x480"}, "--size: expected WxH"},
        {{"--size", "640x480x2"}, "--size: expected WxH"},
        {{"--size", "640X480"}, "--size: expected WxH"},
        {{"--size", "16385x10"}, "--size: expected WxH"},
        {{"--size", "-640x480"}, "--size: expected WxH"},
        {{"--headless=yes"}, "--headless: takes no value, got \"yes\""},
    };
    for (const auto& c : cases) {
        const app::ParsedCommandLine p = parse_command_line(c.args);
        // Given position 0, rfind tries no other place, so the result is 0 exactly when the
        // message starts with the expected text and npos otherwise.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.args[0] << " gave: " << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line: " << p.error;
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string text = app::usage();
    // Option and placeholder are searched as one string, so "--seed N" is found only if the usage
    // text prints them side by side with a single space.
    for (const char* option : {"--help", "--version", "--headless", "--script FILE", "--data-dir DIR", "--size WxH",
                               "--seed N", "--verbose"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
    EXPECT_NE(text.find("with --script: play the script"), std::string::npos);
}

}  // namespace
