// The screen update beyond single rows: mode lines, reframing, the cursor position,
// full repaints and resizing the screen, on the test terminal.
#include "kernel_env.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using kenv::numbered;
using kenv::vrow;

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
    void SetUp() override { kenv::start(24, 80, &vt52driver, "test"); }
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
        curbp->flags = c.flags;
        std::strcpy(curbp->file_name, c.file);
        newmsgf = c.message ? TRUE : FALSE;
        curwp->flags |= WIN_MODE;
        kenv::paint();
        EXPECT_EQ(vrow(22), padded(c.row));
        EXPECT_EQ(vscreen[22]->colour, COLOUR_MODE);
    }
}

TEST_F(UpdateTest, MessageMarkGoesOnceTheQueueIsRead) {
    ASSERT_EQ(writemsg("first"), TRUE);
    kenv::paint();
    EXPECT_EQ(vrow(22).substr(74, 5), "[Msg]");
    kenv::io.type(" ");
    EXPECT_EQ(readmsg(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_EQ(vrow(22), padded(" Morvane test"));
    EXPECT_TRUE(blankcell(pscreen[22]->text[74])); // and the terminal was told
}

struct FrameCase {
    const char *what;
    int fromtop;   // the window shows 100 lines from this one
    int dotline;   // then dot goes to the start of this line
    int force_row; // with WIN_FORCE when not 0
    std::string top;
    int cursorrow;
};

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
        kenv::settext(numbered(100, 0));
        curwp->top_line = curwp->dot_line = kenv::lineno(c.fromtop);
        kenv::paint();
        ASSERT_EQ(topline(curwp), "line " + std::to_string(c.fromtop));
        curwp->dot_line = kenv::lineno(c.dotline);
        curwp->dot_offset = 0;
        curwp->flags |= WIN_MOVE;
        if (c.force_row != 0) {
            curwp->force_row = c.force_row;
            curwp->flags |= WIN_FORCE;
        }
        kenv::paint();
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
        kenv::settext(c.text);
        kenv::paint();
        EXPECT_EQ(ttcol, c.col);
    }
}

TEST_F(UpdateTest, FullRepaintClearsAndDrawsEveryRow) {
    kenv::settext("one\ntwo\n");
    kenv::paint();
    epresf = TRUE;
    sgarbf = TRUE;
    const std::string out = kenv::paint();
    // Colour always sent (remembered colour forgotten), home, erase, then the rows.
    const std::string head = std::string("\033q") + "\033Y  " + "\033J";
    EXPECT_EQ(out.substr(0, head.size()), head);
    EXPECT_NE(out.find("one"), std::string::npos);
    EXPECT_NE(out.find("\033Y6 \033p Morvane test"), std::string::npos);
    EXPECT_FALSE(sgarbf);
    EXPECT_FALSE(epresf);
}

TEST_F(UpdateTest, ResizeRebuildsImagesAndFitsWindows) {
    kenv::settext(numbered(100, 0));
    // Two windows on the buffer: rows 0-9 and 11-21, the second current.
    Window *second = new Window(*curwp);
    curwp->rows = 10;
    curwp->next = second;
    second->top_row = 11;
    second->rows = 11;
    curbp->windows = 2;
    curwp = second;
    kenv::paint();

    // Shrinking to 10 rows leaves no room for the second window; the screen is
    // repainted while the key is awaited.
    kenv::io.resize(10, 40);
    kenv::io.type("x");
    EXPECT_EQ(ttgetc(), 'x');
    EXPECT_EQ(nrow, 10);
    EXPECT_EQ(ncol, 40);
    EXPECT_EQ(wheadp->next, nullptr);
    EXPECT_EQ(curwp, wheadp);
    EXPECT_EQ(curbp->windows, 1);
    EXPECT_EQ(curwp->rows, 8);
    EXPECT_FALSE(sgarbf);
    const std::string out = kenv::io.take();
    EXPECT_EQ(out.substr(0, 8), "\033q\033Y  \033J");
    EXPECT_NE(out.find("\033Y( \033p Morvane test"), std::string::npos);
    EXPECT_EQ(vrow(8).size(), 40u);
    EXPECT_EQ(vrow(8), padded(" Morvane test"));
    EXPECT_EQ(vrow(7), padded("line 7"));

    // Growing gives the window every row above the echo line.
    kenv::io.resize(40, 120);
    kenv::io.type("y");
    EXPECT_EQ(ttgetc(), 'y');
    EXPECT_EQ(curwp->rows, 38);
    EXPECT_EQ(vrow(38), padded(" Morvane test"));
    EXPECT_EQ(vrow(37), padded("line 37"));
    EXPECT_TRUE(blankcell(pscreen[37]->text[119]));
}

} // namespace
