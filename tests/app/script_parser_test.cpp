// Reading scripts into commands: every malformed line is refused with its line
// number before anything runs, and good lines carry their arguments.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/script_parser.hpp"
#include "app/temp_folder.hpp"

namespace {

using app::CommandId;
using app::Compare;
using app::parse_script;

// Parses a text of one good line and hands back its command. A parse error or a wrong number of
// commands is reported as a non-fatal failure, since a fatal one cannot be used in a function that
// returns a value.
app::Command parse_line(const std::string& line) {
    app::ParsedScript parsed = parse_script(line, "t.hunt");
    EXPECT_EQ(parsed.error, "") << line;
    if (parsed.script.commands.size() != 1) {
        ADD_FAILURE() << line << " gave " << parsed.script.commands.size() << " commands";
        return {};
    }
    // The element belongs to a local but is not itself one, so a plain return would copy it;
    // std::move hands over its contents instead.
    return std::move(parsed.script.commands[0]);
}

TEST(ScriptParser, MalformedLinesAreRefusedWithTheirLineAndFault) {
    const struct {
        const char* line;
        // Only the start of the message, without file and line. A row may therefore stop before
        // the usage text or the quoted word when another row checks it. A bad condition after
        // until carries both names, as in "until: expect scene: wrong number of arguments".
        const char* error;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"expect", "expect: expected one of scene, pref, var, active, camera, position, near, drawn, not-drawn, rect, text, "
                   "no-text, timescale, sound, no-sound, png, files, got nothing"},
        {"expect colour red", "expect: expected one of scene,"},
        {"touch sideways 1", "touch: expected one of down, move, up, got \"sideways\""},
        {"frames", "frames: wrong number of arguments (got 0); usage: frames N"},
        {"frames 1 2", "frames: wrong number of arguments (got 2); usage: frames N"},
        {"frames many", "frames: N must be a whole number >= 0, got \"many\""},
        {"frames -1", "frames: N must be a whole number >= 0, got \"-1\""},
        {"frames 1.5", "frames: N must be a whole number >= 0, got \"1.5\""},
        {"frames 99999999999", "frames: N must be a whole number >= 0"},
        {"size 0 768", "size: W must be a whole number of pixels from 1 to 16384, got \"0\""},
        {"size 1024", "size: wrong number of arguments (got 1); usage: size W H"},
        {"dt 0", "dt: SECONDS must be a number of seconds > 0, got \"0\""},
        {"dt 1e-2", "dt: SECONDS must be a number of seconds > 0, got \"1e-2\""},
        {"wait -1", "wait: SECONDS must be a number of seconds >= 0"},
        {"seed -3", "seed: N must be a whole number >= 0"},
        {"set cash lots", "set: VALUE must be a whole number, got \"lots\""},
        {"set \"\" 3", "set: KEY must be a word that is not empty, got \"\""},
        {"ads fill_percent", "ads: wrong number of arguments (got 1); usage: ads KEY VALUE"},
        {"mission 2 23", "mission: wrong number of arguments (got 2); usage: mission TOTAL SECONDS TEXT"},
        {"mission two 23 hint", "mission: TOTAL must be a whole number >= 0"},
        {"tap 10", "tap: wrong number of arguments (got 1); usage: tap X Y"},
        {"tap ten 10", "tap: X must be a number, got \"ten\""},
        {"touch up", "touch up: wrong number of arguments (got 0); usage: touch up ID"},
        {"drag 1 0 0 10 10 0", "drag: FRAMES must be a whole number >= 1, got \"0\""},
        {"key Banana", "key: NAME must be a key name"},
        {"press", "press: wrong number of arguments (got 0); usage: press STYLE [N]"},
        {"press startstyle 0", "press: N must be a whole number >= 1, got \"0\""},
        {"press startstyle 1 2", "press: wrong number of arguments (got 3)"},
        {"hold-image fire", "hold-image: wrong number of arguments (got 1); usage: hold-image NAME FRAMES"},
        {"aim Stag1 tail", "aim: PART must be head or body, got \"tail\""},
        {"autohunt 30", "autohunt: wrong number of arguments (got 1); usage: autohunt [within SECONDS]"},
        {"autohunt during 30", "autohunt: expected within, got \"during\""},
        {"autohunt within soon", "autohunt: SECONDS must be a number of seconds >= 0, got \"soon\""},
        {"until", "until: missing the condition; usage: until CONDITION [within SECONDS]"},
        {"until within 3", "until: missing the condition"},
        {"until scene", "until: expect scene: wrong number of arguments (got 0); usage: expect scene NAME"},
        {"until weather sunny", "until: expect: expected one of scene,"},
        {"until timescale 0 within -1", "until: SECONDS must be a number of seconds >= 0, got \"-1\""},
        {"expect pref cash", "expect pref: wrong number of arguments (got 1); usage: expect pref KEY [OP] VALUE"},
        {"expect pref cash =< 3", "expect pref: OP must be one of == != < <= > >=, got \"=<\""},
        {"expect pref cash 1.5", "expect pref: VALUE must be a whole number, got \"1.5\""},
        {"expect var hint 3", "expect var: CLASS.FIELD must be a variable name CLASS.FIELD, got \"hint\""},
        {"expect var .hint 3", "expect var: CLASS.FIELD must be a variable name"},
        {"expect active Panel yes", "expect active: true|false must be true or false, got \"yes\""},
        {"expect position Stag1 1 2", "expect position: wrong number of arguments (got 3); usage: expect position NAME X Y Z [TOL]"},
        {"expect position Stag1 1 2 3 -0.1", "expect position: TOL must be a number >= 0"},
        {"expect drawn startstyle -1", "expect drawn: COUNT must be a whole number >= 0"},
        {"expect rect startstyle 0 0 10", "expect rect: wrong number of arguments (got 4)"},
        {"expect timescale", "expect timescale: wrong number of arguments (got 0); usage: expect timescale [OP] VALUE"},
        {"expect timescale ~ 1", "expect timescale: OP must be one of"},
        {"expect sound", "expect sound: wrong number of arguments (got 0)"},
        {"print", "print: wrong number of arguments (got 0); usage: print TEXT"},
        {"print hello world", "print: wrong number of arguments (got 2)"},
        {"dump now", "dump: wrong number of arguments (got 1); usage: dump"},
        {"screenshot", "screenshot: wrong number of arguments (got 0)"},
        {"print \"open", "unterminated quote"},
        // Spans of time no game lasts, and a frame time whose float would be 0.
        {"wait 1000000000000000000", "wait: SECONDS must be at most 1000000 seconds, got \"1000000000000000000\""},
        {"wait 1000000.5", "wait: SECONDS must be at most 1000000 seconds"},
        {"until timescale 0 within 1000000000000000000", "until: SECONDS must be at most 1000000 seconds"},
        {"autohunt within 99999999999999999999999", "autohunt: SECONDS must be at most 1000000 seconds"},
        {"mission 2 1000000000000 hint", "mission: SECONDS must be at most 1000000 seconds"},
        {"dt 0.00000000000000000000000000000000000000000000001", "dt: SECONDS must be at least 0.000001 seconds"},
        {"dt 0.0000009", "dt: SECONDS must be at least 0.000001 seconds"},
        {"dt 2000000", "dt: SECONDS must be at most 1000000 seconds"},
    };
    // Each row gets a script of its own, because parsing reports a single error and a shared
    // script would show just one of them.
    for (const auto& c : cases) {
        // A good line before and after: the error names the bad line and nothing is kept.
        const std::string text = std::string("frames 1\n# comment\n") + c.line + "\nframes 1\n";
        const app::ParsedScript parsed = parse_script(text, "cases.hunt");
        // The bad line is number 3, after one command and one comment, so the prefix also proves
        // that comment lines are counted. The match is anchored at position 0.
        EXPECT_EQ(parsed.error.rfind(std::string("cases.hunt:3: ") + c.error, 0), 0u)
            << c.line << "\n  gave: " << parsed.error;
        EXPECT_TRUE(parsed.script.commands.empty()) << c.line;
    }
}

TEST(ScriptParser, OptionalArgumentsAndOperators) {
    const app::Command pref = parse_line("expect pref cash 5");
    // An operator that was left out still takes its place in args. KEY, OP and VALUE are at 0, 1
    // and 2 either way, so code that reads the command can use fixed indexes.
    ASSERT_EQ(pref.args.size(), 3u);
    EXPECT_FALSE(pref.args[1].given);
    // The omitted operator already holds eq, so a reader of the command can use op without looking
    // at given first.
    EXPECT_EQ(pref.args[1].op, Compare::eq);
    EXPECT_EQ(pref.args[2].whole, 5);

    const struct {
        const char* line;
        Compare op;
    } ops[] = {{"expect pref cash == 5", Compare::eq}, {"expect pref cash != 5", Compare::ne},
               {"expect pref cash < 5", Compare::lt},  {"expect pref cash <= 5", Compare::le},
               {"expect pref cash > 5", Compare::gt},  {"expect pref cash >= 5", Compare::ge}};
    for (const auto& c : ops) {
        const app::Command cmd = parse_line(c.line);
        ASSERT_EQ(cmd.args.size(), 3u) << c.line;
        // The row with == yields the same op as leaving it out, so given is the one thing that
        // tells the two lines apart.
        EXPECT_TRUE(cmd.args[1].given) << c.line;
        EXPECT_EQ(cmd.args[1].op, c.op) << c.line;
    }

    // A string variable may be compared with text that looks like an operator.
    const app::Command var = parse_line("expect var GUI_Controller.hint \"<=\"");
    // The quoted <= must land in VALUE at index 2 and leave the operator unset, so the check
    // becomes "equals the text <=".
    EXPECT_FALSE(var.args[1].given);
    EXPECT_EQ(var.args[2].text, "<=");

    const app::Command press = parse_line("press levelstyle 3");
    EXPECT_EQ(press.id, CommandId::press);
    // The style name is args[0], so the optional N is args[1]. Without a number the place still
    // exists, with given false, as the line after next checks.
    EXPECT_EQ(press.args[1].whole, 3);
    EXPECT_FALSE(parse_line("press levelstyle").args[1].given);

    const app::Command aim = parse_line("aim Stag1 head");
    EXPECT_EQ(aim.args[1].text, "head");

    const app::Command hunt = parse_line("autohunt within 30.5");
    // The keyword within takes no place in args: the number of seconds is args[0]. The value 30.5
    // has an exact binary form, so comparing it with EXPECT_EQ is sound.
    EXPECT_TRUE(hunt.args[0].given);
    EXPECT_EQ(hunt.args[0].number, 30.5);
}

TEST(ScriptParser, UntilReadsItsConditionAsAnAssertion) {
    const app::Command plain = parse_line("until scene Menu");
    EXPECT_EQ(plain.id, CommandId::until);
    // The words after until become a command of their own, stored in condition. It has the id and
    // the arguments that "expect scene Menu" would have, although the line leaves out the word
    // expect.
    ASSERT_TRUE(plain.condition);
    EXPECT_EQ(plain.condition->id, CommandId::expect_scene);
    EXPECT_EQ(plain.condition->args[0].text, "Menu");
    // The time limit belongs to until itself, at args[1], and not to the condition. Here it was
    // not written, so given is false.
    EXPECT_FALSE(plain.args[1].given);

    // The trailing "within 30" has to be cut off before the condition is read, or expect var would
    // get two words too many. The 2 stays in the condition and the 30 goes to until.
    const app::Command within = parse_line("until var DragonCounter.killedanimals >= 2 within 30");
    ASSERT_TRUE(within.condition);
    EXPECT_EQ(within.condition->id, CommandId::expect_var);
    EXPECT_EQ(within.condition->args[1].op, Compare::ge);
    // The value of expect var is kept as text, unlike that of expect pref, which is read as a
    // whole number: a variable may hold a number, a flag or a string.
    EXPECT_EQ(within.condition->args[2].text, "2");
    EXPECT_TRUE(within.args[1].given);
    EXPECT_EQ(within.args[1].number, 30);

    // A quoted "within" is text of the condition, not the keyword.
    const app::Command text = parse_line("until text \"within\"");
    ASSERT_TRUE(text.condition);
    EXPECT_EQ(text.condition->args[0].text, "within");
    // Had the quoted word been taken for the keyword, until would have been left with a text
    // condition that has no argument.
    EXPECT_FALSE(text.args[1].given);
}

TEST(ScriptParser, LinesKeepTheirNumbersAndCommandsTheirNames) {
    const app::ParsedScript parsed = parse_script("# header\n\nsize 800 600\r\n  frames 2 # two\ntouch down 1 5 6\n", "f");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.script.commands.size(), 3u);
    EXPECT_EQ(parsed.script.commands[0].line, 3);
    EXPECT_EQ(parsed.script.commands[1].line, 4);
    EXPECT_EQ(parsed.script.commands[2].line, 5);
    // The name of a command with a subcommand is both words, which is also how the error messages
    // above start.
    EXPECT_EQ(parsed.script.commands[2].name(), "touch down");
    // Of the two commands asked, size counts as shaping the run and frames does not.
    EXPECT_TRUE(parsed.script.commands[0].shapes_run());
    EXPECT_FALSE(parsed.script.commands[1].shapes_run());

    // Every command has its own row in the table.
    std::set<std::string_view> names;
    // The loop relies on the ids running without gaps from 0 and on screenshot being the last one.
    // A command added after screenshot would not be visited until this bound is changed.
    for (int id = 0; id <= static_cast<int>(CommandId::screenshot); ++id) {
        app::Command c;
        c.id = static_cast<CommandId>(id);
        // insert reports in second whether the name was new, so a repeated name fails on the spot.
        // The set keeps views, so name() has to return text that lives longer than the local c.
        EXPECT_TRUE(names.insert(c.name()).second) << "two commands named " << c.name();
    }
}

// Whatever a line holds, the error is one short line: a bad word is quoted by a prefix, with
// its control and NUL bytes escaped, and a line past the cap is refused before it is split.
TEST(ScriptParser, HostileLinesGiveShortOneLineErrors) {
    const struct {
        // A std::string and not a C string, because two rows contain a NUL byte. Those are built
        // with an explicit length, 9 and 11 bytes, or they would be cut off at the NUL.
        std::string line;
        std::string error;
    } cases[] = {
        {"frames " + std::string(3000, '9'), "frames: N must be a whole number >= 0, got \"" + std::string(60, '9') + "...\""},
        {std::string("jump\0\x1b[2J", 9), "unknown command \"jump\\x00\\x1B[2J\""},
        {std::string("print \"a\\\0\"", 11), "unknown escape \\ and byte 0x00"},
        {"print " + std::string(4091, 'x'), "the line is longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        const app::ParsedScript parsed = parse_script("frames 1\n" + c.line + "\nframes 1\n", "h.hunt");
        // The failure message is cut to 200 characters, so that a parser that did echo the whole
        // line would not flood the test log.
        EXPECT_EQ(parsed.error.rfind("h.hunt:2: " + c.error, 0), 0u) << parsed.error.substr(0, 200);
        // The first row feeds in 3000 digits and may get back no more than 60 of them and three
        // dots, which is what keeps the message under this bound.
        EXPECT_LT(parsed.error.size(), 200u);
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
    // The accepted side of the limit: "print " is 6 bytes and 4090 more make 4096. The last row of
    // the table has one more x, 4097 bytes, and is refused.
    EXPECT_EQ(parse_script("print " + std::string(4090, 'x'), "h.hunt").error, "");  // 4096 bytes in all
}

// A file past the cap, or one with no end, is refused without reading it whole.
TEST(ScriptParser, ScriptsPastFourMebibytesAreRefused) {
    app::TempFolder folder;
    const std::filesystem::path at_cap = folder.path() / "at-cap.hunt", past_cap = folder.path() / "past-cap.hunt";
    // Each line is 4095 marks and a newline, 4096 bytes, which stays within the limit for a single
    // line. 1024 of them make 4,194,304 bytes, exactly 4 MiB, so only the limit for the whole file
    // is put to the test.
    const std::string comments = std::string(4095, '#') + "\n";
    {
        // The stream lives in a block of its own because its end flushes and closes the file.
        // Copied earlier, the file could lack the bytes still in the buffer.
        std::ofstream out(at_cap);
        for (int i = 0; i < 1024; ++i) out << comments;
    }
    std::filesystem::copy_file(at_cap, past_cap);
    // The unnamed stream is closed at the end of the statement, so the extra byte is on disk
    // before the file is loaded: 4,194,305 bytes, the smallest size that must be refused.
    std::ofstream(past_cap, std::ios::app) << "\n";
    EXPECT_EQ(app::load_script(at_cap).error, "");
    EXPECT_EQ(app::load_script(past_cap).error, past_cap.string() + ": the script is larger than 4 MiB");
    // This device never reaches an end and reports no useful size, so the limit must be applied to
    // the bytes actually read. A check of the file size alone would let it through, and reading
    // would not stop.
    EXPECT_EQ(app::load_script("/dev/zero").error, "/dev/zero: the script is larger than 4 MiB");
}

TEST(ScriptParser, UnreadableFilesSayWhy) {
    app::TempFolder folder;
    const std::filesystem::path missing = folder.path() / "missing.hunt";
    EXPECT_EQ(app::load_script(missing).error, missing.string() + ": cannot read: No such file or directory");
    // On Linux a directory can be opened for reading and fails only at the first read, so the
    // loader has to check the read as well as the opening. The reasons are the system's own error
    // texts.
    EXPECT_EQ(app::load_script(folder.path()).error, folder.path().string() + ": cannot read: Is a directory");

    const std::filesystem::path good = folder.path() / "good.hunt";
    // Written through an unnamed stream, which closes the file before the next statement loads it.
    std::ofstream(good) << "frames 1\nexpect scene 0\n";
    const app::ParsedScript parsed = app::load_script(good);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.script.commands.size(), 2u);
    // The script remembers the path it was loaded from, in full and not only the file name.
    EXPECT_EQ(parsed.script.file, good.string());
}

}  // namespace
