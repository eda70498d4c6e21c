// The window commands: how they split, delete, grow and shrink windows, move between
// and within them, and fit them to the screen size, with the layout checked after
// every command.
#include <climits>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "window/window.h"

namespace {

class WindowTest : public EditorTest {
  protected:
    // A buffer of 100 lines "0" .. "99", shown from line 0 with dot there.
    void SetUp() override {
        EditorTest::SetUp();
        savedwin = nullptr;
        std::string t;
        for (int i = 0; i < 100; ++i) t += std::to_string(i) + (i < 99 ? "\n" : "");
        settext(t);
    }

    // The layout as "top+rows" per window, the current one marked with "*".
    static std::string layout() {
        std::string s;
        for (const Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            if (!s.empty()) s += ' ';
            s += std::to_string(wp->top_row) + "+" + std::to_string(wp->rows);
            if (wp == curwp) s += '*';
        }
        return s;
    }

    // What is wrong with the window list; empty when the layout holds: the windows
    // tile the rows above the message line, each with a text row; curwp is a member
    // and shows curbp; every buffer's count of windows is right.
    static std::string broken() {
        std::string why;
        int row = 0;
        bool current = false;
        for (const Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            if (wp->top_row != row) why += "gap before " + std::to_string(wp->top_row) + "; ";
            if (wp->rows < 1) why += "no text row at " + std::to_string(wp->top_row) + "; ";
            row = wp->top_row + wp->rows + 1;
            current = current || wp == curwp;
        }
        if (row != terminal.screen_rows) why += "bottom mode line not on the last row; ";
        if (!current) why += "curwp not in the list; ";
        if (curwp != nullptr && curwp->buffer != curbp) why += "curbp is not curwp's buffer; ";
        for (const Buffer *bp = bheadp; bp != nullptr; bp = bp->next) {
            int shown = 0;
            for (const Window *wp = wheadp; wp != nullptr; wp = wp->next) shown += wp->buffer == bp;
            if (shown != bp->windows) why += std::string("count of ") + bp->name + "; ";
        }
        return why;
    }

    // Puts dot on line n of the current window.
    static void dotto(int n) {
        curwp->dot_line = nthline(n);
        curwp->dot_offset = 0;
    }

    // Runs a command and checks the layout afterwards.
    static int cmd(CommandFn fn, int f, int n) {
        const int result = fn(f, n);
        EXPECT_EQ(broken(), "") << funcname(fn) << " " << layout();
        return result;
    }
};

TEST_F(WindowTest, SplitKeepsTheHalfWithDot) {
    const struct {
        int dot;  // dot's distance from the top line
        int f, n; // the argument
        const char *layout;
        int top; // the top line of both windows afterwards
    } cases[] = {
        {5, FALSE, 1, "0+10* 11+11", 0},  {15, FALSE, 1, "0+10 11+11*", 11},
        {10, FALSE, 1, "0+10* 11+11", 1}, // dot would sit on the new mode line
        {15, TRUE, 1, "0+10* 11+11", 0},  {5, TRUE, 2, "0+10 11+11*", 11},
    };
    for (const auto &c : cases) {
        onlywind(FALSE, 1);
        curwp->top_line = nthline(0);
        dotto(c.dot);
        EXPECT_EQ(cmd(splitwind, c.f, c.n), TRUE);
        EXPECT_EQ(layout(), c.layout) << c.dot << " " << c.n;
        for (const Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            EXPECT_EQ(lineindex(wp->top_line), c.top) << c.dot << " " << c.n;
            EXPECT_EQ(wp->dot_line, nthline(c.dot));
            EXPECT_EQ(wp->flags & (WIN_MODE | WIN_HARD), WIN_MODE | WIN_HARD);
        }
        EXPECT_EQ(curbp->windows, 2);
    }
}

TEST_F(WindowTest, SplitNeedsThreeRowsAndTakesTheGlobalColours) {
    global_fore = 3;
    global_back = 4;
    ASSERT_EQ(cmd(splitwind, FALSE, 1), TRUE);
    EXPECT_EQ(wheadp->next->fore_colour, 3);
    EXPECT_EQ(wheadp->next->back_colour, 4);
    ASSERT_EQ(cmd(resizewind, TRUE, 2), TRUE);
    EXPECT_EQ(layout(), "0+2* 3+19");
    clearoutput();
    EXPECT_EQ(cmd(splitwind, FALSE, 1), FALSE);
    EXPECT_TRUE(shown("Cannot split a 2 line window")) << output();
    ASSERT_EQ(cmd(resizewind, TRUE, 3), TRUE);
    EXPECT_EQ(cmd(splitwind, FALSE, 1), TRUE);
    EXPECT_EQ(layout(), "0+1* 2+1 4+18");
}

TEST_F(WindowTest, DeleteWindowGivesItsRowsToANeighbour) {
    cmd(splitwind, TRUE, 1); // 0+10* 11+11
    cmd(nextwind, FALSE, 1);
    cmd(splitwind, TRUE, 1); // 0+10 11+5* 17+5
    ASSERT_EQ(layout(), "0+10 11+5* 17+5");
    const struct {
        int window; // 1-based, the one to delete
        const char *before;
        const char *after;
    } cases[] = {
        {2, "0+10 11+5* 17+5", "0+16* 17+5"}, // the window above takes them
        {1, "0+16* 17+5", "0+22*"},           // the top one gives them to the one below
    };
    for (const auto &c : cases) {
        cmd(nextwind, TRUE, c.window);
        ASSERT_EQ(layout(), c.before);
        EXPECT_EQ(cmd(killwind, FALSE, 1), TRUE);
        EXPECT_EQ(layout(), c.after);
    }
    clearoutput();
    EXPECT_EQ(cmd(killwind, FALSE, 1), FALSE);
    EXPECT_TRUE(shown("Can not delete this window"));
}

TEST_F(WindowTest, TheTopWindowsRowsGoDownWithoutMovingTheLowerText) {
    cmd(splitwind, TRUE, 1);
    Window *lower = wheadp->next;
    lower->top_line = nthline(40);
    lower->dot_line = nthline(45);
    cmd(killwind, FALSE, 1);
    EXPECT_EQ(curwp, lower);
    EXPECT_EQ(lineindex(curwp->top_line), 40); // its text now starts higher on the screen
}

TEST_F(WindowTest, DeletingTheLastWindowOfABufferKeepsItsDotInTheBuffer) {
    cmd(splitwind, TRUE, 1);
    Buffer *other = bfind("other", true, 0);
    switchbuffer(other);
    settext("a\nb\nc|c");
    cmd(killwind, FALSE, 1);
    EXPECT_EQ(other->windows, 0);
    EXPECT_EQ(other->dot_line, other->header->next->next->next);
    EXPECT_EQ(other->dot_offset, 1);
    switchbuffer(other);
    EXPECT_EQ(text('|'), "a\nb\nc|c");
}

TEST_F(WindowTest, GrowAndShrinkTradeRowsWithANeighbour) {
    cmd(splitwind, TRUE, 1); // 0+10* 11+11
    cmd(resizewind, TRUE, 18);
    ASSERT_EQ(layout(), "0+18* 19+3");
    const struct {
        CommandFn fn;
        int window, n, result;
        const char *layout;
        const char *message;
    } cases[] = {
        {enlargewind, 1, 3, FALSE, "0+18* 19+3", "Impossible change"},
        {enlargewind, 1, 2, TRUE, "0+20* 21+1", nullptr},
        {shrinkwind, 1, -1, FALSE, "0+20* 21+1", "Impossible change"}, // grows by 1
        {shrinkwind, 1, 5, TRUE, "0+15* 16+6", nullptr},
        {shrinkwind, 2, 6, FALSE, "0+15 16+6*", "Impossible change"},
        {shrinkwind, 2, 2, TRUE, "0+17 18+4*", nullptr}, // the bottom one trades upward
        {enlargewind, 2, 16, TRUE, "0+1 2+20*", nullptr},
        {enlargewind, 2, -19, TRUE, "0+20 21+1*", nullptr},
        {resizewind, 2, 1, TRUE, "0+20 21+1*", nullptr},
    };
    for (const auto &c : cases) {
        cmd(nextwind, TRUE, c.window);
        clearoutput();
        EXPECT_EQ(cmd(c.fn, TRUE, c.n), c.result) << funcname(c.fn) << " " << c.n;
        EXPECT_EQ(layout(), c.layout) << funcname(c.fn) << " " << c.n;
        if (c.message != nullptr) {
            EXPECT_TRUE(shown(c.message)) << funcname(c.fn) << output();
        }
    }
    cmd(onlywind, FALSE, 1);
    clearoutput();
    EXPECT_EQ(cmd(enlargewind, TRUE, 1), FALSE);
    EXPECT_TRUE(shown("Only one window"));
    EXPECT_EQ(cmd(shrinkwind, TRUE, 1), FALSE);
    EXPECT_EQ(cmd(resizewind, FALSE, 5), TRUE); // without an argument nothing happens
    EXPECT_EQ(layout(), "0+22*");
}

TEST_F(WindowTest, GrowingAndShrinkingKeepTheVisibleTextInPlace) {
    cmd(splitwind, TRUE, 1); // 0+10* 11+11
    Window *upper = wheadp, *lower = wheadp->next;
    lower->top_line = nthline(50);
    upper->top_line = nthline(20);
    cmd(enlargewind, TRUE, 3); // the lower window loses its first rows
    EXPECT_EQ(lineindex(lower->top_line), 53);
    cmd(shrinkwind, TRUE, 5);
    EXPECT_EQ(lineindex(lower->top_line), 48);
    cmd(nextwind, FALSE, 1); // now the bottom window grows upward
    cmd(enlargewind, TRUE, 2);
    EXPECT_EQ(lineindex(lower->top_line), 46);
    EXPECT_EQ(lineindex(upper->top_line), 20);
    // Stepping back stops at the first line.
    lower->top_line = nthline(1);
    cmd(enlargewind, TRUE, 4);
    EXPECT_EQ(lineindex(lower->top_line), 0);
}

TEST_F(WindowTest, NextAndPreviousWindowCountAndWrap) {
    cmd(splitwind, TRUE, 1);
    cmd(splitwind, TRUE, 1);
    ASSERT_EQ(layout(), "0+4* 5+5 11+11");
    const struct {
        CommandFn fn;
        int f, n, result;
        const char *layout;
    } cases[] = {
        {nextwind, TRUE, -1, TRUE, "0+4 5+5 11+11*"},
        {nextwind, FALSE, 1, TRUE, "0+4* 5+5 11+11"}, // from the bottom to the top
        {prevwind, FALSE, 1, TRUE, "0+4 5+5 11+11*"}, // from the top to the bottom
        {prevwind, FALSE, 1, TRUE, "0+4 5+5* 11+11"},
        {nextwind, TRUE, 4, FALSE, "0+4 5+5* 11+11"},
        {nextwind, TRUE, 0, FALSE, "0+4 5+5* 11+11"},
        {nextwind, TRUE, -4, FALSE, "0+4 5+5* 11+11"},
        {nextwind, TRUE, 1, TRUE, "0+4* 5+5 11+11"},
        {prevwind, TRUE, 1, TRUE, "0+4 5+5 11+11*"}, // counts from the bottom
        {prevwind, TRUE, 3, TRUE, "0+4* 5+5 11+11"},
    };
    for (const auto &c : cases) {
        clearoutput();
        EXPECT_EQ(cmd(c.fn, c.f, c.n), c.result) << funcname(c.fn) << " " << c.n;
        EXPECT_EQ(layout(), c.layout) << funcname(c.fn) << " " << c.n;
        if (c.result == FALSE) {
            EXPECT_TRUE(shown("Window number out of range"));
        }
    }
}

TEST_F(WindowTest, MovingTheViewUpAndDown) {
    const struct {
        int top, dot; // before
        CommandFn fn;
        int n;
        int newtop, newdot; // 100: the header
    } cases[] = {
        {0, 3, mvupwind, 1, 0, 3},     // at the first line nothing moves
        {10, 15, mvupwind, 4, 6, 15},  // dot stays in view
        {10, 15, mvdnwind, 5, 15, 15}, // dot on the top row stays
        {10, 15, mvdnwind, 6, 16, 27}, // dot scrolled off goes to the middle
        {10, 15, mvupwind, -6, 16, 27},
        {10, 12, mvdnwind, 500, 100, 100}, // the end of the buffer at the top
        {90, 95, mvupwind, 200, 0, 11},
    };
    for (const auto &c : cases) {
        curwp->top_line = nthline(c.top);
        dotto(c.dot);
        EXPECT_EQ(cmd(c.fn, TRUE, c.n), TRUE);
        EXPECT_EQ(lineindex(curwp->top_line), c.newtop) << c.top << " " << c.n;
        EXPECT_EQ(lineindex(curwp->dot_line), c.newdot) << c.top << " " << c.n;
    }
}

TEST_F(WindowTest, DeleteOtherWindowsKeepsTheTextOnItsRows) {
    cmd(splitwind, TRUE, 1);
    cmd(splitwind, TRUE, 2); // 0+4 5+5* 11+11
    curwp->top_line = nthline(30);
    EXPECT_EQ(cmd(onlywind, FALSE, 1), TRUE);
    EXPECT_EQ(layout(), "0+22*");
    EXPECT_EQ(lineindex(curwp->top_line), 25);
    EXPECT_EQ(curbp->windows, 1);
}

TEST_F(WindowTest, ChangeScreenSizeRemovesWindowsThatWouldHaveNoTextRow) {
    cmd(splitwind, TRUE, 1);
    cmd(nextwind, FALSE, 1);
    cmd(splitwind, TRUE, 1);
    cmd(splitwind, TRUE, 1);
    ASSERT_EQ(layout(), "0+10 11+2* 14+2 17+5");
    const struct {
        int f, n, result;
        const char *layout;
    } cases[] = {
        {TRUE, 23, TRUE, "0+10 11+2* 14+2 17+4"},
        // The window starting on row 17, where the new bottom mode line goes, would
        // keep no text row: it goes, and the window above takes that row.
        {TRUE, 19, TRUE, "0+10 11+2* 14+3"},
        {TRUE, 18, TRUE, "0+10 11+2* 14+2"},
        {TRUE, 16, TRUE, "0+10 11+3*"}, // the same on row 14
        {TRUE, 2, FALSE, "0+10 11+3*"},
        {TRUE, 25, FALSE, "0+10 11+3*"},
        {FALSE, 1, TRUE, "0+10 11+11*"}, // without an argument: the whole screen
        {TRUE, 3, TRUE, "0+1*"},         // the current window went: the top one is current
        {TRUE, 24, TRUE, "0+22*"},
    };
    for (const auto &c : cases) {
        clearoutput();
        EXPECT_EQ(cmd(setrows, c.f, c.n), c.result) << c.n;
        EXPECT_EQ(layout(), c.layout) << c.n;
        if (c.result == FALSE) {
            EXPECT_TRUE(shown("%Screen size out of range")) << output();
        }
    }
}

TEST_F(WindowTest, ChangeScreenWidthSetsTheScrollFields) {
    const struct {
        int f, n, result, cols, margin, scroll;
    } cases[] = {
        {TRUE, 50, TRUE, 50, 5, 40}, {TRUE, 9, FALSE, 50, 5, 40}, {TRUE, 81, FALSE, 50, 5, 40},
        {TRUE, 10, TRUE, 10, 1, 8},  {FALSE, 1, TRUE, 80, 8, 64},
    };
    for (const auto &c : cases) {
        clearoutput();
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) wp->flags = 0;
        EXPECT_EQ(cmd(setcols, c.f, c.n), c.result) << c.n;
        EXPECT_EQ(terminal.screen_cols, c.cols);
        EXPECT_EQ(terminal.margin, c.margin);
        EXPECT_EQ(terminal.scroll_size, c.scroll);
        if (c.result == FALSE) {
            EXPECT_TRUE(shown("%Screen width out of range"));
        } else {
            EXPECT_EQ(curwp->flags, WIN_MODE | WIN_HARD | WIN_MOVE);
        }
    }
}

TEST_F(WindowTest, ATerminalResizeFitsScreenAndWindows) {
    cmd(splitwind, TRUE, 1);
    cmd(nextwind, FALSE, 1);
    cmd(splitwind, TRUE, 1); // 0+10 11+5* 17+5
    const struct {
        int rows, cols;
        const char *layout;
    } cases[] = {
        {30, 100, "0+10 11+5* 17+11"},
        {15, 40, "0+10 11+2*"},
        {2, 5, "0+1*"}, // too small: the smallest screen the windows fit on
        {24, 80, "0+22*"},
    };
    for (const auto &c : cases) {
        resizescreen(c.rows, c.cols);
        EXPECT_EQ(broken(), "") << c.rows;
        EXPECT_EQ(layout(), c.layout) << c.rows;
        const int rows = c.rows < 3 ? 3 : c.rows, cols = c.cols < 10 ? 10 : c.cols;
        EXPECT_EQ(terminal.max_rows, rows - 1);
        EXPECT_EQ(terminal.screen_rows, rows - 1);
        EXPECT_EQ(terminal.max_cols, cols);
        EXPECT_EQ(terminal.screen_cols, cols);
        EXPECT_EQ(terminal.margin, cols / 10);
        EXPECT_TRUE(sgarbf);
        update(TRUE); // the screen can be drawn at the new size
    }
}

TEST_F(WindowTest, SaveAndRestoreWindow) {
    clearoutput();
    EXPECT_EQ(cmd(restwind, FALSE, 1), FALSE); // nothing saved yet
    EXPECT_TRUE(shown("[No such window exists]"));
    cmd(splitwind, TRUE, 1);
    Window *first = curwp;
    cmd(savewind, FALSE, 1);
    cmd(nextwind, FALSE, 1);
    EXPECT_EQ(cmd(restwind, FALSE, 1), TRUE);
    EXPECT_EQ(curwp, first);
    cmd(killwind, FALSE, 1);
    clearoutput();
    EXPECT_EQ(cmd(restwind, FALSE, 1), FALSE);
    EXPECT_TRUE(shown("[No such window exists]"));
}

TEST_F(WindowTest, ScrollNextPagesTheOtherWindowAndComesBack) {
    cmd(splitwind, TRUE, 1); // 0+10* 11+11
    Window *here = curwp, *other = curwp->next;
    EXPECT_EQ(cmd(scrollnextdown, FALSE, 1), TRUE);
    EXPECT_EQ(curwp, here);
    EXPECT_EQ(lineindex(other->top_line), 9); // a page is the height less two lines
    EXPECT_EQ(cmd(scrollnextup, TRUE, 1), TRUE);
    EXPECT_EQ(lineindex(other->top_line), 0);
    EXPECT_EQ(lineindex(here->top_line), 0);
    cmd(onlywind, FALSE, 1);
    EXPECT_EQ(cmd(scrollnextdown, FALSE, 1), TRUE); // alone, the window pages itself
    EXPECT_EQ(lineindex(curwp->top_line), 20);
}

TEST_F(WindowTest, PopupWindowAndTheRowOfDot) {
    Window *popup = wpopup();
    EXPECT_EQ(broken(), "");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup, curwp);
    EXPECT_EQ(layout(), "0+10* 11+11");
    EXPECT_EQ(wpopup(), popup); // with two windows, the first that is not current
    cmd(nextwind, FALSE, 1);
    EXPECT_EQ(wpopup(), wheadp);
    curwp->top_line = nthline(40);
    const struct { int dot, row; } rows[] = {{40, 1}, {41, 2}, {50, 11}};
    for (const auto &r : rows) {
        dotto(r.dot);
        EXPECT_EQ(dotwinrow(), r.row);
    }
    cmd(onlywind, FALSE, 1);
    cmd(setrows, TRUE, 3); // one text row: too small to split
    EXPECT_EQ(wpopup(), nullptr);
}

TEST_F(WindowTest, RedrawCommandsLeaveHints) {
    sgarbf = FALSE;
    curwp->flags = 0;
    EXPECT_EQ(refresh(FALSE, 1), TRUE);
    EXPECT_TRUE(sgarbf);
    EXPECT_EQ(refresh(TRUE, 5), TRUE);
    EXPECT_EQ(curwp->force_row, 0);
    EXPECT_EQ(curwp->flags, WIN_FORCE);
    const struct { int f, n, force; } cases[] = {{TRUE, 3, 3}, {TRUE, -2, -2}, {FALSE, 1, 0}};
    for (const auto &c : cases) {
        curwp->flags = 0;
        EXPECT_EQ(reposition(c.f, c.n), TRUE);
        EXPECT_EQ(curwp->force_row, c.force);
        EXPECT_EQ(curwp->flags, WIN_FORCE);
    }
}

// The most negative argument has no negation in 32 bits: each command that turns a
// negative count into the opposite command takes it as the largest positive count.
TEST_F(WindowTest, TheMostNegativeArgumentCountsAsTheLargestOpposite) {
    cmd(splitwind, TRUE, 1); // 0+10* 11+11
    const struct {
        CommandFn fn;
        int result;
        const char *message;
    } refused[] = {
        {enlargewind, FALSE, "Impossible change"},
        {shrinkwind, FALSE, "Impossible change"},
        {resizewind, FALSE, "Impossible change"},
        {prevwind, FALSE, "Window number out of range"},
    };
    for (const auto &c : refused) {
        clearoutput();
        EXPECT_EQ(cmd(c.fn, TRUE, INT_MIN), c.result) << funcname(c.fn);
        EXPECT_TRUE(shown(c.message)) << funcname(c.fn) << output();
        EXPECT_EQ(layout(), "0+10* 11+11") << funcname(c.fn);
    }
    // Down by the most negative count is up as far as the buffer goes.
    curwp->top_line = nthline(50);
    dotto(55);
    EXPECT_EQ(cmd(mvdnwind, TRUE, INT_MIN), TRUE);
    EXPECT_EQ(lineindex(curwp->top_line), 0);
}

} // namespace
