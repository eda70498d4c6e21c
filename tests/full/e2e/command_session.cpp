// What a user sees of the command loop in a real terminal beyond the cases of
// cases/command-*.case and cases/leaving-*.case: leaving on a signal with the terminal
// restored, resizing, the reverse-video mode line, and the command-line switches that
// answer without a terminal.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

#include "e2e_util.h"

namespace {

using e2e::modeline;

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
