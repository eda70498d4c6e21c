// The screen update's output: the bytes sent after small edits (one character, a
// changed middle, the erase-to-end threshold), a full repaint after sgarbf, giving way
// to typed-ahead keys, reframing around dot, and horizontal scrolling of a long line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor_fixture.h"

namespace {

// A row of the virtual or physical image as text.
std::string rowtext(const VideoRow *image, int row) {
    return std::string(reinterpret_cast<const char *>(image[row].text), terminal.screen_cols);
}

std::string padded(const std::string &s) {
    return s + std::string(terminal.screen_cols - s.size(), ' ');
}

class ScreenUpdate : public EditorTest {
  protected:
    // Brings the screen up to date and forgets what that wrote; the buffer counts as
    // changed already, so later edits leave the mode line alone. The mode line is drawn
    // last, in black on white; the terminal is then put back to the text colours, as
    // the first text row or message written after it would.
    void paint() {
        curbp->flags |= BUF_CHANGED;
        curwp->flags |= WIN_MODE;
        update(true);
        setcolours(global_fore, global_back);
        clearoutput();
    }
    static void movedot(int offset) {
        curwp->dot_offset = offset;
        curwp->flags |= WIN_MOVE;
    }
};

struct EditCase {
    const char *what;
    const char *text; // the text before the edit, with the dot marker
    int from;         // where dot is moved after the paint, before the edit; -1 nowhere
    std::function<void()> edit;
    const char *bytes; // what the update after the edit writes
    const char *row;   // the first row afterwards, trailing blanks removed
};

TEST_F(ScreenUpdate, SmallEditsWriteOnlyWhatChanged) {
    const EditCase cases[] = {
        {"a character typed at the cursor", "hello|", -1, [] { linsert(1, '!'); }, "!", "hello!"},
        {"a character replaced in the middle of the row, the cursor elsewhere", "abcdefgh|", 3,
         [] {
             ldelete(1, false);
             linsert(1, 'X');
         },
         "\x1b[1;4HX", "abcXefgh"},
        {"a changed middle: prefix and suffix are not rewritten", "aaaa |bbbb cccc", -1,
         [] {
             ldelete(4, false);
             linsert(4, 'B');
         },
         "BBBB", "aaaa BBBB cccc"},
        {"more than three trailing blanks are erased", "abc|defghij", -1, [] { ldelete(7, false); },
         "\x1b[K", "abc"},
        {"three trailing blanks are written", "abc|def", -1, [] { ldelete(3, false); },
         "   \x1b[1;4H", "abc"},
        {"text before the blanks is written, then the rest erased", "ab|cdefgh xyz", -1,
         [] { ldelete(6, false); }, " xyz\x1b[K\x1b[1;3H", "ab xyz"},
        {"a suffix with text is never erased", "a|XXXXXXXb", -1,
         [] {
             ldelete(7, false);
             linsert(7, ' ');
         },
         "       ", "a       b"},
    };
    for (const EditCase &c : cases) {
        settext(c.text);
        paint();
        if (c.from >= 0) movedot(c.from); // the cursor stays where it was
        c.edit();
        update(false);
        EXPECT_EQ(output(), c.bytes) << c.what;
        std::string row = rowtext(pscreen, 0);
        EXPECT_EQ(row, padded(c.row)) << c.what;
        EXPECT_EQ(row, rowtext(vscreen, 0)) << c.what;
    }
}

TEST_F(ScreenUpdate, ARowAfterTheModeLineSwitchesColoursWithOnePair) {
    settext("text|");
    paint();
    curbp->modes |= WRAP;
    curwp->flags |= WIN_MODE;
    update(false);
    EXPECT_EQ(cur_fore, 0);
    EXPECT_EQ(cur_back, 7);
    clearoutput();
    linsert(1, 'x');
    update(false);
    EXPECT_EQ(output(), "\x1b[37;40mx");
}

TEST_F(ScreenUpdate, NothingChangedWritesNothingAndAMoveOnlyMovesTheCursor) {
    settext("first line\nsecond |line");
    paint();
    update(false);
    EXPECT_EQ(output(), "");
    movedot(0);
    update(false);
    EXPECT_EQ(output(), "\x1b[2;1H");
    EXPECT_EQ(vscreen[1].flags & ROW_CHANGED, 0);
}

TEST_F(ScreenUpdate, GarbageRepaintsEverything) {
    settext("first line\nsecond line|");
    paint();
    sgarbf = TRUE;
    update(false);
    const std::string &out = output();
    EXPECT_EQ(out.rfind("\x1b[1;1H", 0), 0u) << out;
    size_t clear = out.find("\x1b[J");
    ASSERT_NE(clear, std::string::npos);
    EXPECT_LT(clear, out.find("first line"));
    EXPECT_NE(out.find("second line"), std::string::npos);
    EXPECT_NE(out.find("== main =="), std::string::npos);
    EXPECT_EQ(sgarbf, FALSE);
    for (int row = 0; row < terminal.screen_rows; ++row) {
        EXPECT_EQ(rowtext(pscreen, row), rowtext(vscreen, row)) << row;
        EXPECT_EQ(vscreen[row].flags & ROW_CHANGED, 0) << row;
    }
    EXPECT_EQ(rowtext(pscreen, 1), padded("second line"));
    EXPECT_EQ(rowtext(pscreen, 5), padded(""));
    EXPECT_EQ(out.substr(out.size() - 7), "\x1b[2;12H"); // the cursor ends after dot
}

TEST_F(ScreenUpdate, GivesWayToTypeaheadAndMacroPlayback) {
    settext("text|");
    paint();
    linsert(1, 'x');
    testtypeahead(true);
    testkeys("k");
    update(false);
    EXPECT_EQ(output(), "");
    EXPECT_NE(curwp->flags, 0); // the hints wait for a later update
    kbdstate = KBD_PLAY;
    testtypeahead(false);
    update(false);
    EXPECT_EQ(output(), "");
    update(true);
    kbdstate = KBD_STOP;
    EXPECT_EQ(output(), "x");
    EXPECT_EQ(curwp->flags, 0);
}

TEST_F(ScreenUpdate, UpdateScreenCommandForcesTheUpdate) {
    settext("text|");
    paint();
    linsert(1, 'y');
    testtypeahead(true);
    testkeys("k");
    EXPECT_EQ(upscreen(FALSE, 1), TRUE);
    EXPECT_EQ(output(), "y");
}

TEST_F(ScreenUpdate, LongLinesScrollHorizontally) {
    std::string line;
    for (int i = 0; i < 200; ++i) line += static_cast<char>('0' + i % 10);
    settext(line + "\n" + line.substr(0, 100));
    struct Case {
        int dot;
        int hshift;
    };
    for (Case c :
         {Case{0, 0}, Case{78, 0}, Case{79, 73}, Case{143, 73}, Case{144, 137}, Case{200, 137}}) {
        movedot(c.dot);
        update(false);
        EXPECT_EQ(hshift, c.hshift) << c.dot;
        std::string row = rowtext(pscreen, 0);
        if (c.hshift == 0) {
            EXPECT_EQ(row, line.substr(0, 79) + "$") << c.dot;
        } else {
            std::string shown = line.substr(c.hshift + 1, 79);
            EXPECT_EQ(row, padded("$" + shown).substr(0, 79) + (shown.size() == 79 ? "$" : " "))
                << c.dot;
        }
        EXPECT_EQ(cursrow, 0);
        EXPECT_EQ(curscol - hshift, c.dot - c.hshift) << c.dot;
    }
    // The line that is not dot's ends in "$".
    EXPECT_EQ(rowtext(pscreen, 1), line.substr(0, 79) + "$");
    // Column 79 shows the cursor in screen column 6.
    movedot(79);
    update(false);
    clearoutput();
    curwp->dot_line = curwp->dot_line->next; // dot to the short line: the row unscrolls
    curwp->dot_offset = 3;
    curwp->flags |= WIN_MOVE;
    update(false);
    EXPECT_EQ(rowtext(pscreen, 0), line.substr(0, 79) + "$");
    EXPECT_EQ(vscreen[0].flags & ROW_EXTENDED, 0);
    EXPECT_EQ(output().substr(output().size() - 6), "\x1b[2;4H");
}

// A terminal of 40 columns from the start: the scroll margin and step follow its width
// (4 and 32), so that the cursor of a scrolled line stays on the screen.
class ScreenNarrow : public EditorTest {
  protected:
    ScreenNarrow() : EditorTest(24, 40) {}
};

TEST_F(ScreenNarrow, LongLinesScrollWithinTheWidth) {
    EXPECT_EQ(terminal.margin, 4);
    EXPECT_EQ(terminal.scroll_size, 32);
    std::string line;
    for (int i = 0; i < 200; ++i) line += static_cast<char>('0' + i % 10);
    settext(line);
    struct Case {
        int dot, hshift;
    };
    for (Case c : {Case{38, 0}, Case{39, 37}, Case{71, 37}, Case{72, 69}, Case{120, 101}}) {
        curwp->dot_offset = c.dot;
        curwp->flags |= WIN_MOVE;
        update(true);
        EXPECT_EQ(hshift, c.hshift) << c.dot;
        EXPECT_GE(curscol - hshift, 1) << c.dot;
        EXPECT_LE(curscol - hshift, 38) << c.dot;
        EXPECT_EQ(ttcol, c.dot - c.hshift) << c.dot;
    }
}

TEST_F(ScreenUpdate, CursorColumnCountsTabsAndControlCharacters) {
    settext("a\x1b"
            "b\tc|");
    update(true);
    EXPECT_EQ(curscol, 9);
    movedot(2);
    update(true);
    EXPECT_EQ(curscol, 3);
}

// A terminal of 9 rows: one window of 7 text rows.
class ScreenReframe : public EditorTest {
  protected:
    ScreenReframe() : EditorTest(9, 80) {}
    void SetUp() override {
        EditorTest::SetUp();
        std::string text;
        for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + (i < 29 ? "\n" : "");
        settext(text);
        update(true);
    }
};

TEST_F(ScreenReframe, DotLandsOnTheChosenRow) {
    ASSERT_EQ(curwp->rows, 7);
    struct Case {
        int top, dot; // line indices before; 30 is the header
        int flags, force_row;
        int newtop;
    };
    const Case cases[] = {
        {0, 20, WIN_MOVE, 0, 17},    // off screen: dot on the fourth of 7 rows
        {15, 20, WIN_MOVE, 0, 15},   // still shown: no reframe
        {15, 21, WIN_MOVE, 0, 15},   // the last row
        {15, 22, WIN_MOVE, 0, 19},   // one past it
        {10, 1, WIN_MOVE, 0, 0},     // near the start the first line stays on top
        {0, 30, WIN_MOVE, 0, 27},    // dot at the end of the buffer
        {25, 30, WIN_MOVE, 0, 25},   // the end of the buffer shown
        {0, 20, WIN_FORCE, 0, 17},   // forced: the middle
        {0, 20, WIN_FORCE, 1, 20},   // the first row
        {0, 20, WIN_FORCE, 3, 18},   // the third row
        {0, 20, WIN_FORCE, 100, 14}, // at most the last row
        {0, 20, WIN_FORCE, -1, 14},  // the last row
        {0, 20, WIN_FORCE, -2, 15},  {0, 20, WIN_FORCE, -100, 20}, // at least the first row
        {18, 20, WIN_FORCE, 1, 20},                                // forced even when dot is shown
    };
    for (const Case &c : cases) {
        curwp->top_line = nthline(c.top);
        curwp->dot_line = c.dot == 30 ? curbp->header : nthline(c.dot);
        curwp->dot_offset = 0;
        curwp->flags = c.flags;
        curwp->force_row = c.force_row;
        update(true);
        EXPECT_EQ(lineindex(curwp->top_line), c.newtop)
            << c.top << " " << c.dot << " " << c.force_row;
        EXPECT_EQ(cursrow, c.dot - c.newtop);
        EXPECT_EQ(curwp->flags, 0);
        EXPECT_EQ(curwp->force_row, 0);
        if (c.newtop != c.top || (c.flags & WIN_FORCE)) { // a reframe redraws the rows
            std::string top = "line " + std::to_string(c.newtop);
            EXPECT_EQ(rowtext(pscreen, 0), padded(top));
        }
    }
}

} // namespace
