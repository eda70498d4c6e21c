// The line primitives on a bare buffer: text, dots, marks and hints after each
// insertion, split, deletion and join, with one and with two windows.
#include <climits>

#include "text_fixture.h"

using TextLines = TextTest;

TEST_F(TextLines, LallocSizesTextAreasInSixteenByteSteps) {
    const struct {
        int n, size;
    } cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48}, {1000, 1008}};
    for (const auto &c : cases) {
        Line *lp = lalloc(c.n);
        ASSERT_NE(lp, nullptr) << c.n;
        EXPECT_EQ(lp->used, c.n) << c.n;
        EXPECT_EQ(lp->size, c.size) << c.n;
        std::free(lp);
    }
}

TEST_F(TextLines, LallocRefusesImpossibleSizes) {
    EXPECT_EQ(lalloc(-1), nullptr);
    EXPECT_EQ(lalloc(INT_MAX), nullptr);
}

TEST_F(TextLines, FirstInsertIntoEmptyBufferCreatesTheFirstLine) {
    curwp->flags = 0;
    ASSERT_EQ(linsert(3, 'x'), TRUE);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"xxx"}));
    EXPECT_EQ(dot(curwp), (Pos{0, 3}));
    EXPECT_TRUE(mainbp->flags & BUF_CHANGED);
    EXPECT_EQ(curwp->flags, WIN_EDIT | WIN_MODE);
    expectring(mainbp);
    // Typing goes on in the same line.
    ASSERT_EQ(linsert(1, 'y'), TRUE);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"xxxy"}));
    EXPECT_EQ(dot(curwp), (Pos{0, 4}));
}

TEST_F(TextLines, InsertAtHeaderAwayFromOffsetZeroIsRefused) {
    curwp->dot_offset = 2; // a corrupt position: the header holds no text
    EXPECT_EQ(linsert(1, 'x'), FALSE);
    EXPECT_TRUE(lines(mainbp).empty());
}

// A negative count is refused untouched; a count of 0 inserts nothing (no line at the
// end of the buffer either) but marks the buffer changed like any insertion.
TEST_F(TextLines, ZeroOrNegativeCountInsertsNothing) {
    const struct {
        int n;
        bool athead;
        int result;
        bool changed;
    } cases[] = {{-2, false, FALSE, false},
                 {-2, true, FALSE, false},
                 {0, false, TRUE, true},
                 {0, true, TRUE, true}};
    for (const auto &c : cases) {
        setlines(mainbp, {"abc"});
        setdot(curwp, {c.athead ? 1 : 0, c.athead ? 0 : 1});
        mainbp->flags = 0;
        curwp->flags = 0;
        EXPECT_EQ(linsert(c.n, 'x'), c.result) << c.n << " " << c.athead;
        EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc"})) << c.n << " " << c.athead;
        EXPECT_EQ((mainbp->flags & BUF_CHANGED) != 0, c.changed) << c.n << " " << c.athead;
        EXPECT_EQ(curwp->flags, c.changed ? WIN_EDIT | WIN_MODE : 0) << c.n << " " << c.athead;
        EXPECT_EQ(dot(curwp), (Pos{c.athead ? 1 : 0, c.athead ? 0 : 1}));
    }
}

// The 17th character of a line outgrows its 16-byte area: the line gets a record of
// 32 bytes (wherever it now lies) and every window's top, dot and mark on it follow.
TEST_F(TextLines, SeventeenthCharacterRegrowsLineAndWindowsFollow) {
    setlines(mainbp, {"", "0123456789abcdef", "tail"});
    Window *other = addwindow(mainbp);
    Line *old = nthline(1, mainbp);
    ASSERT_EQ(old->size, 16);
    curwp->top_line = old;
    setdot(curwp, {1, 16});
    setmark(curwp, {1, 16});
    other->top_line = old;
    setdot(other, {1, 5});
    setmark(other, {1, 16});

    ASSERT_EQ(linsert(1, 'Q'), TRUE);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"", "0123456789abcdefQ", "tail"}));
    Line *moved = nthline(1, mainbp);
    EXPECT_EQ(moved->size, 32);
    for (Window *wp : {curwp, other}) EXPECT_EQ(wp->top_line, moved);
    EXPECT_EQ(curwp->dot_line, moved);
    EXPECT_EQ(dot(curwp), (Pos{1, 17}));
    EXPECT_EQ(mark(curwp), (Pos{1, 16}));
    EXPECT_EQ(dot(other), (Pos{1, 5}));
    EXPECT_EQ(mark(other), (Pos{1, 16}));
    expectring(mainbp);
}

// Inserting "XX" at offset 3 of "abcdef": only the current window's dot passes the new
// text; other dots and all marks at the insertion point stay before it.
TEST_F(TextLines, InsertMovesOnlyPositionsAfterDotAndTheCurrentDot) {
    enum Which { CURMARK, OTHERDOT, OTHERMARK };
    const struct {
        Which which;
        int before, after;
    } cases[] = {
        {CURMARK, 3, 3},  {CURMARK, 4, 6},  {CURMARK, 0, 0},   {OTHERDOT, 3, 3},  {OTHERDOT, 2, 2},
        {OTHERDOT, 4, 6}, {OTHERDOT, 6, 8}, {OTHERMARK, 3, 3}, {OTHERMARK, 5, 7},
    };
    Window *other = addwindow(mainbp);
    for (const auto &c : cases) {
        setlines(mainbp, {"abcdef"});
        setdot(curwp, {0, 3});
        Window *wp = c.which == CURMARK ? curwp : other;
        if (c.which == OTHERDOT)
            setdot(wp, {0, c.before});
        else
            setmark(wp, {0, c.before});

        ASSERT_EQ(linsert(2, 'X'), TRUE);
        EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abcXXdef"}));
        EXPECT_EQ(dot(curwp), (Pos{0, 5})) << c.which << " " << c.before;
        const Pos got = c.which == OTHERDOT ? dot(wp) : mark(wp);
        EXPECT_EQ(got, (Pos{0, c.after})) << c.which << " " << c.before;
        // Another window may show the line: both windows get a full redraw.
        EXPECT_EQ(curwp->flags, WIN_HARD | WIN_MODE);
        EXPECT_EQ(other->flags, WIN_HARD | WIN_MODE);
    }
}

TEST_F(TextLines, LchangeHintsAndChangedFlag) {
    setlines(mainbp, {"abc"});
    lchange(WIN_EDIT);
    EXPECT_EQ(curwp->flags, WIN_EDIT | WIN_MODE); // first change: the mode line too
    curwp->flags = 0;
    lchange(WIN_EDIT);
    EXPECT_EQ(curwp->flags, WIN_EDIT);
    // A window on another buffer gets nothing.
    Buffer *bp = bfind("other", true, 0);
    Window *wp = addwindow(bp);
    lchange(WIN_HARD);
    EXPECT_EQ(wp->flags, 0);
    EXPECT_FALSE(bp->flags & BUF_CHANGED);
}

// Splitting "abcdef" at each place: the head becomes a new line before the tail, dot
// ends at the start of the tail; positions before the split point go with the head.
TEST_F(TextLines, NewlineSplitsAndMovesPositions) {
    const struct {
        int doto;
        std::vector<std::string> text;
        int otherdot;
        Pos otherafter;
    } cases[] = {
        {0, {"", "abcdef"}, 0, {1, 0}}, {0, {"", "abcdef"}, 4, {1, 4}},
        {3, {"abc", "def"}, 2, {0, 2}}, {3, {"abc", "def"}, 3, {1, 0}},
        {3, {"abc", "def"}, 5, {1, 2}}, {6, {"abcdef", ""}, 6, {1, 0}},
        {6, {"abcdef", ""}, 1, {0, 1}},
    };
    Window *other = addwindow(mainbp);
    for (const auto &c : cases) {
        setlines(mainbp, {"abcdef"});
        setdot(curwp, {0, c.doto});
        setdot(other, {0, c.otherdot});
        setmark(other, {0, c.otherdot});
        Line *old = nthline(0, mainbp);
        other->top_line = old;

        ASSERT_EQ(lnewline(), TRUE);
        EXPECT_EQ(lines(mainbp), c.text) << c.doto;
        EXPECT_EQ(dot(curwp), (Pos{1, 0})) << c.doto;
        EXPECT_EQ(curwp->dot_line, old) << "the tail stays in the old record";
        EXPECT_EQ(dot(other), c.otherafter) << c.doto << " " << c.otherdot;
        EXPECT_EQ(mark(other), c.otherafter) << c.doto << " " << c.otherdot;
        EXPECT_EQ(other->top_line, nthline(0, mainbp)) << "top follows the head";
        expectring(mainbp);
    }
}

TEST_F(TextLines, NewlineAtEndOfBufferAddsEmptyLastLine) {
    setlines(mainbp, {"abc"});
    setdot(curwp, {1, 0});
    ASSERT_EQ(lnewline(), TRUE);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc", ""}));
    EXPECT_EQ(dot(curwp), (Pos{2, 0}));
    expectring(mainbp);
}

// Deleting from {"abc", "def"}: counts within a line, across line ends, up to and past
// the end of the buffer; the killed bytes when the kill flag is set.
TEST_F(TextLines, DeleteForwardTable) {
    const struct {
        Pos from;
        long n;
        bool kill;
        int result;
        std::vector<std::string> text;
        std::string killed;
        Pos dotafter;
    } cases[] = {
        {{0, 1}, 1, true, TRUE, {"ac", "def"}, "b", {0, 1}},
        {{0, 1}, 3, true, TRUE, {"adef"}, "bc\n", {0, 1}},
        {{0, 3}, 1, true, TRUE, {"abcdef"}, "\n", {0, 3}},
        {{0, 1}, 2, false, TRUE, {"a", "def"}, "", {0, 1}},
        {{0, 0}, 7, true, TRUE, {""}, "abc\ndef", {0, 0}},
        {{0, 0}, 8, true, TRUE, {}, "abc\ndef\n", {0, 0}},
        {{0, 0}, 9, true, FALSE, {}, "abc\ndef\n", {0, 0}},
        {{0, 1}, 10, true, FALSE, {"a"}, "bc\ndef", {0, 1}},
        {{1, 3}, 1, true, FALSE, {"abc", "def"}, "", {1, 3}},
        {{2, 0}, 1, true, FALSE, {"abc", "def"}, "", {2, 0}},
        {{0, 2}, 0, true, TRUE, {"abc", "def"}, "", {0, 2}},
        {{0, 2}, -1, true, FALSE, {"abc", "def"}, "", {0, 2}},
    };
    for (const auto &c : cases) {
        kdelete();
        setlines(mainbp, {"abc", "def"});
        setdot(curwp, c.from);
        EXPECT_EQ(ldelete(c.n, c.kill), c.result) << c.from << " n=" << c.n;
        EXPECT_EQ(lines(mainbp), c.text) << c.from << " n=" << c.n;
        EXPECT_EQ(killtext(), c.killed) << c.from << " n=" << c.n;
        EXPECT_EQ(dot(curwp), c.dotafter) << c.from << " n=" << c.n;
        expectring(mainbp);
    }
}

// Deleting two bytes at offset 1 of "abcdef": positions after the gap move left,
// positions inside it land on the deletion point.
TEST_F(TextLines, DeleteMovesPositionsInTheLine) {
    const struct { int before, after; } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 4}};
    Window *other = addwindow(mainbp);
    for (const auto &c : cases) {
        setlines(mainbp, {"abcdef"});
        setdot(curwp, {0, 1});
        setdot(other, {0, c.before});
        setmark(curwp, {0, c.before});
        ASSERT_EQ(ldelete(2, false), TRUE);
        EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"adef"}));
        EXPECT_EQ(dot(other), (Pos{0, c.after})) << c.before;
        EXPECT_EQ(mark(curwp), (Pos{0, c.after})) << c.before;
    }
}

TEST_F(TextLines, DelnewlineOnLastLine) {
    setlines(mainbp, {"abc"});
    setdot(curwp, {0, 3});
    EXPECT_EQ(ldelnewline(), TRUE); // a last line with text keeps its implied line end
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc"}));

    setlines(mainbp, {"abc", ""});
    Window *other = addwindow(mainbp);
    setdot(curwp, {1, 0});
    setmark(other, {1, 0});
    other->top_line = nthline(1, mainbp);
    EXPECT_EQ(ldelnewline(), TRUE); // an empty last line is removed
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(dot(curwp), (Pos{1, 0}));
    EXPECT_EQ(mark(other), (Pos{1, 0}));
    EXPECT_EQ(other->top_line, mainbp->header);
    expectring(mainbp);

    curwp->dot_line = mainbp->header; // the header has no line end to join
    curwp->dot_offset = 0;
    EXPECT_EQ(ldelnewline(), FALSE);
    expectring(mainbp);
}

// Joining a line with the next one, in the first line's area when the text fits and
// in a grown record otherwise; positions on both lines follow.
TEST_F(TextLines, DelnewlineJoinsAndMovesPositions) {
    const struct {
        std::string second;
        bool inplace;
    } cases[] = {{"de", true}, {"0123456789abc", true}, {"0123456789abcd", false}};
    Window *other = addwindow(mainbp);
    for (const auto &c : cases) {
        setlines(mainbp, {"abc", c.second, "z"});
        setdot(curwp, {0, 3});
        setmark(curwp, {0, 1});
        other->top_line = nthline(1, mainbp);
        setdot(other, {1, 2});
        setmark(other, {1, 0});

        ASSERT_EQ(ldelnewline(), TRUE);
        EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc" + c.second, "z"}));
        EXPECT_EQ(nthline(0, mainbp)->size, c.inplace ? 16 : 32) << c.second;
        EXPECT_EQ(other->top_line, nthline(0, mainbp));
        EXPECT_EQ(dot(curwp), (Pos{0, 3}));
        EXPECT_EQ(mark(curwp), (Pos{0, 1}));
        EXPECT_EQ(dot(other), (Pos{0, 5}));
        EXPECT_EQ(mark(other), (Pos{0, 3}));
        expectring(mainbp);
    }
}

// lfree moves every window's top, dot and mark, and the saved dot and mark of a buffer
// no window shows, to the start of the next line.
TEST_F(TextLines, LfreeMovesPositionsToNextLine) {
    setlines(mainbp, {"abc", "def"});
    setdot(curwp, {0, 2});
    setmark(curwp, {0, 1});
    lfree(nthline(0, mainbp));
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"def"}));
    EXPECT_EQ(curwp->top_line, nthline(0, mainbp));
    EXPECT_EQ(dot(curwp), (Pos{0, 0}));
    EXPECT_EQ(mark(curwp), (Pos{0, 0}));

    Buffer *hidden = bfind("hidden", true, 0);
    setlines(hidden, {"one", "two"});
    hidden->dot_line = hidden->mark_line = nthline(1, hidden);
    hidden->dot_offset = hidden->mark_offset = 2;
    lfree(nthline(1, hidden));
    EXPECT_EQ(hidden->dot_line, hidden->header);
    EXPECT_EQ(hidden->dot_offset, 0);
    EXPECT_EQ(hidden->mark_line, hidden->header);
    EXPECT_EQ(hidden->mark_offset, 0);
    expectring(hidden);
}

// Every primitive refuses in VIEW mode and leaves text and changed flag alone.
TEST_F(TextLines, ViewModeRefusesEveryPrimitive) {
    const struct {
        const char *name;
        int (*run)();
    } cases[] = {
        {"linsert", [] { return linsert(1, 'x'); }},  {"lnewline", [] { return lnewline(); }},
        {"ldelete", [] { return ldelete(2, true); }}, {"ldelnewline", [] { return ldelnewline(); }},
        {"yank", [] { return yank(FALSE, 1); }},
    };
    kinsert('k');
    for (const auto &c : cases) {
        setlines(mainbp, {"abc", "def"});
        setdot(curwp, {0, 3});
        mainbp->modes = VIEW;
        EXPECT_EQ(c.run(), FALSE) << c.name;
        EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc", "def"})) << c.name;
        EXPECT_FALSE(mainbp->flags & BUF_CHANGED) << c.name;
        EXPECT_EQ(killtext(), "k") << c.name;
    }
}

// An insertion that cannot be allocated is reported and leaves the text as it was.
TEST_F(TextLines, FailedAllocationLeavesTextUnchanged) {
    setlines(mainbp, {"abc"});
    setdot(curwp, {0, 1});
    clearoutput();
    EXPECT_EQ(linsert(INT_MAX - 1, 'x'), FALSE);
    EXPECT_NE(output().find("[OUT OF MEMORY]"), std::string::npos);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(dot(curwp), (Pos{0, 1}));
    curwp->dot_line = mainbp->header;
    curwp->dot_offset = 0;
    EXPECT_EQ(linsert(INT_MAX, 'x'), FALSE);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc"}));
    expectring(mainbp);
}

TEST_F(TextLines, LgettextCutsAt127Characters) {
    for (int len : {0, 1, 126, 127, 128, 200}) {
        std::string text;
        for (int i = 0; i < len; ++i) text += static_cast<char>('a' + i % 26);
        setlines(mainbp, {text});
        EXPECT_EQ(std::string(lgettext()), text.substr(0, 127)) << len;
    }
    curwp->dot_line = mainbp->header; // the end of the buffer reads as an empty line
    EXPECT_STREQ(lgettext(), "");
}
