// The shell escapes as a user sees them in a real terminal: a command run on the
// terminal's normal screen with "[End]" and a key to come back, a command's output in
// the "command" buffer, a filter over the buffer, and the interactive shell, with the
// terminal's screen and modes checked at every stage and the temporary directory left
// empty.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::modeline;

// Where the terminal is: the editor's screen in raw mode, the normal screen in raw
// mode (the key wait after a command), or the normal or editor's screen handed to a
// child in the terminal's own cooked modes.
enum Where { EDITOR, NORMAL_RAW, NORMAL_COOKED, EDITOR_COOKED };

// Keys and typed text, then the rows the screen must show and where the terminal is.
struct ShellStep {
    std::string keys;  // key-name text
    std::string typed; // then typed exactly
    std::vector<e2e::Row> rows;
    Where where;
};

struct ShellCase {
    const char *name;
    Files env; // added to the session's environment (TMPDIR is set to the tmp directory)
    std::vector<ShellStep> steps;
    Files written; // files of the working directory afterwards (besides tmp)
};

const std::string NOTES = "one\ntwo\n";
const std::string NOTESLINE = modeline(false, "notes.txt", "notes.txt");
const std::vector<e2e::Row> EDITING = {{0, "one"}, {1, "two"}, {22, NOTESLINE}};
const Files SH = {{"SHELL", "/bin/sh"}, {"PS1", "shell> "}};

const ShellCase cases[] = {
    {"CommandThenKey",
     {},
     {{"^X!", "echo hi; echo hi > out.txt\r", {{0, "hi"}, {3, "[End]"}}, NORMAL_RAW},
      {"", "x", EDITING, EDITOR}},
     {{"notes.txt", NOTES}, {"out.txt", "hi\n"}}},
    // Interrupt ends the command (once it is surely running: it has echoed a line),
    // not the editor.
    {"CommandInterrupted",
     {},
     {{"^X!", "cat; echo late > late.txt\r", {}, NORMAL_COOKED},
      {"", "ping\r", {{0, "ping"}, {1, "ping"}}, NORMAL_COOKED},
      {"^C", "", {{-1, "[End]"}}, NORMAL_RAW},
      {"", " ", EDITING, EDITOR}},
     {{"notes.txt", NOTES}}},
    {"PipeOutputShown",
     {},
     {{"^X@",
       "printf 'a\\nb\\n'\r",
       {{0, "a"},
        {1, "b"},
        {10, modeline(false, "command", "", true, "VIEW")},
        {11, "one"},
        {22, modeline(false, "notes.txt", "notes.txt", false)}},
       EDITOR},
      {"", "x", {{0, "a"}, {23, "[Key illegal in VIEW mode]"}}, EDITOR}},
     {{"notes.txt", NOTES}}},
    // The child reads the terminal in its own modes: typed lines, then the end of input.
    {"PipeReadsTheTerminal",
     {},
     {{"^X@", "cat\r", {}, EDITOR_COOKED},
      {"",
       "typed\r\x04",
       {{0, "typed"}, {10, modeline(false, "command", "", true, "VIEW")}},
       EDITOR}},
     {{"notes.txt", NOTES}}},
    {"FilterUpperCases",
     {},
     {{"^X#",
       "tr a-z A-Z\r",
       {{0, "ONE"}, {1, "TWO"}, {22, modeline(true, "notes.txt", "notes.txt")}},
       EDITOR},
      {"^X^S", "", {{23, "[Wrote 2 lines]"}}, EDITOR}},
     {{"notes.txt", "ONE\nTWO\n"}}},
    {"InteractiveShell",
     SH,
     {{"^XC", "", {{-1, "shell>"}}, NORMAL_COOKED},
      // Interrupt is the shell's: it stays, and so does the editor.
      {"^C", "", {{-1, "^C\nshell>"}}, NORMAL_COOKED},
      {"", "echo $0 > which.txt\r", {{-1, "which.txt"}}, NORMAL_COOKED},
      {"", "exit\r", EDITING, EDITOR}},
     {{"notes.txt", NOTES}, {"which.txt", "/bin/sh\n"}}},
    {"InteractiveShellWhenShellCannotRun",
     {{"SHELL", "/no/such/shell"}, {"PS1", "shell> "}},
     {{"^XC", "", {{-1, "shell>"}}, NORMAL_COOKED},
      {"", "echo $0 > which.txt\r", {{-1, "which.txt"}}, NORMAL_COOKED},
      {"", "exit\r", EDITING, EDITOR}},
     {{"notes.txt", NOTES}, {"which.txt", "/bin/sh\n"}}},
};

void PrintTo(const ShellCase &c, std::ostream *os) {
    *os << c.name;
}

// TRUE when the terminal is where `where` says.
bool at(e2e::Session &s, Where where) {
    const bool editor = where == EDITOR || where == EDITOR_COOKED;
    const bool cooked = where == NORMAL_COOKED || where == EDITOR_COOKED;
    return s.alt_screen() == editor && s.pty_echo() == cooked && s.pty_canonical() == cooked;
}

// Waits until cond holds, looking again at least every 20 ms: a change of the
// terminal's modes comes without output.
bool eventually(e2e::Session &s, const std::function<bool()> &cond) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        s.wait_until(cond, std::chrono::milliseconds(20));
    }
    return true;
}

class ShellSessions : public ::testing::TestWithParam<ShellCase> {};

TEST_P(ShellSessions, Show) {
    const ShellCase &c = GetParam();
    ScratchDir dir;
    dir.writefile("notes.txt", NOTES);
    mkdir(dir.path("tmp").c_str(), 0700);
    Files env = c.env;
    env.emplace_back("TMPDIR", dir.path("tmp"));
    e2e::Session s(e2e::morvane({"notes.txt"}, dir.dir(), env));
    ASSERT_TRUE(s.wait_row(22, NOTESLINE)) << s.screen();
    for (const ShellStep &step : c.steps) {
        if (!step.keys.empty()) s.keys(step.keys);
        if (!step.typed.empty()) s.type(step.typed);
        EXPECT_TRUE(eventually(s, [&] { return e2e::shows(s, step.rows) && at(s, step.where); }))
            << "after " << step.keys << " " << step.typed << "\n"
            << s.screen() << "\nalt " << s.alt_screen() << " echo " << s.pty_echo() << " canonical "
            << s.pty_canonical();
        ASSERT_TRUE(s.running());
    }
    EXPECT_EQ(dir.listing("tmp"), "");
    std::vector<std::string> names = {"tmp"};
    for (const auto &f : c.written) {
        EXPECT_EQ(dir.readfile(f.first), f.second) << f.first;
        names.push_back(f.first);
    }
    std::sort(names.begin(), names.end());
    std::string expected;
    for (const auto &n : names) expected += n + " ";
    EXPECT_EQ(dir.listing(""), expected); // nothing else was made there
    s.keys("ESC 1 ^X^C");
    EXPECT_TRUE(s.wait_exit()) << s.screen();
    e2e::expectrestored(s);
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellSessions, ::testing::ValuesIn(cases), CaseName());

// A resize while the shell has the terminal is taken up when the editor is back.
TEST(ShellSession, ResizedWhileTheShellRuns) {
    ScratchDir dir;
    dir.writefile("notes.txt", NOTES);
    e2e::Session s(e2e::morvane({"notes.txt"}, dir.dir(), SH));
    ASSERT_TRUE(s.wait_row(22, NOTESLINE)) << s.screen();
    s.keys("^XC");
    ASSERT_TRUE(s.wait_text("shell>")) << s.screen();
    s.resize(30, 100);
    s.type("exit\r");
    EXPECT_TRUE(s.wait_until([&] {
        return s.row(0) == "one" && s.row(28).rfind("== Morvane 3.9 () == notes.txt", 0) == 0 &&
               s.row(28).size() == 100 && s.row(22).empty();
    })) << s.screen();
    EXPECT_TRUE(s.alt_screen());
    e2e::expectrunning(s);
}

} // namespace
