// What a user sees of the command loop and start-up in a real terminal: the first
// screen and its mode line, typing, horizontal scrolling, numeric arguments, keyboard
// macros, the messages of the loop, leaving (with and without changes, quick-exit, a
// signal) with the terminal restored, and resizing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::modeline;

// One hundred columns, more than the 80 of a screen row, so a line of it has to be cut or
// scrolled.
const std::string DIGITS = times("0123456789", 10);

// Only the rows listed are compared, and they must hold together with the cursor at one moment, so
// a case names the rows that prove its point and leaves the others open.
struct ScreenCase {
    const char *name;
    Files files;                   // written to the working directory first
    std::vector<std::string> args; // after the program name
    std::string keys;              // key-name text
    std::vector<e2e::Row> rows;
    std::pair<int, int> cursor;
};

// Spaces in keys only separate key names: "hello " + DIGITS types 105 characters, not 106. Counts
// include what is typed while recording: "a b" goes in once during the recording and three times
// on replay, giving four pairs and column 8. Two ^U multiply to 4 * 4 = 16.
const ScreenCase screencases[] = {
    {"StartUp", {}, {}, "", {{0, ""}, {21, ""}, {22, modeline(false, "main")}, {23, ""}}, {0, 0}},
    {"Typing", {}, {}, "hello", {{0, "hello"}, {22, modeline(true, "main")}}, {0, 5}},
    {"TypingLines", {}, {}, "ab RET cd", {{0, "ab"}, {1, "cd"}}, {1, 2}},
    // Dot at column 105 shifts the line by 73: "$", then the characters from 74 on.
    {"LongLineScrolls",
     {},
     {},
     "hello " + DIGITS,
     {{0, "$9012345678901234567890123456789"}},
     {0, 32}},
    {"LongLineBackAtItsStart",
     {},
     {},
     "hello " + DIGITS + " ^A",
     {{0, ("hello" + DIGITS).substr(0, 79) + "$"}},
     {0, 0}},
    {"LongLineNotCurrent",
     {},
     {},
     "hello " + DIGITS + " RET",
     {{0, ("hello" + DIGITS).substr(0, 79) + "$"}, {1, ""}},
     {1, 0}},
    {"MetaDigits", {}, {}, "ESC 1 2 x", {{0, times("x", 12)}}, {0, 12}},
    {"ArgumentShown", {}, {}, "ESC 1 2", {{23, "Arg: 12"}}, {23, 7}},
    {"UniversalArgument", {}, {}, "^U ^U x", {{0, times("x", 16)}}, {0, 16}},
    {"UniversalArgumentThenMinus", {}, {}, "^U 5 -", {{0, "-----"}}, {0, 5}},
    {"Macro", {}, {}, "^X( a b c ^X) ^XE", {{0, "abcabc"}}, {0, 6}},
    {"MacroWithArgument", {}, {}, "^X( a b ^X) ESC 3 ^XE", {{0, times("ab", 4)}}, {0, 8}},
    {"MacroMessages", {}, {}, "^X( ^X(", {{23, "%Macro already active"}}, {0, 0}},
    {"Abort", {}, {}, "a ^G", {{0, "a"}, {23, "[Aborted]"}}, {0, 1}},
    {"KeyNotBound", {}, {}, "^X^Q", {{23, "[Key not bound]"}}, {0, 0}},
    {"FileArgument",
     {{"notes.txt", "one\ntwo\nthree\n"}},
     {"notes.txt"},
     "",
     {{0, "one"}, {2, "three"}, {22, modeline(false, "notes.txt", "notes.txt")}},
     {0, 0}},
    {"GotoSwitch", {{"f", "1\n2\n3\n"}}, {"-g3", "f"}, "", {{2, "3"}}, {2, 0}},
    {"GotoAndSearch",
     {{"f", "1\n2\n3\n"}},
     {"-g3", "-sx", "f"},
     "",
     {{0, "1"}, {23, "[Can not search and goto at the same time!]"}},
     {0, 0}},
    // The refusal of a name too long to keep is still shown once the screen is up.
    {"FileNameTooLong",
     {{"f", "1\n"}},
     {std::string(4096, 'n'), "f"},
     "",
     {{0, "1"}, {23, "[File name too long]"}},
     {0, 0}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const ScreenCase &c, std::ostream *os) {
    *os << c.name;
}

class Screens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screens, Show) {
    const ScreenCase &c = GetParam();
    // Declared before the session so that it is destroyed after it: the program runs inside this
    // directory.
    ScratchDir dir;
    // The files must exist before the program starts, because it opens its file arguments at once.
    dir.writefiles(c.files);
    e2e::Session s(e2e::morvane(c.args, dir.dir()));
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    e2e::runsteps(s, {{c.keys, c.rows, c.cursor}});
    // The right screen may be the last thing drawn before a crash, so the process is checked again
    // afterwards.
    e2e::expectrunning(s);
}

INSTANTIATE_TEST_SUITE_P(Command, Screens, ::testing::ValuesIn(screencases), CaseName());

// For row -1 the text is ignored.
struct ExitStep {
    std::string keys; // key-name text sent
    int row;          // then this row must read text (row -1: the program must exit)
    std::string text;
};

// The last step of a case must have row -1, since the exit status and the terminal are examined
// right after the steps. Files not named in written are not compared, so an empty list checks
// none.
struct ExitCase {
    const char *name;
    Files files;
    std::vector<std::string> args;
    std::vector<ExitStep> steps;
    Files written; // files afterwards
};

const std::string QUESTION = "Modified buffers exist. Leave anyway [y/n]?";

// In QuitChangedAsks "q" is no answer and the question stays, while "n" and ^G both withdraw it.
// The "y" after "n" is then ordinary text, which "xy" in row 0 shows. QuickExitSaves changes two
// buffers and expects both on disk, not just the current one. A buffer without a file name keeps
// quick-exit from leaving, so that case ends with an argument to ^X^C, which skips the question.
const ExitCase exitcases[] = {
    {"QuitUnchanged", {}, {}, {{"^X^C", -1, ""}}, {}},
    {"QuitChangedAsks",
     {},
     {},
     {{"x ^X^C", 23, QUESTION},
      {"q", 23, QUESTION},
      {"n", 23, ""},
      {"y", 0, "xy"},
      {"^X^C", 23, QUESTION},
      {"^G", 23, ""},
      {"^X^C", 23, QUESTION},
      {"Y", -1, ""}},
     {}},
    {"QuitWithArgumentDoesNotAsk", {}, {}, {{"x ESC 1 ^X^C", -1, ""}}, {}},
    {"QuickExitSaves",
     {{"a.txt", "one\n"}, {"b.txt", "two\n"}},
     {"a.txt", "b.txt"},
     {{"A", 0, "Aone"}, {"^XX B", 0, "Btwo"}, {"M-Z", -1, ""}},
     {{"a.txt", "Aone\n"}, {"b.txt", "Btwo\n"}}},
    {"QuickExitUnchanged",
     {{"a.txt", "one\n"}},
     {"a.txt"},
     {{"M-Z", -1, ""}},
     {{"a.txt", "one\n"}}},
    {"QuickExitStaysWhenSaveFails",
     {},
     {},
     {{"x M-Z", 23, "No file name"}, {"ESC 1 ^X^C", -1, ""}},
     {}},
};

void PrintTo(const ExitCase &c, std::ostream *os) {
    *os << c.name;
}

class Leaving : public ::testing::TestWithParam<ExitCase> {};

TEST_P(Leaving, Exits) {
    const ExitCase &c = GetParam();
    ScratchDir dir;
    dir.writefiles(c.files);
    e2e::Session s(e2e::morvane(c.args, dir.dir()));
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    for (const ExitStep &step : c.steps) {
        s.keys(step.keys);
        if (step.row < 0) {
            ASSERT_TRUE(s.wait_exit()) << step.keys << "\n" << s.screen();
        } else {
            // Waiting here keeps the next keys from being sent before the program has answered
            // these.
            ASSERT_TRUE(s.wait_row(step.row, step.text)) << step.keys << "\n" << s.screen();
        }
    }
    EXPECT_EQ(s.exit_status(), 0);
    e2e::expectrestored(s);
    // Read only after the exit, when the program can no longer be writing.
    for (const auto &f : c.written) EXPECT_EQ(dir.readfile(f.first), f.second) << f.first;
}

INSTANTIATE_TEST_SUITE_P(Command, Leaving, ::testing::ValuesIn(exitcases), CaseName());

TEST(Signals, TerminateRestoresTheTerminal) {
    e2e::Session s(e2e::morvane());
    ASSERT_TRUE(e2e::firstscreen(s));
    s.keys("abc");
    ASSERT_TRUE(s.wait_row(0, "abc"));
    // The typed text has left the buffer changed, yet the program must go without asking its
    // question.
    s.signal(SIGTERM);
    ASSERT_TRUE(s.wait_exit());
    // The shell's convention for an end by signal, 128 plus its number: 143 for SIGTERM.
    EXPECT_EQ(s.exit_status(), 128 + SIGTERM);
    e2e::expectrestored(s);
}

// Signals that end the process by default, beyond the usual hang-up and terminate.
TEST(Signals, OtherTerminatingSignalsRestoreTheTerminal) {
    // Each signal ends its program, so each needs a session of its own.
    for (int sig : {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGIO, SIGPWR}) {
        e2e::Session s(e2e::morvane());
        ASSERT_TRUE(e2e::firstscreen(s));
        s.signal(sig);
        ASSERT_TRUE(s.wait_exit()) << sig;
        EXPECT_EQ(s.exit_status(), 128 + sig);
        e2e::expectrestored(s);
    }
}

// The mode line and the message line follow the terminal's new size.
TEST(Resize, RowsAndModeLineMove) {
    e2e::Session s(e2e::morvane());
    ASSERT_TRUE(s.wait_row(22, modeline(false, "main")));
    s.keys("hi");
    ASSERT_TRUE(s.wait_row(0, "hi"));
    // Larger, then smaller than the start, then back to the starting size.
    const struct { int rows, cols; } sizes[] = {{30, 100}, {10, 40}, {24, 80}};
    for (const auto &z : sizes) {
        s.resize(z.rows, z.cols);
        // The mode line is the last row but one: row 28 of 30, filled to 100 columns. It shows "*"
        // because "hi" changed the buffer.
        EXPECT_TRUE(s.wait_row(z.rows - 2, modeline(true, "main", "", true, "", z.cols)))
            << z.rows << "x" << z.cols << "\n"
            << s.screen();
        // The cursor may return to the text only after the mode line is drawn, so it is waited for
        // separately.
        EXPECT_TRUE(s.wait_until([&] { return s.cursor() == std::make_pair(0, 2); }));
        EXPECT_EQ(s.row(0), "hi");
        // A mode line left at its old place, such as row 22 after growing to 30 rows, would show
        // up here.
        for (int r = 1; r < z.rows - 2; ++r) EXPECT_EQ(s.row(r), "") << r;
        EXPECT_TRUE(s.reverse(z.rows - 2, z.cols - 1));
    }
    // Input must still work after the resizes: the argument 3 inserts three more characters at
    // dot.
    s.keys("ESC 3 x");
    EXPECT_TRUE(s.wait_row(0, "hixxx"));
    EXPECT_EQ(s.sanitizer_log(), "");
}

TEST(StartScreen, ModeLineIsReverseVideoAcrossTheWidth) {
    e2e::Session s(e2e::morvane());
    ASSERT_TRUE(s.wait_row(22, modeline(false, "main")));
    for (int col = 0; col < 80; ++col) {
        EXPECT_TRUE(s.reverse(22, col)) << col;
        EXPECT_FALSE(s.reverse(0, col)) << col;
        EXPECT_FALSE(s.reverse(23, col)) << col;
    }
    // These are the opposites of what expectrestored demands, so they show that there is a
    // terminal state to restore.
    EXPECT_TRUE(s.alt_screen());
    EXPECT_FALSE(s.pty_echo());
    EXPECT_FALSE(s.pty_canonical());
}

// Runs the program with a command line through the shell; its output and status.
std::pair<std::string, int> shell(const std::string &args) {
    // The arguments go through the shell unquoted, so they may carry redirections of their own.
    // Standard error is merged into the captured output.
    std::string out;
    std::FILE *p = popen((std::string(MORVANE_BIN) + " " + args + " 2>&1").c_str(), "r");
    // -1 cannot be confused with a real exit status, which is 0 to 255.
    if (p == nullptr) return {out, -1};
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // Called after reading to the end, so the program is not cut off while writing. The result is
    // a wait status, and an end by signal is reported as -1.
    const int status = pclose(p);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(CommandLine, HelpVersionAndNoTerminal) {
    const auto version = shell("--version </dev/null");
    EXPECT_EQ(version.first, "morvane 3.9\n");
    EXPECT_EQ(version.second, 0);
    // Help is answered even behind another option and a file name, and without a terminal.
    const auto help = shell("-v file --help </dev/null");
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    EXPECT_EQ(help.first.rfind("usage: morvane", 0), 0u) << help.first;
    EXPECT_NE(help.first.find("-g"), std::string::npos);
    EXPECT_EQ(help.second, 0);
    const auto notty = shell("</dev/null");
    EXPECT_EQ(notty.first, "morvane: not a terminal\n");
    EXPECT_EQ(notty.second, 1);
}

} // namespace
