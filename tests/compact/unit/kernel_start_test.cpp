// Starting and leaving: the first buffer and window, quit with and without changed
// buffers, and the fatal start-up exit.
#include "kernel_env.h"

#include <string>

namespace {

TEST(Edinit, FirstBufferListBufferAndWindow) {
    kenv::start(30, 100);
    kenv::keep();
    // Empties the buffer list, so that the checks below see only what edinit itself links into it.
    bheadp = nullptr;
    edinit("first");
    ASSERT_NE(curbp, nullptr);
    EXPECT_STREQ(curbp->name, "first");
    EXPECT_EQ(bheadp, curbp);
    EXPECT_EQ(curbp->next, nullptr);
    EXPECT_EQ(curbp->windows, 1);
    ASSERT_NE(blistp, nullptr);
    EXPECT_STREQ(blistp->name, "");
    EXPECT_NE(bheadp, blistp) << "the list buffer is not in the buffer list";
    EXPECT_EQ(wheadp, curwp);
    EXPECT_EQ(curwp->next, nullptr);
    EXPECT_EQ(curwp->buffer, curbp);
    EXPECT_EQ(curwp->top_line, curbp->header);
    EXPECT_EQ(curwp->dot_line, curbp->header);
    EXPECT_EQ(curwp->dot_offset, 0);
    EXPECT_EQ(curwp->mark_line, nullptr);
    EXPECT_EQ(curwp->top_row, 0);
    // 30 rows less the mode line and the echo line.
    EXPECT_EQ(curwp->rows, 28);
    EXPECT_EQ(curwp->force_row, 0);
    EXPECT_EQ(curwp->flags, WIN_MODE | WIN_HARD);
}

class QuitDeathTest : public testing::Test {
  protected:
    // In this style the child process runs the test again from its start, so the set-up before
    // each EXPECT_EXIT is repeated there.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(QuitDeathTest, UnchangedBuffersQuitAtOnce) {
    kenv::start();
    EXPECT_EXIT(kenv::run("C-x C-c"), testing::ExitedWithCode(0), "");
}

TEST_F(QuitDeathTest, AChangedBufferAsksFirst) {
    kenv::start();
    kenv::run("a");
    kenv::run("C-x C-c n RET");
    EXPECT_EQ(kenv::echoline(), "Quit [y/n]? n");
    kenv::io.type(kenv::keys("C-g"));
    EXPECT_EQ(quit(FALSE, 1, KEY_INTERNAL), ABORT);
    // The exit happens in a child process; here the session goes on with its buffer still changed,
    // which the next check needs.
    EXPECT_EXIT(kenv::run("C-x C-c y RET"), testing::ExitedWithCode(0), "");
    // A bare C-u is the argument 4, hence the exit code.
    EXPECT_EXIT(kenv::run("C-u C-x C-c"), testing::ExitedWithCode(4), "")
        << "with an argument it does not ask, and exits with the argument";
}

TEST_F(QuitDeathTest, QuitRestoresTheTerminal) {
    kenv::start();
    // The child reports on its way out whether the terminal was left and closed.
    EXPECT_EXIT(
        {
            atexit([] {
                // atexit takes a plain function, so the lambda captures nothing and reads the
                // global kenv::io. Its report goes to stderr, the stream that the death test
                // matches.
                const std::string &out = kenv::io.output;
                const std::string leave = "\x1b[0m\x1b[?2004l\x1b[?1049l";
                bool left = out.size() >= leave.size() &&
                            out.compare(out.size() - leave.size(), leave.size(), leave) == 0;
                fprintf(stderr, "open=%d left=%d", kenv::io.isopen ? 1 : 0, left ? 1 : 0);
            });
            quit(TRUE, 0, KEY_INTERNAL);
        },
        testing::ExitedWithCode(0), "^open=0 left=1$");
}

// The expected text also fixes the order: the message with the code as four hex digits comes
// first, and the exit handler then finds the terminal closed.
TEST_F(QuitDeathTest, AbortRestoresTheTerminalThenReports) {
    kenv::start();
    EXPECT_EXIT(
        {
            atexit([] { fprintf(stderr, "open=%d", kenv::io.isopen ? 1 : 0); });
            abort(0x0ABC);
        },
        testing::ExitedWithCode(1), "^User abort at 0ABC\nopen=0$");
}

} // namespace
