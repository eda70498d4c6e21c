// Cursor movement: the column rule and the position helpers, character, line, page and
// paragraph motion with the goal column, goto-line and the mark.
#include "edit_fixture.h"

#include <climits>

namespace {

using EditMotion = EditTest;

// The offset counts bytes and the column counts screen cells, starting at 0 for both; the line is
// given without its line end, which the test adds.
struct ColumnCase {
    const char *line;
    int offset;
    int col;
};

// A tab runs to the next multiple of 8, and a control character or 0x7f takes two columns. So
// "x\x1f\t" goes 1, 3, 8, and a tab that starts at column 8 ends at 16.
TEST_F(EditMotion, DotcolFollowsTheColumnRule) {
    // Some literals are split after a hex escape because the escape takes in the hex digits that
    // follow it: "\x01b" would be the single byte 0x1b.
    const ColumnCase cases[] = {
        {"abc", 3, 3},
        {"\tx", 1, 8},
        {"ab\tx", 3, 8},
        {"1234567\tx", 8, 8},
        {"12345678\tx", 9, 16},
        {"\t\t", 2, 16},
        {"a\x01"
         "b",
         2, 3},
        {"\x1b", 1, 2},
        {"\x7f"
         "a",
         1, 2},
        {"\xe9\x80\xff", 3, 6},
        {"", 0, 0},
        {"x\x1f\t", 3, 8},
    };
    for (const ColumnCase &c : cases) {
        put(std::string(c.line) + "\n");
        // The text has no dot marker, so put leaves dot at the line's start and the byte offset is
        // set by hand.
        curwp->dot_offset = c.offset;
        EXPECT_EQ(dotcol(), c.col) << "line \"" << c.line << "\" offset " << c.offset;
        EXPECT_EQ(linecol(curwp->dot_line, c.offset), c.col);
    }
}

struct GoalCase {
    const char *line;
    int goal;
    int offset;
};

// The result is the offset of the character whose columns include the goal, or the line's length
// when the line is too short. In "a\x02b" the control character covers columns 1 and 2, so goal 2
// gives offset 1 and goal 3 gives offset 2.
TEST_F(EditMotion, GetgoalFindsTheCharacterSpanningTheGoal) {
    const GoalCase cases[] = {
        {"\tabc", 5, 0},
        {"\tabc", 7, 0},
        {"\tabc", 8, 1},
        {"a\x02"
         "b",
         3, 2},
        {"a\x02"
         "b",
         2, 1},
        {"abc", 10, 3},
        {"\xe9x", 1, 1},
        {"", 4, 0},
        {"abc", 0, 0},
        {"ab\x7f"
         "c",
         4, 3},
    };
    for (const GoalCase &c : cases) {
        put(std::string(c.line) + "\n");
        // getgoal takes the goal from this global, not from an argument, so it has to be set
        // before the call.
        curgoal = c.goal;
        EXPECT_EQ(getgoal(curwp->dot_line), c.offset) << "\"" << c.line << "\" goal " << c.goal;
    }
}

struct SetcolCase {
    const char *line;
    int goal;
    int offset;
    int result;
};

// Unlike getgoal, setdotcol passes the character that spans the goal: in "\tab" goal 4 lies inside
// the tab, and dot stops after it at offset 1, column 8. A line that ends before the goal leaves
// dot at its end and gives FALSE.
TEST_F(EditMotion, SetdotcolStopsAtTheFirstOffsetReachingTheGoal) {
    const SetcolCase cases[] = {
        {"\tab", 4, 1, TRUE},
        {"\tab", 9, 2, TRUE},
        {"ab", 5, 2, FALSE},
        {"ab", 2, 2, TRUE},
        {"a\x01"
         "b",
         2, 2, TRUE},
        {"", 0, 0, TRUE},
        {"", 1, 0, FALSE},
        {"abc", 0, 0, TRUE},
    };
    for (const SetcolCase &c : cases) {
        put(std::string(c.line) + "\n");
        // Dot starts away from offset 0 where the line is long enough, so the "abc" case with goal
        // 0 shows that the scan begins at the line's start and not at dot.
        curwp->dot_offset = 1 < curwp->dot_line->used ? 1 : 0;
        EXPECT_EQ(setdotcol(c.goal), c.result) << "\"" << c.line << "\" goal " << c.goal;
        EXPECT_EQ(curwp->dot_offset, c.offset) << "\"" << c.line << "\" goal " << c.goal;
    }
}

// Numbers start at 1. Dot after the last line end counts as one line more, so three lines give 4
// there and an empty buffer gives 1.
TEST_F(EditMotion, DotlinenoCountsTheEndOfTheBufferAsALine) {
    const std::pair<const char *, int> cases[] = {
        {"|", 1}, {"|a\nb\nc\n", 1}, {"a\nb\nc|\n", 3}, {"a\nb\nc\n|", 4}, {"a\n|\n", 2},
    };
    for (const auto &c : cases) {
        put(c.first);
        EXPECT_EQ(dotlineno(), c.second) << c.first;
    }
}

// At a line end or at the end of the buffer there is no character under dot, so the answer is
// FALSE even right after a letter.
TEST_F(EditMotion, InwordTakesLettersAndDigitsOnly) {
    const std::pair<const char *, int> cases[] = {
        {"|a\n", TRUE},     {"|Z\n", TRUE},  {"|5\n", TRUE},  {"|_\n", FALSE}, {"| \n", FALSE},
        {"|\xe9\n", FALSE}, {"a|\n", FALSE}, {"a\n|", FALSE}, {"|-\n", FALSE},
    };
    for (const auto &c : cases) {
        put(c.first);
        EXPECT_EQ(inword(), c.second) << c.first;
    }
}

// Leading blanks are skipped, and a minus may be followed by a plus but not the other way round.
// Trailing characters, even a blank, make the result 0, which a caller can't tell from a real
// zero. Large values wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1.
TEST_F(EditMotion, StrintReadsSignedDecimalsAndRejectsAnythingElse) {
    const std::pair<const char *, int> cases[] = {
        {"42", 42},  {"  \t7", 7}, {"-12", -12},      {"+5", 5},
        {"-+5", -5}, {"", 0},      {"abc", 0},        {"12x", 0},
        {"12 ", 0},  {"+-5", 0},   {"4294967297", 1}, {"2147483648", INT_MIN},
        {"007", 7},
    };
    for (const auto &c : cases) EXPECT_EQ(strint(c.first), c.second) << c.first;
}

TEST_F(EditMotion, CharacterAndLineEndMotion) {
    // A count that runs out of text still moves dot as far as it can, but gives FALSE. Crossing a
    // line end costs one: from "a|b\ncd", four steps pass b, the line end, c and d. A negative
    // count moves the other way.
    const CommandCase cases[] = {
        {"backward-character", TRUE, 4, "a\nb|c\n", "|a\nbc\n", FALSE},
        {"backward-character", TRUE, 2, "a\nb|c\n", "a|\nbc\n", TRUE},
        {"backward-character", TRUE, -2, "a|bc\n", "abc|\n", TRUE},
        {"backward-character", FALSE, 1, "|a\n", "|a\n", FALSE},
        {"backward-character", FALSE, 1, "a\n|", "a|\n", TRUE},
        {"forward-character", FALSE, 1, "ab|\n", "ab\n|", TRUE},
        {"forward-character", FALSE, 1, "ab\n|", "ab\n|", FALSE},
        {"forward-character", TRUE, 4, "a|b\ncd\n", "ab\ncd|\n", TRUE},
        {"forward-character", TRUE, 9, "a|b\n", "ab\n|", FALSE},
        {"forward-character", TRUE, 0, "a|b\n", "a|b\n", TRUE},
        {"beginning-of-line", FALSE, 1, "ab|c\n", "|abc\n", TRUE},
        {"end-of-line", FALSE, 1, "a|bc\n", "abc|\n", TRUE},
        {"beginning-of-file", FALSE, 1, "a\nb|@c\n", "|a\nb@c\n", TRUE},
        {"end-of-file", FALSE, 1, "a@\nb|c\n", "a@\nbc\n|", TRUE},
        {"beginning-of-file", FALSE, 1, "|", "|", TRUE},
    };
    // The cases name no kill text, so this also checks that motion leaves the kill buffer empty.
    runcases(cases);
}

// The window hints the motion commands leave: a move to another line asks for the
// window to follow dot, a move within the line asks for nothing, and the jumps to the
// ends of the buffer ask for a full redraw.
TEST_F(EditMotion, MotionLeavesTheWindowHints) {
    struct HintCase {
        const char *command;
        int f, n;
        const char *before;
        int flags;
    };
    // The hint doesn't depend on dot really moving: next-line with a count of 0 leaves WIN_MOVE,
    // while a line move that fails leaves nothing.
    const HintCase cases[] = {
        {"beginning-of-line", FALSE, 1, "a\nbc|d\n", 0},
        {"end-of-line", FALSE, 1, "a\nb|cd\n", 0},
        {"backward-character", FALSE, 1, "a\nbc|d\n", 0},
        {"backward-character", FALSE, 1, "a\n|bcd\n", WIN_MOVE},
        {"forward-character", FALSE, 1, "|a\nbcd\n", 0},
        {"forward-character", FALSE, 1, "a|\nbcd\n", WIN_MOVE},
        {"next-line", TRUE, 0, "ab|c\nd\n", WIN_MOVE},
        {"next-line", FALSE, 1, "abc\nd\n|", 0},
        {"previous-line", FALSE, 1, "a|bc\nd\n", 0},
        {"next-paragraph", TRUE, 0, "a|b\n", WIN_MOVE},
        {"previous-paragraph", FALSE, 1, "|", WIN_MOVE},
        {"beginning-of-file", FALSE, 1, "a\nb|\n", WIN_HARD},
        {"end-of-file", FALSE, 1, "|", WIN_HARD},
        {"set-mark", FALSE, 1, "a@b|\n", 0},
        {"exchange-point-and-mark", FALSE, 1, "a@b|\n", WIN_MOVE},
    };
    for (const HintCase &c : cases) {
        // put clears the window flags as its last step, so what is compared below comes from the
        // command alone.
        put(c.before);
        lastflag = 0;
        cmd(c.command, c.f, c.n);
        EXPECT_EQ(curwp->flags, c.flags) << c.command << " on \"" << c.before << "\"";
    }
}

TEST_F(EditMotion, LineMotionAtTheEnds) {
    // A line move fails only when it can't move at all. Five lines down from the second of three
    // ends at the end of the buffer with TRUE, but the same command given there is FALSE.
    const CommandCase cases[] = {
        {"next-line", TRUE, 5, "a\n|b\nc\n", "a\nb\nc\n|", TRUE},
        {"next-line", FALSE, 1, "a\nb\n|", "a\nb\n|", FALSE},
        {"next-line", FALSE, 1, "|", "|", FALSE},
        {"previous-line", FALSE, 1, "a|b\nc\n", "a|b\nc\n", FALSE},
        {"previous-line", TRUE, 9, "ab\ncd\ne|f\n", "a|b\ncd\nef\n", TRUE},
        {"previous-line", FALSE, 1, "ab\ncd\n|", "ab\n|cd\n", TRUE},
        {"previous-line", TRUE, -1, "a|b\ncd\n", "ab\nc|d\n", TRUE},
        {"next-line", TRUE, -2, "ab\ncd\ne|f\n", "a|b\ncd\nef\n", TRUE},
    };
    runcases(cases);
}

TEST_F(EditMotion, GoalColumnSurvivesShortLinesWithinARun) {
    // Dot is at column 10, which becomes the goal of the run. "xyz" and "\tq" end at columns 3 and
    // 9, so dot stops at their ends, yet the longer line between them gets column 10 again.
    put("0123456789|ab\nxyz\n0123456789ab\n\tq\n");
    run("\x0e");
    EXPECT_EQ(show(), "0123456789ab\nxyz|\n0123456789ab\n\tq\n");
    run("\x0e");
    EXPECT_EQ(show(), "0123456789ab\nxyz\n0123456789|ab\n\tq\n");
    run("\x0e");
    EXPECT_EQ(show(), "0123456789ab\nxyz\n0123456789ab\n\tq|\n");
    run("\x10\x10");
    EXPECT_EQ(show(), "0123456789ab\nxyz|\n0123456789ab\n\tq\n");
    // Another command ends the run: the next line move takes its column from dot.
    run("\x02\x0e");
    // The backward move left dot at offset 2 of "xyz", so the new goal is 2.
    EXPECT_EQ(show(), "0123456789ab\nxyz\n01|23456789ab\n\tq\n");
    // Up arrow and down arrow keys are the same commands.
    run("\x1b[B");
    // Column 2 falls inside the tab, so dot stands on the tab itself; the goal remains 2 for the
    // move back up.
    EXPECT_EQ(show(), "0123456789ab\nxyz\n0123456789ab\n|\tq\n");
    run("\x1b[A");
    EXPECT_EQ(show(), "0123456789ab\nxyz\n01|23456789ab\n\tq\n");
    // A line move that fails is no line move: the next one takes its column from dot,
    // here the end of the short first line.
    put("ab\n01234567|89\n");
    // Without this the first move would continue the run above and use its goal of 2, not column
    // 8.
    lastflag = 0;
    run("\x10\x10\x0e");
    EXPECT_EQ(show(), "ab\n01|23456789\n");
}

TEST_F(EditMotion, GoalColumnCountsTabsAndControlCharacters) {
    put("abcde|f\n\tx\na\x02"
        "bcdef\n");
    // The goal is 5. The tab spans it, so dot lands at offset 0; on the last line the control
    // character takes two columns, which puts d at column 5.
    run("\x0e");
    EXPECT_EQ(show(), "abcdef\n|\tx\na\x02"
                      "bcdef\n");
    run("\x0e");
    EXPECT_EQ(show(), "abcdef\n\tx\na\x02"
                      "bc|def\n");
}

// A buffer of lines "0" to "count - 1".
std::string numbered(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::to_string(i) + "\n";
    return s;
}

struct PageCase {
    const char *command;
    int rows;
    int f, n;
    int top;    // top line before
    int newtop; // top line (and dot line) after
};

TEST_F(EditMotion, PagesMoveTheTopLine) {
    const PageCase cases[] = {
        {"next-page", 10, FALSE, 1, 0, 8},      {"next-page", 10, TRUE, 2, 0, 20},
        {"next-page", 10, TRUE, -1, 30, 20},    {"next-page", 1, FALSE, 1, 0, 1},
        {"next-page", 2, FALSE, 1, 0, 1},       {"next-page", 10, FALSE, 1, 95, 100},
        {"next-page", 10, TRUE, 0, 5, 5},       {"previous-page", 10, FALSE, 1, 30, 22},
        {"previous-page", 10, TRUE, 2, 30, 10}, {"previous-page", 10, FALSE, 1, 3, 0},
        {"previous-page", 10, TRUE, -1, 0, 10}, {"previous-page", 2, FALSE, 1, 7, 6},
    };
    for (const PageCase &c : cases) {
        put(numbered(100));
        curwp->rows = c.rows;
        curwp->top_line = nthline(c.top);
        // Dot starts below the top line and off column 0, so the checks on dot mean something even
        // for a count of 0, where the top line stays.
        curwp->dot_line = nthline(c.top + 1);
        curwp->dot_offset = 1;
        // The page command starts as if inside a run of line moves. cmd then replaces lastflag by
        // the flags the command itself set, which is what the check below reads.
        lastflag = CF_LINEMOVE;
        EXPECT_EQ(cmd(c.command, c.f, c.n), TRUE) << c.command << " from " << c.top;
        // A page move ends a run of line moves: the next one takes its column from dot.
        EXPECT_EQ(lastflag & CF_LINEMOVE, 0) << c.command << " from " << c.top;
        EXPECT_EQ(lineindex(curwp->top_line), c.newtop) << c.command << " from " << c.top;
        EXPECT_EQ(curwp->dot_line, curwp->top_line);
        EXPECT_EQ(curwp->dot_offset, 0);
        EXPECT_TRUE(curwp->flags & WIN_HARD);
    }
}

// The search for a word always makes its first move, so dot on the last word character
// of a paragraph goes on to the end of the next one.
TEST_F(EditMotion, NextParagraphFromTheLastWordCharacterGoesOn) {
    // In "aa|a" the first move passes the last a, so the search continues to "bbb". With no later
    // word, as in "ab|c", dot ends after the text it started in.
    const CommandCase cases[] = {
        {"next-paragraph", FALSE, 1, "aa|a\n\nbbb\n", "aaa\n\nbbb|\n", TRUE},
        {"next-paragraph", FALSE, 1, "one tw|o\n  three\n", "one two\n  three|\n", TRUE},
        {"next-paragraph", FALSE, 1, "a|\n\nb\n", "a\n\nb|\n", TRUE},
        {"next-paragraph", FALSE, 1, "ab|c\n", "abc|\n", TRUE},
    };
    runcases(cases);
}

TEST_F(EditMotion, ParagraphMotion) {
    // Going back lands on the first word character of the paragraph, not on its indentation or
    // punctuation, as "  -- |x" shows. An empty line or an indented line separates paragraphs.
    // Going forward stops at the end of the paragraph's last line.
    const CommandCase cases[] = {
        {"previous-paragraph", FALSE, 1, "one two\nthree\n\nfour\nfi|ve\n",
         "one two\nthree\n\n|four\nfive\n", TRUE},
        {"previous-paragraph", FALSE, 1, "one\n  two\nthr|ee\n", "one\n  |two\nthree\n", TRUE},
        {"previous-paragraph", TRUE, 2, "a b\n\nc\n\nd|\n", "a b\n\n|c\n\nd\n", TRUE},
        {"previous-paragraph", TRUE, 3, "a b\n\nc\n\nd|\n", "|a b\n\nc\n\nd\n", TRUE},
        {"previous-paragraph", FALSE, 1, "one\n\n|two\n", "|one\n\ntwo\n", TRUE},
        {"previous-paragraph", FALSE, 1, "  -- x|\n", "  -- |x\n", TRUE},
        {"next-paragraph", FALSE, 1, "o|ne\ntwo\n\nthree\n", "one\ntwo|\n\nthree\n", TRUE},
        {"next-paragraph", FALSE, 1, "one\n|\n\ntwo\nthree\n\nx\n", "one\n\n\ntwo\nthree|\n\nx\n",
         TRUE},
        {"next-paragraph", FALSE, 1, "one\ntwo\n\tthr|ee\nfour\n", "one\ntwo\n\tthree\nfour|\n",
         TRUE},
        {"next-paragraph", TRUE, 2, "|aa\n\nb\n\nc\n", "aa\n\nb|\n\nc\n", TRUE},
        {"next-paragraph", TRUE, -1, "a\n\nb|c\n", "a\n\n|bc\n", TRUE},
        {"next-paragraph", FALSE, 1, "|", "|", TRUE},
        {"next-paragraph", FALSE, 1, "a\nb\n|", "a\nb|\n", TRUE},
    };
    runcases(cases);
}

struct GotoCase {
    const char *reply;
    const char *after;
    int result;
};

TEST_F(EditMotion, GotoLineAtItsPrompt) {
    // A number past the last line goes to the end of the buffer, so 4 and 99 act alike on three
    // lines. Zero, negative numbers and replies that aren't numbers leave dot alone.
    const GotoCase cases[] = {
        {"3\r", "a\nbc\n|de\n", TRUE},    {" +2\r", "a\n|bc\nde\n", TRUE},
        {"1\r", "|a\nbc\nde\n", TRUE},    {"99\r", "a\nbc\nde\n|", TRUE},
        {"abc\r", "a\nb|c\nde\n", FALSE}, {"2x\r", "a\nb|c\nde\n", FALSE},
        {"0\r", "a\nb|c\nde\n", FALSE},   {"-1\r", "a\nb|c\nde\n", FALSE},
        {"4\r", "a\nbc\nde\n|", TRUE},
    };
    for (const GotoCase &c : cases) {
        put("a\nb|c\nde\n");
        // goto-line keeps the goal column after a line move, so the flag is cleared to make dot
        // land at the line's start.
        lastflag = 0;
        keys(c.reply);
        EXPECT_EQ(cmd("goto-line"), c.result) << c.reply;
        EXPECT_EQ(show(), c.after) << c.reply;
    }
}

TEST_F(EditMotion, GotoLineCancelledOrEmptySaysAborted) {
    // The last reply types a digit and erases it, which counts as empty. Only the cancel key gives
    // ABORT; an empty reply gives FALSE with the same message.
    const std::pair<const char *, int> cases[] = {
        {"\x07", ABORT}, {"\r", FALSE}, {"1\x7f\r", FALSE}};
    for (const auto &c : cases) {
        put("a\nb|c\n");
        keys(c.first);
        clearoutput();
        EXPECT_EQ(cmd("goto-line"), c.second);
        EXPECT_TRUE(shown("[Aborted]"));
        EXPECT_EQ(show(), "a\nb|c\n");
    }
}

TEST_F(EditMotion, GotoLineWithAnArgumentAndInAnEmptyBuffer) {
    put("a\nb\nc|\n");
    EXPECT_EQ(cmd("goto-line", TRUE, 2), TRUE);
    EXPECT_EQ(show(), "a\n|b\nc\n");
    EXPECT_EQ(cmd("goto-line", TRUE, 0), FALSE);
    put("|");
    EXPECT_EQ(cmd("goto-line", TRUE, 1), FALSE);
    EXPECT_EQ(show(), "|");
}

TEST_F(EditMotion, GotoLineKeepsTheGoalOfALineMoveRun) {
    put("abcdef\nabc|def\nabcdef\n");
    run("\x0e\x1bg1\r");
    EXPECT_EQ(show(), "abc|def\nabcdef\nabcdef\n");
    // After any other command the column is that of the line start.
    run("\x06\x1bg3\r");
    EXPECT_EQ(show(), "abcdef\nabcdef\n|abcdef\n");
}

TEST_F(EditMotion, MarkIsSetAndExchanged) {
    put("ab|c\nde\n");
    clearoutput();
    EXPECT_EQ(cmd("exchange-point-and-mark"), FALSE);
    EXPECT_TRUE(shown("No mark in this window"));
    EXPECT_EQ(cmd("set-mark"), TRUE);
    EXPECT_TRUE(shown("[Mark set]"));
    EXPECT_EQ(show(), "ab|@c\nde\n");
    cmd("next-line");
    EXPECT_EQ(cmd("exchange-point-and-mark"), TRUE);
    // The line move had put dot after "de", so the exchange leaves the mark there and dot back
    // before c.
    EXPECT_EQ(show(), "ab|c\nde@\n");
    EXPECT_EQ(cmd("exchange-point-and-mark"), TRUE);
    EXPECT_EQ(show(), "ab@c\nde|\n");
}

// INT_MIN has no positive counterpart in an int, so plain negation would overflow. Taken as the
// largest positive count in the other direction, it makes backward-character run forward off the
// end, giving FALSE, and next-line climb to the first line, giving TRUE.
TEST_F(EditMotion, TheMostNegativeCountIsTheLargestPositiveOne) {
    put("ab|c\nd\n");
    EXPECT_EQ(cmd("backward-character", TRUE, INT_MIN), FALSE);
    EXPECT_EQ(show(), "abc\nd\n|");
    EXPECT_EQ(cmd("next-line", TRUE, INT_MIN), TRUE);
    EXPECT_EQ(show(), "|abc\nd\n");
}

} // namespace
