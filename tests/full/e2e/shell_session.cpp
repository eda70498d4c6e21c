// The shell escapes as a user sees them in a real terminal: a command run on the
// terminal's normal screen with "[End]" and a key to come back, a command's output in
// the "command" buffer, a filter over the buffer, and the interactive shell, with the
// terminal's screen and modes checked at every stage and the temporary directory left
// empty.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A working directory with the given files and an empty "tmp" for TMPDIR, removed at
// the end.
struct WorkDir {
    std::string path;
    explicit WorkDir(const Pairs &files) {
        std::string templ = "/tmp/morvane-e2e-shell-XXXXXX";
        if (mkdtemp(&templ[0]) != nullptr) path = templ;
        mkdir((path + "/tmp").c_str(), 0700);
        for (const auto &f : files)
            std::ofstream(path + "/" + f.first, std::ios::binary) << f.second;
    }
    ~WorkDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string read(const std::string &name) const {
        std::ifstream in(path + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names in the directory rel, sorted, each followed by a space.
    std::string listing(const std::string &rel) const {
        std::vector<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(path + "/" + rel))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string s;
        for (const auto &n : names) s += n + " ";
        return s;
    }
};

// Where the terminal is: the editor's screen in raw mode, the normal screen in raw
// mode (the key wait after a command), or the normal or editor's screen handed to a
// child in the terminal's own cooked modes.
enum Where { EDITOR, NORMAL_RAW, NORMAL_COOKED, EDITOR_COOKED };

struct Row {
    int row;          // -1: anywhere on the screen
    std::string text; // the row, trailing blanks trimmed (anywhere: a part of the screen)
};

struct Step {
    std::string keys;  // key-name text
    std::string typed; // then typed exactly
    std::vector<Row> rows;
    Where where;
};

struct ShellCase {
    const char *name;
    Pairs env; // added to the session's environment (TMPDIR is set to the tmp directory)
    std::vector<Step> steps;
    Pairs written; // files of the working directory afterwards (besides tmp)
};

// The mode line of a window on an 80-column screen: the current one filled with "=",
// another with blanks (trimmed when a row is read).
std::string modeline(bool changed, const std::string &modes, const std::string &name,
                     const std::string &file, bool current) {
    const std::string fill = current ? "=" : " ";
    std::string s = fill + (changed ? "*" : fill) + " Morvane 3.9 (" + modes + ") " + fill + fill +
                    " " + name + " " + fill + fill;
    if (!file.empty()) s += " File: " + file + " ";
    if (!current) return s.substr(0, s.find_last_not_of(' ') + 1);
    return s + std::string(80 - s.size(), '=');
}

const std::string NOTES = "one\ntwo\n";
const std::string NOTESLINE = modeline(false, "", "notes.txt", "notes.txt", true);
const std::vector<Row> EDITING = {{0, "one"}, {1, "two"}, {22, NOTESLINE}};
const Pairs SH = {{"SHELL", "/bin/sh"}, {"PS1", "shell> "}};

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
        {10, modeline(false, "VIEW", "command", "", true)},
        {11, "one"},
        {22, modeline(false, "", "notes.txt", "notes.txt", false)}},
       EDITOR},
      {"", "x", {{0, "a"}, {23, "[Key illegal in VIEW mode]"}}, EDITOR}},
     {{"notes.txt", NOTES}}},
    // The child reads the terminal in its own modes: typed lines, then the end of input.
    {"PipeReadsTheTerminal",
     {},
     {{"^X@", "cat\r", {}, EDITOR_COOKED},
      {"",
       "typed\r\x04",
       {{0, "typed"}, {10, modeline(false, "VIEW", "command", "", true)}},
       EDITOR}},
     {{"notes.txt", NOTES}}},
    {"FilterUpperCases",
     {},
     {{"^X#",
       "tr a-z A-Z\r",
       {{0, "ONE"}, {1, "TWO"}, {22, modeline(true, "", "notes.txt", "notes.txt", true)}},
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

bool shows(e2e::Session &s, const std::vector<Row> &rows) {
    for (const Row &r : rows)
        if (r.row < 0 ? s.screen().find(r.text) == std::string::npos : s.row(r.row) != r.text)
            return false;
    return true;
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
    WorkDir dir({{"notes.txt", NOTES}});
    e2e::Options opts;
    opts.argv = {MORVANE_BIN, "notes.txt"};
    opts.cwd = dir.path;
    opts.env = c.env;
    opts.env.emplace_back("TMPDIR", dir.path + "/tmp");
    e2e::Session s(opts);
    ASSERT_TRUE(s.wait_row(22, NOTESLINE)) << s.screen();
    for (const Step &step : c.steps) {
        if (!step.keys.empty()) s.keys(step.keys);
        if (!step.typed.empty()) s.type(step.typed);
        EXPECT_TRUE(eventually(s, [&] { return shows(s, step.rows) && at(s, step.where); }))
            << "after " << step.keys << " " << step.typed << "\n"
            << s.screen() << "\nalt " << s.alt_screen() << " echo " << s.pty_echo() << " canonical "
            << s.pty_canonical();
        ASSERT_TRUE(s.running());
    }
    EXPECT_EQ(dir.listing("tmp"), "");
    std::vector<std::string> names = {"tmp"};
    for (const auto &f : c.written) {
        EXPECT_EQ(dir.read(f.first), f.second) << f.first;
        names.push_back(f.first);
    }
    std::sort(names.begin(), names.end());
    std::string expected;
    for (const auto &n : names) expected += n + " ";
    EXPECT_EQ(dir.listing(""), expected); // nothing else was made there
    s.keys("ESC 1 ^X^C");
    EXPECT_TRUE(s.wait_exit()) << s.screen();
    EXPECT_FALSE(s.alt_screen());
    EXPECT_TRUE(s.pty_echo());
    EXPECT_TRUE(s.pty_canonical());
    EXPECT_EQ(s.sanitizer_log(), "");
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellSessions, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

// A resize while the shell has the terminal is taken up when the editor is back.
TEST(ShellSession, ResizedWhileTheShellRuns) {
    WorkDir dir({{"notes.txt", NOTES}});
    e2e::Options opts;
    opts.argv = {MORVANE_BIN, "notes.txt"};
    opts.cwd = dir.path;
    opts.env = SH;
    e2e::Session s(opts);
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
    EXPECT_TRUE(s.running());
    EXPECT_EQ(s.sanitizer_log(), "");
}

} // namespace
