// The shell escapes in-process on the test terminal: pipe output into its buffer byte
// for byte, filters that transform the text, filters whose output cannot be read back
// (the text stays as it was), the temporary files (where they are made, and that none
// is left), the refusals, the terminal handed over and taken back, the child's signal
// state, and the editor's own signal state while a child runs.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "editor_fixture.h"
#include "files/files.h"
#include "macro/macro.h"
#include "shell/shell.h"

namespace {

constexpr char CTLX = 0x18;

// Cases of the parameterised tests show as their names.
template <class Case> void printcase(const Case &c, std::ostream *os) {
    *os << c.name;
}

class ShellTest : public FilesTest {
  protected:
    void SetUp() override {
        FilesTest::SetUp();
        ASSERT_EQ(mkdir(path("tmp").c_str(), 0700), 0);
        tmpdir_.emplace("TMPDIR", path("tmp"));
        tmpvar_.emplace("TMP", std::nullopt);
    }
    void TearDown() override {
        tmpvar_.reset();
        tmpdir_.reset();
        FilesTest::TearDown();
    }

    // Runs the command fn with answer as the reply to its prompt and the keys after
    // for what it asks next; its result.
    static int reply(int (*fn)(int, int), const std::string &answer,
                     const std::string &after = "") {
        keys(answer + "\r" + after);
        return fn(FALSE, 1);
    }

    static int buffersnamed(const char *name) {
        int n = 0;
        for (const Buffer *bp = bheadp; bp != nullptr; bp = bp->next)
            n += std::string(bp->name) == name;
        return n;
    }

  private:
    std::optional<EnvVar> tmpdir_, tmpvar_;
};

// ---------------------------------------------------------------------------------------
// pipe-command

struct PipeCase {
    const char *name;
    std::string command;
    std::string text; // the "command" buffer afterwards, lines joined by '\n'
};

const std::string LONGLINE(100000, 'x');

const PipeCase pipecases[] = {
    {"Lines", "printf 'a\\nb\\n'", "a\nb"},
    {"NulBytes", "printf 'x\\000y\\n\\000\\n'", std::string("x\0y\n\0", 5)},
    {"NoLastLineEnd", "printf 'one\\ntwo'", "one\ntwo"},
    {"EmptyLines", "printf '\\n\\nz\\n'", "\n\nz"},
    {"NoOutput", "true", ""},
    {"FailingCommandStillShowsItsOutput", "echo partial; exit 3", "partial"},
    {"LongLine", "head -c 100000 /dev/zero | tr '\\000' x", LONGLINE},
    {"ReplyIsOneArgumentToTheShell", "echo \"$0\" '>' \"*\"", "/bin/sh > *"},
};

void PrintTo(const PipeCase &c, std::ostream *os) {
    printcase(c, os);
}

class PipeOutput : public ShellTest, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(PipeOutput, BecomesTheCommandBuffer) {
    const PipeCase &c = GetParam();
    settext("ma|in");
    ASSERT_EQ(reply(pipecmd, c.command), TRUE);
    EXPECT_STREQ(curbp->name, "command");
    EXPECT_EQ(text(), c.text);
    EXPECT_TRUE(curbp->modes & VIEW);
    EXPECT_FALSE(curbp->flags & BUF_CHANGED);
    EXPECT_STREQ(curbp->file_name, "");
    EXPECT_EQ(windows(), 2);
    const Window *other = wheadp == curwp ? curwp->next : wheadp;
    EXPECT_STREQ(other->buffer->name, "main");
    EXPECT_EQ(listing("tmp"), "");
    EXPECT_TRUE(sgarbf);
}

INSTANTIATE_TEST_SUITE_P(Shell, PipeOutput, ::testing::ValuesIn(pipecases), CaseName());

TEST_F(ShellTest, PipeTwiceReplacesTheCommandBuffer) {
    ASSERT_EQ(reply(pipecmd, "echo first"), TRUE);
    // Back to the other window: the old output is shown, but not in the current window.
    nextwind(FALSE, 1);
    ASSERT_STREQ(curbp->name, "main");
    ASSERT_EQ(reply(pipecmd, "echo second"), TRUE);
    EXPECT_STREQ(curbp->name, "command");
    EXPECT_EQ(text(), "second");
    EXPECT_EQ(buffersnamed("command"), 1);
    EXPECT_EQ(windows(), 2);
    EXPECT_EQ(listing("tmp"), "");
}

TEST_F(ShellTest, PipeRefusedWhileTheCurrentWindowShowsTheOutput) {
    ASSERT_EQ(reply(pipecmd, "echo first"), TRUE);
    clearoutput();
    const std::string marker = path("ran");
    EXPECT_EQ(reply(pipecmd, "touch " + marker), FALSE);
    EXPECT_TRUE(shown("Buffer is being displayed"));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(text(), "first");
}

TEST_F(ShellTest, PipeOutputIsReadOnly) {
    run(std::string(1, CTLX) + "@echo out\rx");
    EXPECT_STREQ(curbp->name, "command");
    EXPECT_EQ(text(), "out");
    EXPECT_TRUE(shown("[Key illegal in VIEW mode]"));
}

TEST_F(ShellTest, PipeWithoutItsOutputFileFails) {
    settext("keep");
    clearoutput();
    EXPECT_EQ(reply(pipecmd, "echo gone; rm \"$(readlink /proc/$$/fd/1)\""), FALSE);
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(text(), "keep");
    EXPECT_EQ(buffersnamed("command"), 0);
    EXPECT_EQ(listing("tmp"), "");
}

TEST_F(ShellTest, PipeWithoutRoomToSplitFails) {
    ASSERT_EQ(setrows(TRUE, 4), TRUE); // one window of two text rows
    settext("keep");
    clearoutput();
    EXPECT_EQ(reply(pipecmd, "echo out"), FALSE);
    EXPECT_TRUE(shown("Cannot split a 2 line window"));
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(text(), "keep");
    EXPECT_EQ(listing("tmp"), "");
}

// ---------------------------------------------------------------------------------------
// Where the temporary files are made.

struct TempDirCase {
    const char *name;
    std::optional<std::string> tmpdir, tmp; // relative to the test's directory
    std::string expect;                     // likewise; "/tmp" as itself
};

const TempDirCase tempdircases[] = {
    {"TmpdirFirst", "a", "b", "a"},
    {"TmpWithoutTmpdir", std::nullopt, "b", "b"},
    {"EmptyTmpdirSkipped", "", "b", "b"},
    {"TrailingSeparator", "a/", std::nullopt, "a"},
    {"NeitherSet", std::nullopt, std::nullopt, "/tmp"},
    {"BothEmpty", "", "", "/tmp"},
};

void PrintTo(const TempDirCase &c, std::ostream *os) {
    printcase(c, os);
}

class TempDirs : public ShellTest, public ::testing::WithParamInterface<TempDirCase> {
  protected:
    std::optional<std::string> in(const std::optional<std::string> &rel) {
        if (!rel || rel->empty()) return rel;
        const std::string p = path(*rel);
        mkdir(p.c_str(), 0700);
        return p;
    }
    // The names of the temporary files as the child sees them.
    std::vector<std::string> filtered(const std::string &cmd) {
        settext("");
        EXPECT_EQ(reply(filterbuf, cmd), TRUE);
        return lines();
    }
};

TEST_P(TempDirs, MadeThereAndRemoved) {
    const TempDirCase &c = GetParam();
    EnvVar d("TMPDIR", in(c.tmpdir)), t("TMP", in(c.tmp));
    const std::string dir = c.expect == "/tmp" ? c.expect : path(c.expect);
    // The filter's input and output, then the pipe's output, by their descriptors.
    const std::vector<std::string> names = filtered("readlink /proc/$$/fd/0 /proc/$$/fd/1");
    ASSERT_EQ(names.size(), 2u);
    ASSERT_EQ(reply(pipecmd, "readlink /proc/$$/fd/1"), TRUE);
    const std::vector<std::pair<std::string, std::string>> made = {
        {names[0], "fltinp"}, {names[1], "fltout"}, {text(), "command"}};
    for (const auto &m : made) {
        const std::string want = dir + "/" + m.second;
        EXPECT_EQ(m.first.substr(0, want.size()), want) << m.first;
        EXPECT_EQ(m.first.size(), want.size() + 6) << m.first;
        EXPECT_FALSE(std::filesystem::exists(m.first)) << m.first;
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, TempDirs, ::testing::ValuesIn(tempdircases), CaseName());

// ---------------------------------------------------------------------------------------
// filter-buffer

struct FilterCase {
    const char *name;
    std::string before; // with the dot marker '|'
    std::string command;
    std::string after;
    std::string answer; // keys after the reply (the answer to "Discard changes")
    bool changed;       // the buffer is marked changed before
};

std::string numbered(int n, bool reverse) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i > 0) s += '\n';
        s += std::to_string(100000 + (reverse ? n - 1 - i : i));
    }
    return s;
}

const FilterCase filtercases[] = {
    {"UpperCase", "one\ntw|o", "tr a-z A-Z", "ONE\nTWO", "", false},
    {"Sort", "pear\napple\n|fig", "sort", "apple\nfig\npear", "", false},
    {"NulBytesBothWays", std::string("a\0b|\nc", 6), "tr '\\000c' 'xd'", "axb\nd", "", false},
    {"NulBytesKept", std::string("a\0b|\n\0", 6), "cat", std::string("a\0b\n\0", 5), "", false},
    {"ManyLines", numbered(5000, true) + "|", "sort", numbered(5000, false), "", false},
    {"EmptyBuffer", "|", "echo made", "made", "", false},
    {"NoOutputEmptiesTheText", "some|", "true", "", "", false},
    {"ChangedBufferAfterYes", "o|ld", "tr o n", "nld", "y", true},
};

void PrintTo(const FilterCase &c, std::ostream *os) {
    printcase(c, os);
}

class FilterText : public ShellTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterText, ReplacedByTheOutput) {
    const FilterCase &c = GetParam();
    settext(c.before);
    std::strcpy(curbp->file_name, "notes.txt");
    if (c.changed) curbp->flags |= BUF_CHANGED;
    ASSERT_EQ(reply(filterbuf, c.command, c.answer), TRUE);
    EXPECT_EQ(text(), c.after);
    EXPECT_STREQ(curbp->file_name, "notes.txt");
    EXPECT_STREQ(curbp->name, "main");
    EXPECT_TRUE(curbp->flags & BUF_CHANGED);
    EXPECT_FALSE(curbp->modes & VIEW);
    EXPECT_EQ(curwp->dot_line, curbp->header->next);
    EXPECT_EQ(curwp->dot_offset, 0);
    EXPECT_EQ(listing("tmp"), "");
    EXPECT_EQ(windows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Shell, FilterText, ::testing::ValuesIn(filtercases), CaseName());

struct FailCase {
    const char *name;
    std::string command;
    std::string answer; // keys after the reply
    bool changed;
};

const FailCase failcases[] = {
    {"OutputFileRemoved", "tr a-z A-Z; rm \"$(readlink /proc/$$/fd/1)\"", "", false},
    // A read error: the output's name now leads to a directory.
    {"OutputUnreadable", "f=$(readlink /proc/$$/fd/1); rm \"$f\"; ln -s / \"$f\"", "", false},
    {"DiscardRefused", "tr a-z A-Z", "n", true},
    // A command that fails says nothing to trust about its output, empty or not.
    {"NonZeroExit", "tr a-z A-Z; exit 1", "", false},
    {"NonZeroExitNoOutput", "exit 3", "", false},
    {"KilledBySignal", "tr a-z A-Z; kill -9 $$", "", false},
    {"NoSuchCommand", "no-such-command-here", "", false},
    {"DiscardAborted", "tr a-z A-Z", "\x07", true},
};

void PrintTo(const FailCase &c, std::ostream *os) {
    printcase(c, os);
}

class FilterFails : public ShellTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FilterFails, LeavesTheBufferAsItWas) {
    const FailCase &c = GetParam();
    const std::string before = "first\nsec|ond\n@third";
    settext(before, '|', '@');
    std::strcpy(curbp->file_name, "notes.txt");
    curbp->modes |= WRAP;
    if (c.changed) curbp->flags |= BUF_CHANGED;
    splitwind(FALSE, 1);
    nextwind(FALSE, 1);
    gotoeob(FALSE, 1); // the other window's dot elsewhere
    Window *other = curwp;
    nextwind(FALSE, 1);
    const int flags = curbp->flags, modes = curbp->modes;
    Line *top = curwp->top_line;
    clearoutput();
    EXPECT_EQ(reply(filterbuf, c.command, c.answer), FALSE);
    EXPECT_TRUE(shown("[Execution failed]"));
    EXPECT_EQ(text('|'), "first\nsec|ond\nthird");
    ASSERT_NE(curwp->mark_line, nullptr);
    EXPECT_EQ(curwp->mark_line, curbp->header->prev);
    EXPECT_EQ(curwp->mark_offset, 0);
    EXPECT_EQ(curwp->top_line, top);
    EXPECT_EQ(other->dot_line, curbp->header);
    EXPECT_EQ(curbp->flags, flags);
    EXPECT_EQ(curbp->modes, modes);
    EXPECT_STREQ(curbp->file_name, "notes.txt");
    EXPECT_EQ(listing("tmp"), "");
}

INSTANTIATE_TEST_SUITE_P(Shell, FilterFails, ::testing::ValuesIn(failcases), CaseName());

TEST_F(ShellTest, FilterWhoseInputCannotBeWrittenFails) {
    EnvVar d("TMPDIR", path("missing"));
    settext("te|xt");
    clearoutput();
    EXPECT_EQ(reply(filterbuf, "tr a-z A-Z"), FALSE);
    EXPECT_TRUE(shown("[Cannot write filter file]"));
    EXPECT_EQ(text('|'), "te|xt");
    EXPECT_FALSE(curbp->flags & BUF_CHANGED);
}

// ---------------------------------------------------------------------------------------
// Refusals and prompts.

struct RefusalCase {
    const char *name;
    char key; // after ^X
    bool viewmode;
    const char *message;
};

const RefusalCase refusalcases[] = {
    {"ShellRestricted", 'C', false, "[That command is RESTRICTED]"},
    {"CommandRestricted", '!', false, "[That command is RESTRICTED]"},
    {"PipeRestricted", '@', false, "[That command is RESTRICTED]"},
    {"FilterRestricted", '#', false, "[That command is RESTRICTED]"},
    {"FilterInViewMode", '#', true, "[Key illegal in VIEW mode]"},
};

void PrintTo(const RefusalCase &c, std::ostream *os) {
    printcase(c, os);
}

class Refusals : public ShellTest, public ::testing::WithParamInterface<RefusalCase> {};

// The refusal comes before any prompt: the keys after it are not a reply but typed
// (or, in VIEW mode, refused) as text, and nothing runs.
TEST_P(Refusals, BeforeThePrompt) {
    const RefusalCase &c = GetParam();
    const std::string marker = path("ran");
    EnvVar sh("SHELL", "/bin/true");
    settext("");
    restricted = !c.viewmode;
    if (c.viewmode) curbp->modes |= VIEW;
    run(std::string(1, CTLX) + c.key + "touch " + marker + "\r");
    EXPECT_TRUE(shown(c.message));
    EXPECT_TRUE(shown("\a"));
    EXPECT_EQ(text(), c.viewmode ? "" : "touch " + marker + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(listing("tmp"), "");
}

INSTANTIATE_TEST_SUITE_P(Shell, Refusals, ::testing::ValuesIn(refusalcases), CaseName());

TEST_F(ShellTest, EmptyOrCancelledReplyRunsNothing) {
    const struct {
        int (*fn)(int, int);
        const char *answer;
        int result;
    } cases[] = {
        {spawncmd, "\r", FALSE},  {spawncmd, "\x07", ABORT}, {pipecmd, "\r", FALSE},
        {pipecmd, "\x07", ABORT}, {filterbuf, "\r", FALSE},  {filterbuf, "\x07", ABORT},
    };
    for (const auto &c : cases) {
        settext("te|xt");
        sgarbf = FALSE;
        keys(c.answer);
        EXPECT_EQ(c.fn(FALSE, 1), c.result) << c.answer;
        EXPECT_EQ(text('|'), "te|xt");
        EXPECT_FALSE(sgarbf);
        EXPECT_EQ(windows(), 1);
        EXPECT_EQ(listing("tmp"), "");
    }
}

// ---------------------------------------------------------------------------------------
// shell-command and i-shell: the terminal handed over and taken back.

const std::string LEAVE = "\x1b[0m\x1b[?2004l\x1b[?1049l"; // the ansi driver leaving its screen
const std::string ENTER = "\x1b[?1049h\x1b[?2004h";        // and entering it

TEST_F(ShellTest, CommandRunsOnTheNormalScreenThenWaitsForAKey) {
    const std::string out = path("out.txt");
    settext("ab|c");
    run(std::string(1, CTLX) + "!echo hi > " + out + "\rx");
    EXPECT_EQ(readfile("out.txt"), "hi\n");
    EXPECT_EQ(text('|'), "ab|c"); // the key after [End] is not executed
    const std::string &o = output();
    const size_t leave = o.find(LEAVE), end = o.find("\r\n\n[End]"), enter = o.rfind(ENTER);
    ASSERT_NE(leave, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    ASSERT_NE(enter, std::string::npos);
    EXPECT_LT(leave, end);
    EXPECT_LT(end, enter);
    // The whole screen is drawn again on the editor's screen.
    EXPECT_NE(o.find("Morvane 3.9", enter), std::string::npos);
    EXPECT_NE(o.find("abc", enter), std::string::npos);
}

TEST_F(ShellTest, CommandFromACommandLineDoesNotWait) {
    const std::string out = path("out.txt");
    settext("");
    ASSERT_EQ(runline(("shell-command \"echo hi > " + out + "\"").c_str()), TRUE);
    EXPECT_EQ(readfile("out.txt"), "hi\n");
    EXPECT_EQ(output().find("[End]"), std::string::npos);
    EXPECT_NE(output().find(ENTER), std::string::npos);
    // No key was read: the next one is typed into the text.
    run("x");
    EXPECT_EQ(text(), "x");
}

TEST_F(ShellTest, InteractiveShellIsTheShellVariable) {
    const std::string script = path("myshell");
    writefile("myshell", "#!/bin/sh\necho \"$0 $#\" > " + path("shell-ran") + "\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    EnvVar sh("SHELL", script);
    EXPECT_EQ(spawncli(FALSE, 1), TRUE);
    EXPECT_EQ(readfile("shell-ran"), script + " 0\n");
    const std::string &o = output();
    ASSERT_NE(o.find(LEAVE), std::string::npos);
    EXPECT_LT(o.find(LEAVE), o.rfind(ENTER));
    EXPECT_TRUE(sgarbf);
}

// The screen dimensions in use are kept, though opening the terminal again reports all
// of it.
TEST_F(ShellTest, ScreenSizeInUseKept) {
    ASSERT_EQ(setrows(TRUE, 12), TRUE);
    ASSERT_EQ(setcols(TRUE, 40), TRUE);
    const int maxrows = terminal.max_rows, maxcols = terminal.max_cols;
    keys("true\r ");
    EXPECT_EQ(spawncmd(FALSE, 1), TRUE);
    EXPECT_EQ(terminal.screen_rows, 11);
    EXPECT_EQ(terminal.screen_cols, 40);
    EXPECT_EQ(terminal.max_rows, maxrows);
    EXPECT_EQ(terminal.max_cols, maxcols);
}

// A resize while the child had the terminal reaches the editor on the way back, also
// when no signal told it (the test terminal sends none).
TEST_F(ShellTest, ResizeWhileTheChildRanTakenUp) {
    static int calls, rows, cols;
    calls = rows = cols = 0;
    resize_hook = [](int r, int c) {
        ++calls;
        rows = r;
        cols = c;
    };
    EnvVar sh("SHELL", "/bin/true");
    EXPECT_EQ(spawncli(FALSE, 1), TRUE);
    EXPECT_EQ(calls, 0);
    testresize(30, 100);
    EXPECT_EQ(spawncli(FALSE, 1), TRUE);
    resize_hook = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rows, 30);
    EXPECT_EQ(cols, 100);
}

// ---------------------------------------------------------------------------------------
// Signals.

// The child starts with every signal at its default action and none blocked, though the
// editor ignores or blocks some.
TEST_F(ShellTest, ChildGetsDefaultSignals) {
    struct sigaction ign {
    }, oldpipe{}, oldxfsz{}, oldhup{};
    ign.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ign, &oldpipe);
    sigaction(SIGXFSZ, &ign, &oldxfsz);
    sigaction(SIGHUP, &ign, &oldhup);
    sigset_t block, oldmask;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    sigprocmask(SIG_BLOCK, &block, &oldmask);
    const int result = reply(pipecmd, "grep -E '^Sig(Ign|Blk)' /proc/self/status");
    sigprocmask(SIG_SETMASK, &oldmask, nullptr);
    sigaction(SIGPIPE, &oldpipe, nullptr);
    sigaction(SIGXFSZ, &oldxfsz, nullptr);
    sigaction(SIGHUP, &oldhup, nullptr);
    ASSERT_EQ(result, TRUE);
    // The signals the C library keeps for itself (from 32 up to SIGRTMIN) cannot be
    // changed through sigaction; whatever the test runner left on them is inherited.
    const std::string shown = text();
    const std::string::size_type at = shown.find("SigIgn:\t");
    ASSERT_NE(at, std::string::npos) << shown;
    unsigned long long ignored = std::stoull(shown.substr(at + 8), nullptr, 16);
    for (int sig = 32; sig < SIGRTMIN; ++sig) ignored &= ~(1ULL << (sig - 1));
    EXPECT_EQ(shown.substr(0, at), "SigBlk:\t0000000000000000\n");
    EXPECT_EQ(ignored, 0ULL) << shown;
}

volatile sig_atomic_t caught = 0;
void count(int) {
    ++caught;
}

// Interrupt and quit sent while a child runs are the child's business; the editor's own
// handlers come back afterwards.
TEST_F(ShellTest, EditorIgnoresInterruptWhileTheChildRuns) {
    struct sigaction mine {
    }, oldint{}, oldquit{}, now{};
    mine.sa_handler = count;
    sigaction(SIGINT, &mine, &oldint);
    sigaction(SIGQUIT, &mine, &oldquit);
    caught = 0;
    keys("kill -INT $PPID; kill -QUIT $PPID\r ");
    EXPECT_EQ(spawncmd(FALSE, 1), TRUE);
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, count);
    sigaction(SIGQUIT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, count);
    sigaction(SIGINT, &oldint, nullptr);
    sigaction(SIGQUIT, &oldquit, nullptr);
    EXPECT_EQ(caught, 0);
}

} // namespace
