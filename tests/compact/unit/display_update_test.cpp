// The screen update beyond single rows: mode lines, reframing, the cursor position,
// full repaints and resizing the screen, on the test terminal.
#include "display_testenv.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testenv::vrow;

// `n` numbered lines "line 0\n" ..., with dot at the start of line `dotline`.
std::string numbered(int n, int dotline) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i == dotline ? "|line " : "line ") + std::to_string(i) + "\n";
    return s;
}

// The text of the window's top line.
std::string topline(const Window *wp) {
    return std::string(wp->top_line->text(), static_cast<size_t>(llength(wp->top_line)));
}

// A row's text padded with blanks to the screen width.
std::string padded(std::string s) {
    s.resize(static_cast<size_t>(ncol), ' ');
    return s;
}

class UpdateTest : public ::testing::Test {
  protected:
    void SetUp() override { testenv::open(); }
};

struct ModeCase {
    const char *what;
    int flags;
    const char *file;
    bool message;
    std::string row;
};

TEST_F(UpdateTest, ModeLine) {
    const ModeCase cases[] = {
        {"unchanged, no file", 0, "", false, " Morvane test"},
        {"changed, with a file", BUF_CHANGED, "src/a.c", false, "*Morvane test File:src/a.c"},
        {"a message waiting", 0, "", true, padded(" Morvane test").substr(0, 74) + "[Msg]"},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.what);
        testenv::buf->flags = c.flags;
        std::strcpy(testenv::buf->file_name, c.file);
        newmsgf = c.message ? TRUE : FALSE;
        curwp->flags |= WIN_MODE;
        testenv::paint();
        EXPECT_EQ(vrow(22), padded(c.row));
        EXPECT_EQ(vscreen[22]->colour, COLOUR_MODE);
    }
}

TEST_F(UpdateTest, MessageMarkGoesOnceTheQueueIsRead) {
    ASSERT_EQ(writemsg("first"), TRUE);
    testenv::paint();
    EXPECT_EQ(vrow(22).substr(74, 5), "[Msg]");
    testenv::io.type(" ");
    EXPECT_EQ(readmsg(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_EQ(vrow(22), padded(" Morvane test"));
    EXPECT_EQ(pscreen[22]->text[74], ' '); // and the terminal was told
}

struct FrameCase {
    const char *what;
    int fromtop;   // the window shows 100 lines from this one
    int dotline;   // then dot goes to the start of this line
    int force_row; // with WIN_FORCE when not 0
    std::string top;
    int cursorrow;
};

// Line i of the buffer (0 is the first).
Line *nthline(int i) {
    Line *lp = lforw(curbp->header);
    while (i-- > 0) lp = lforw(lp);
    return lp;
}

TEST_F(UpdateTest, ReframesSoDotIsOnTheRowAsked) {
    const FrameCase cases[] = {
        {"dot below the window goes to the middle row", 0, 50, 0, "line 39", 11},
        {"dot above the window goes to the middle row", 30, 20, 0, "line 9", 11},
        {"near the start the first line stays on top", 30, 5, 0, "line 0", 5},
        {"dot still visible keeps the frame", 0, 21, 0, "line 0", 21},
        {"force_row 1 puts dot on the first row", 0, 10, 1, "line 10", 0},
        {"force_row -1 puts dot on the last row", 0, 30, -1, "line 9", 21},
        {"force_row beyond the window is held to its last row", 0, 30, 40, "line 9", 21},
        {"force_row far below zero is held to the first row", 0, 30, -40, "line 30", 0},
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.what);
        testenv::settext(numbered(100, 0));
        curwp->top_line = curwp->dot_line = nthline(c.fromtop);
        testenv::paint();
        ASSERT_EQ(topline(curwp), "line " + std::to_string(c.fromtop));
        curwp->dot_line = nthline(c.dotline);
        curwp->dot_offset = 0;
        curwp->flags |= WIN_MOVE;
        if (c.force_row != 0) {
            curwp->force_row = c.force_row;
            curwp->flags |= WIN_FORCE;
        }
        testenv::paint();
        EXPECT_EQ(topline(curwp), c.top);
        EXPECT_EQ(ttrow, c.cursorrow);
        EXPECT_EQ(vrow(0), padded(c.top));
        EXPECT_EQ(curwp->force_row, 0);
        EXPECT_EQ(curwp->flags, 0);
    }
}

struct CursorCase {
    const char *what;
    std::string text;
    int col;
};

TEST_F(UpdateTest, CursorColumnAtDot) {
    const CursorCase cases[] = {
        {"plain characters", "abc|d\n", 3},
        {"a tab goes to the next multiple of 8", "ab\t|x\n", 8},
        {"a control character counts two", "a\001|b\n", 3},
        {"tab after a control character", "\001\tb\001c|\n", 12},
        {"beyond the edge the cursor stays in the last column", std::string(100, 'w') + "|\n", 79},
        {"dot at the end of the buffer", "abc\n|", 0},
    };
    for (const CursorCase &c : cases) {
        SCOPED_TRACE(c.what);
        testenv::settext(c.text);
        testenv::paint();
        EXPECT_EQ(ttcol, c.col);
    }
}

TEST_F(UpdateTest, FullRepaintClearsAndDrawsEveryRow) {
    testenv::settext("one\ntwo\n");
    testenv::paint();
    epresf = TRUE;
    sgarbf = TRUE;
    const std::string out = testenv::paint();
    // Colour always sent (remembered colour forgotten), home, erase, then the rows.
    const std::string head = std::string("\033q") + "\033Y  " + "\033J";
    EXPECT_EQ(out.substr(0, head.size()), head);
    EXPECT_NE(out.find("one"), std::string::npos);
    EXPECT_NE(out.find("\033Y6 \033p Morvane test"), std::string::npos);
    EXPECT_FALSE(sgarbf);
    EXPECT_FALSE(epresf);
}

TEST_F(UpdateTest, ResizeRebuildsImagesAndFitsWindows) {
    testenv::settext(numbered(100, 0));
    // Two windows on the buffer: rows 0-9 and 11-21, the second current.
    Window *second = new Window(*curwp);
    curwp->rows = 10;
    curwp->next = second;
    second->top_row = 11;
    second->rows = 11;
    testenv::buf->windows = 2;
    curwp = second;
    testenv::paint();

    // Shrinking to 10 rows leaves no room for the second window; the screen is
    // repainted while the key is awaited.
    testenv::io.resize(10, 40);
    testenv::io.type("x");
    EXPECT_EQ(ttgetc(), 'x');
    EXPECT_EQ(nrow, 10);
    EXPECT_EQ(ncol, 40);
    EXPECT_EQ(wheadp->next, nullptr);
    EXPECT_EQ(curwp, wheadp);
    EXPECT_EQ(testenv::buf->windows, 1);
    EXPECT_EQ(curwp->rows, 8);
    EXPECT_FALSE(sgarbf);
    const std::string out = testenv::io.take();
    EXPECT_EQ(out.substr(0, 8), "\033q\033Y  \033J");
    EXPECT_NE(out.find("\033Y( \033p Morvane test"), std::string::npos);
    EXPECT_EQ(vrow(8).size(), 40u);
    EXPECT_EQ(vrow(8), padded(" Morvane test"));
    EXPECT_EQ(vrow(7), padded("line 7"));

    // Growing gives the window every row above the echo line.
    testenv::io.resize(40, 120);
    testenv::io.type("y");
    EXPECT_EQ(ttgetc(), 'y');
    EXPECT_EQ(curwp->rows, 38);
    EXPECT_EQ(vrow(38), padded(" Morvane test"));
    EXPECT_EQ(vrow(37), padded("line 37"));
    EXPECT_EQ(pscreen[37]->text[119], ' ');
}

} // namespace
