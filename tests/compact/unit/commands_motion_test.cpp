// Motion, mark and position commands on text, dot and mark.
#include "commands_cases.h"

#include <climits>
#include <cstring>

namespace {

using commandcases::Case;

// Every test in this class begins with a freshly started editor. The paging test does without the
// class because it needs a start with its own screen size.
class MotionTest : public ::testing::Test {
  protected:
    void SetUp() override { kenv::start(); }
};

TEST_F(MotionTest, Characters) {
    // A line end counts as one character: three steps from "a|bc\nd\n" pass b, c and the line end.
    // When the text runs out, dot stays as far as it came and the result is FALSE, so a failed
    // move may still have moved. A negative count goes the other way.
    const Case cases[] = {
        {"goto-bol", gotobol, FALSE, 1, "ab|c\n", "|abc\n", TRUE},
        {"goto-eol", gotoeol, FALSE, 1, "a|bc\n", "abc|\n", TRUE},
        {"forw-char over a line end", forwchar, FALSE, 1, "ab|\ncd\n", "ab\n|cd\n", TRUE},
        {"forw-char 3", forwchar, TRUE, 3, "a|bc\nd\n", "abc\n|d\n", TRUE},
        {"forw-char at the end of the buffer", forwchar, FALSE, 1, "ab\n|", "ab\n|", FALSE},
        {"forw-char goes as far as it can", forwchar, TRUE, 5, "ab|\n", "ab\n|", FALSE},
        {"forw-char -2 goes back", forwchar, TRUE, -2, "abc|\n", "a|bc\n", TRUE},
        {"back-char over a line end", backchar, FALSE, 1, "ab\n|cd\n", "ab|\ncd\n", TRUE},
        {"back-char at the start", backchar, FALSE, 1, "|ab\n", "|ab\n", FALSE},
        {"back-char goes as far as it can", backchar, TRUE, 9, "a\nb|\n", "|a\nb\n", FALSE},
        {"back-char -1 goes forward", backchar, TRUE, -1, "|ab\n", "a|b\n", TRUE},
        {"goto-bob", gotobob, FALSE, 1, "ab\ncd|\n", "|ab\ncd\n", TRUE},
        {"goto-eob", gotoeob, FALSE, 1, "|ab\ncd\n", "ab\ncd\n|", TRUE},
    };
    commandcases::run(cases);
}

TEST_F(MotionTest, LinesKeepTheGoalColumn) {
    const std::string wide(100, 'a'); // wider than the 80-column screen
    // The goal is a display column. In "\tx|y" the tab reaches column 8 and x makes it 9, so dot
    // lands after nine letters below. A goal of 3 inside the tab of "a\tb" falls back to the tab's
    // start, offset 1. The goal is capped at 79 on 80 columns and outlasts a shorter line in
    // between. Unlike character moves, line moves at either end of the buffer return TRUE.
    const Case cases[] = {
        {"the goal is at most the last screen column", forwline, FALSE, 1,
         wide.substr(0, 95) + "|" + wide.substr(95) + "\n" + wide + "\n",
         wide + "\n" + wide.substr(0, 79) + "|" + wide.substr(79) + "\n", TRUE},
        {"back-line from the end of the buffer", backline, FALSE, 1, "abc\n|", "|abc\n", TRUE},
        {"forw-line to a shorter line", forwline, FALSE, 1, "ab|c\nd\n", "abc\nd|\n", TRUE},
        {"C-N C-N keeps the goal through a short line", forwline, FALSE, 1, "abc|d\nx\nabcdef\n",
         "abcd\nx\nabc|def\n", TRUE, "", "", 0, 2},
        {"forw-line 2", forwline, TRUE, 2, "a|b\ncd\nef\n", "ab\ncd\ne|f\n", TRUE},
        {"forw-line on the last line goes to the end", forwline, FALSE, 1, "a|b\n", "ab\n|", TRUE},
        {"back-line on the first line stays", backline, FALSE, 1, "a|b\ncd\n", "a|b\ncd\n", TRUE},
        {"back-line to a shorter line", backline, FALSE, 1, "ab\nabcdef|\n", "ab|\nabcdef\n", TRUE},
        {"forw-line -1 goes up", forwline, TRUE, -1, "ab\nc|d\n", "a|b\ncd\n", TRUE},
        {"the goal is a display column: a tab counts to 8", forwline, FALSE, 1,
         "\tx|y\nabcdefghijk\n", "\txy\nabcdefghi|jk\n", TRUE},
        {"a goal inside a tab stops before it", backline, FALSE, 1, "a\tb\nabc|\n", "a|\tb\nabc\n",
         TRUE},
        {"a control character counts two", forwline, FALSE, 1, "\001b|\nabcd\n", "\001b\nabc|d\n",
         TRUE},
    };
    commandcases::run(cases);
}

// INT_MIN has no positive counterpart in an int, so turning the direction by negating the count
// would overflow. The results differ by command: character and word moves that run out of text
// give FALSE, line moves TRUE. forwdel with a negative count moves back and deletes nothing, while
// backdel deletes forward as far as the last line end.
TEST_F(MotionTest, TheMostNegativeCountRunsTheOtherWayAsFarAsItGoes) {
    const Case cases[] = {
        {"forw-char", forwchar, TRUE, INT_MIN, "ab|c\nd\n", "|abc\nd\n", FALSE},
        {"back-char", backchar, TRUE, INT_MIN, "ab|c\nd\n", "abc\nd\n|", FALSE},
        {"forw-line", forwline, TRUE, INT_MIN, "abc\nd|\n", "a|bc\nd\n", TRUE},
        {"back-line", backline, TRUE, INT_MIN, "a|bc\nd\n", "abc\nd\n|", TRUE},
        {"forw-word", forwword, TRUE, INT_MIN, "ab c|\n", "|ab c\n", FALSE},
        {"back-word", backword, TRUE, INT_MIN, "|ab c\n", "ab c\n|", FALSE},
        {"forw-del-char", forwdel, TRUE, INT_MIN, "ab|c\nd\n", "|abc\nd\n", FALSE},
        {"back-del-char", backdel, TRUE, INT_MIN, "ab|c\nd\n", "ab|\n", TRUE, "c\nd"},
    };
    commandcases::run(cases);
}

TEST_F(MotionTest, GoalOfAnEarlierLineMoveSurvives) {
    kenv::settext("|abc\nabcdef\n");
    // Acts as if the previous command had been a line move with goal 5. Dot is in column 0, so
    // landing after "abcde" shows that the stored goal wins over the present column. The flag must
    // be set again in thisflag for the next line move to carry on.
    curgoal = 5;
    lastflag = CF_LINEMOVE;
    EXPECT_EQ(forwline(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_EQ(kenv::text(), "abc\nabcde|f\n");
    EXPECT_EQ(thisflag & CF_LINEMOVE, CF_LINEMOVE);
}

TEST_F(MotionTest, GotoLine) {
    // Three lines make 4 the highest valid number, the place after the last line; 5 is refused and
    // dot stays. In a typed number, leading blanks and a plus sign are skipped and reading stops
    // at the first character that is no digit, so " \t+3x" means 3.
    const Case cases[] = {
        {"by argument", gotoline, TRUE, 2, "a|x\nb\nc\n", "ax\n|b\nc\n", TRUE},
        {"the end of the buffer is the line after the last", gotoline, TRUE, 4, "|a\nb\nc\n",
         "a\nb\nc\n|", TRUE},
        {"past that is too large", gotoline, TRUE, 5, "|a\nb\nc\n", "|a\nb\nc\n", FALSE, "", "", 0,
         1, "", "Line number too large"},
        {"zero is a bad line", gotoline, TRUE, 0, "|a\n", "|a\n", FALSE, "", "", 0, 1, "",
         "Bad line"},
        {"asked for: spaces and a plus sign", gotoline, FALSE, 1, "|a\nb\nc\n", "a\nb\n|c\n", TRUE,
         "", "", 0, 1, " \t+3x\r", "Goto line: "},
        {"asked for: a minus sign is a bad line", gotoline, FALSE, 1, "|a\nb\n", "|a\nb\n", FALSE,
         "", "", 0, 1, "-2\r", "Bad line"},
        {"asked for: an empty reply does nothing", gotoline, FALSE, 1, "a|b\n", "a|b\n", FALSE, "",
         "", 0, 1, "\r"},
    };
    commandcases::run(cases);
}

TEST_F(MotionTest, MarkAndPosition) {
    const std::string many = std::string(299, 'a') + "\n";
    // The share is the characters before dot out of all of them, line ends included: "ab|c\n" has
    // 2 of 4, so 50%, and "x\n\t|y\n" has 3 of 5, so 60%. One of 300 would round down to 0 and is
    // shown as 1%. Col counts display columns from 1, so dot after a tab is in column 9. The
    // character is in octal, 012 at the end of the buffer.
    const Case cases[] = {
        {"set-mark", setmark, FALSE, 1, "ab|c\n", "ab|~c\n", TRUE, "", "", 0, 1, "", "[Mark set]"},
        {"swap-dot-and-mark", swapmark, FALSE, 1, "a~b|c\n", "a|b~c\n", TRUE},
        {"swap without a mark", swapmark, FALSE, 1, "a|bc\n", "a|bc\n", FALSE, "", "", 0, 1, "",
         "No mark in this window"},
        {"position mid-line", showcpos, FALSE, 1, "ab|c\n", "ab|c\n", TRUE, "", "", 0, 1, "",
         "[CH:0143 Line:1 Row:1 Col:3 50% of 4]"},
        {"position in an empty buffer", showcpos, FALSE, 1, "", "|", TRUE, "", "", 0, 1, "",
         "[CH:012 Line:1 Row:1 Col:1 0% of 0]"},
        {"position at the end of the buffer", showcpos, FALSE, 1, "ab\n|", "ab\n|", TRUE, "", "", 0,
         1, "", "[CH:012 Line:2 Row:2 Col:1 100% of 3]"},
        {"position after a tab, second line", showcpos, FALSE, 1, "x\n\t|y\n", "x\n\t|y\n", TRUE,
         "", "", 0, 1, "", "[CH:0171 Line:2 Row:2 Col:9 60% of 5]"},
        {"a Latin-1 character in octal", showcpos, FALSE, 1, "|\xE9\n", "|\xE9\n", TRUE, "", "", 0,
         1, "", "[CH:0351 Line:1 Row:1 Col:1 0% of 2]"},
        {"a small share is raised to 1%", showcpos, FALSE, 1, "a|" + many.substr(1),
         "a|" + many.substr(1), TRUE, "", "", 0, 1, "", "Col:2 1% of 300]"},
    };
    commandcases::run(cases);
}

TEST_F(MotionTest, SetMarkIsSilentDuringPlayback) {
    kenv::settext("ab|c\n");
    int store[2] = {KEY_CTLX | ')', 0};
    // A set kbdmop means that a macro is being played back. It points into a local array, so it
    // must be cleared again before the test returns.
    kbdmop = store;
    EXPECT_EQ(setmark(FALSE, 1, KEY_INTERNAL), TRUE);
    kbdmop = nullptr;
    ttflush();
    EXPECT_EQ(kenv::io.take(), "");
    EXPECT_EQ(kenv::text(), "ab|~c\n");
}

struct PageCase {
    const char *what;
    Command cmd;
    int f;
    int n;
    // One number serves for both, because the test puts the window's top on dot's line before each
    // command.
    int fromtop; // window top line and dot before
    int totop;   // afterwards
};

TEST(PageTest, PagesMoveTheTopLineAndDot) {
    kenv::start(22, 80); // a 20-row window
    ASSERT_EQ(curwp->rows, 20);
    const PageCase cases[] = {
        {"C-V moves 18 lines", forwpage, FALSE, 1, 0, 18},
        {"C-U 2 C-V moves 40", forwpage, TRUE, 2, 0, 40},
        {"C-V stops on the end of the buffer", forwpage, TRUE, 9, 50, 100},
        {"M-V moves back 18", backpage, FALSE, 1, 50, 32},
        {"M-V stops on the first line", backpage, FALSE, 1, 10, 0},
        {"C-V with a negative argument goes back", forwpage, TRUE, -1, 50, 30},
        {"M-V with a negative argument goes forward", backpage, TRUE, -2, 0, 40},
        {"C-V with the most negative argument", forwpage, TRUE, INT_MIN, 50, 0},
        {"M-V with the most negative argument", backpage, TRUE, INT_MIN, 50, 100},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.what);
        kenv::settext(kenv::numbered(100, c.fromtop));
        // The paging distance is measured from the window's top, so the top is put on dot's line
        // to make the line numbers of the table hold.
        curwp->top_line = curwp->dot_line;
        EXPECT_EQ(c.cmd(c.f, c.n, KEY_INTERNAL), TRUE);
        EXPECT_EQ(kenv::text(), kenv::numbered(100, c.totop));
        EXPECT_EQ(curwp->top_line, curwp->dot_line);
        EXPECT_NE(curwp->flags & WIN_HARD, 0);
    }
}

} // namespace
