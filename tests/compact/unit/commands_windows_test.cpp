// Window commands: the window arithmetic of split, only, enlarge and shrink, moving
// between windows, scrolling a window, dot's row, and refresh; after every command
// the windows must still tile the screen and agree with their buffers.
#include "kernel_env.h"

#include "commands/commands.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using kenv::lineno;

// The number of lp in its buffer, from 0; the header is the number of lines.
int numberof(const Buffer *bp, const Line *lp) {
    int n = 0;
    for (Line *p = lforw(bp->header); p != lp && p != bp->header; p = lforw(p)) ++n;
    return n;
}

// TRUE when lp is a line of bp's ring (the header included).
bool inbuffer(const Buffer *bp, const Line *lp) {
    Line *p = bp->header;
    do {
        if (p == lp) return true;
        p = lforw(p);
    } while (p != bp->header);
    return false;
}

// The windows tile rows 0 .. nrow - 2, each with a mode line; the current window is
// one of them and shows curbp; every buffer counts the windows that show it; every
// window's lines belong to its buffer.
void checkwindows() {
    int row = 0;
    bool current = false;
    std::map<const Buffer *, int> shown;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        EXPECT_EQ(wp->top_row, row);
        EXPECT_GE(wp->rows, 1);
        row += wp->rows + 1;
        current = current || wp == curwp;
        ++shown[wp->buffer];
        EXPECT_TRUE(inbuffer(wp->buffer, wp->top_line));
        EXPECT_TRUE(inbuffer(wp->buffer, wp->dot_line));
        if (wp->mark_line != nullptr) {
            EXPECT_TRUE(inbuffer(wp->buffer, wp->mark_line));
        }
    }
    EXPECT_EQ(row, nrow - 1) << "the windows end above the echo line";
    EXPECT_TRUE(current);
    EXPECT_EQ(curwp->buffer, curbp);
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) EXPECT_EQ(bp->windows, shown[bp]);
    EXPECT_EQ(blistp->windows, shown[blistp]);
}

// The windows as (top row, rows) and the index of the current one.
using Layout = std::vector<std::pair<int, int>>;
Layout layout(int *current) {
    Layout out;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp == curwp) *current = static_cast<int>(out.size());
        out.emplace_back(wp->top_row, wp->rows);
    }
    return out;
}

// A fresh editor of 24 rows on 40 numbered lines, dot on the first.
void forty() {
    kenv::start();
    std::string t = "|";
    for (int i = 0; i < 40; ++i) t += "line" + std::to_string(i) + "\n";
    kenv::settext(t);
}

TEST(WindowCommands, ArithmeticAndInvariants) {
    struct Case {
        const char *keys;
        Layout after;
        int current;
        const char *message; // the echo line afterwards, "" for none
    };
    const Case cases[] = {
        {"C-x 2", {{0, 10}, {11, 11}}, 0, ""},
        {"C-x 2 C-x n", {{0, 10}, {11, 11}}, 1, ""},
        {"C-x 2 C-x n C-x n", {{0, 10}, {11, 11}}, 0, ""},
        {"C-x 2 C-x p", {{0, 10}, {11, 11}}, 1, ""},
        {"C-x 2 C-x 2 C-x n C-x n C-x p", {{0, 4}, {5, 5}, {11, 11}}, 1, ""},
        {"C-x 2 C-x z", {{0, 11}, {12, 10}}, 0, ""},
        {"C-x 2 C-u 3 C-x C-z", {{0, 7}, {8, 14}}, 0, ""},
        {"C-x 2 C-x n C-x z", {{0, 9}, {10, 12}}, 1, ""},
        {"C-x 2 C-x n C-u 2 C-x C-z", {{0, 12}, {13, 9}}, 1, ""},
        {"C-x 2 C-u -2 C-x z", {{0, 8}, {9, 13}}, 0, ""},
        {"C-x 2 C-u -2 C-x C-z", {{0, 12}, {13, 9}}, 0, ""},
        {"C-x 2 C-u 10 C-x z", {{0, 20}, {21, 1}}, 0, ""},
        {"C-x 2 C-u 11 C-x z", {{0, 10}, {11, 11}}, 0, "Impossible change"},
        {"C-x 2 C-u 10 C-x C-z", {{0, 10}, {11, 11}}, 0, "Impossible change"},
        {"C-x z", {{0, 22}}, 0, "Only one window"},
        {"C-x C-z", {{0, 22}}, 0, "Only one window"},
        {"C-x 2 C-x 1", {{0, 22}}, 0, ""},
        {"C-x 2 C-x n C-x 1", {{0, 22}}, 0, ""},
        {"C-x 2 C-x 2 C-x n C-x 1", {{0, 22}}, 0, ""},
        {"C-x 2 C-x 2 C-x 2", {{0, 1}, {2, 2}, {5, 5}, {11, 11}}, 0, ""},
        {"C-x 2 C-x 2 C-x 2 C-x 2",
         {{0, 1}, {2, 2}, {5, 5}, {11, 11}},
         0,
         "Cannot split a 1 line window"},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.keys);
        forty();
        kenv::run(t.keys);
        checkwindows();
        int current = -1;
        EXPECT_EQ(layout(&current), t.after);
        EXPECT_EQ(current, t.current);
        EXPECT_EQ(kenv::echoline(), t.message);
    }
}

// Whichever window's first row moves, its text stays on the screen rows it had.
TEST(WindowCommands, ResizingKeepsTextOnItsRows) {
    struct Case {
        const char *keys;       // after C-x 2, the lower window scrolled to line 20
        int uppertop, lowertop; // the top lines afterwards
    };
    const Case cases[] = {
        {"C-u 3 C-x z", 0, 23},       // the lower window loses its first rows
        {"C-u 3 C-x C-z", 0, 17},     // the lower window gains rows above
        {"C-x n C-u 3 C-x z", 0, 17}, // the lower, current, grows upwards
        {"C-x n C-u 3 C-x C-z", 0, 23},
        {"C-x n C-x 1", -1, 9}, // only the lower window: its line 20 stays on row 11
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.keys);
        forty();
        kenv::run("C-x 2");
        Window *upper = wheadp;
        Window *lower = upper->next;
        lower->top_line = lineno(20);
        lower->dot_line = lineno(25);
        kenv::run(t.keys);
        checkwindows();
        if (t.uppertop >= 0) {
            EXPECT_EQ(numberof(curbp, upper->top_line), t.uppertop);
        }
        EXPECT_EQ(numberof(curbp, lower->top_line), t.lowertop);
    }
    // The first window's text cannot go back past the first line.
    forty();
    kenv::run("C-x 2 C-x n C-x 1");
    EXPECT_EQ(curwp->top_line, lineno(0));
}

TEST(WindowCommands, SplitPlacesTheTextByDotsRow) {
    struct Case {
        int dot;      // dot's line (and row) in the 22-row window
        bool upper;   // the current window becomes the upper part
        int toplines; // the top line of both parts
    };
    const Case cases[] = {
        {9, true, 0},    // on the upper part's last row
        {10, true, 1},   // on the row that becomes its mode line: the text moves up one
        {11, false, 11}, // below it: the lower part, from the line after that row
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.dot);
        forty();
        curwp->dot_line = lineno(t.dot);
        Window *cur = curwp;
        kenv::run("C-x 2");
        checkwindows();
        EXPECT_EQ(curwp, cur);
        EXPECT_EQ(wheadp == cur, t.upper);
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next)
            EXPECT_EQ(numberof(curbp, wp->top_line), t.toplines);
        update();
        EXPECT_EQ(numberof(curbp, cur->top_line), t.toplines) << "dot is in view as it is";
    }
}

TEST(WindowCommands, UpAndDownWindowScrollTheText) {
    struct Case {
        const char *keys;
        int top; // line number of the top line afterwards (40: the header)
        int dot; // dot's line afterwards
    };
    const Case cases[] = {
        {"C-x C-p", 9, 12}, // dot stays in view
        {"C-x C-n", 11, 12},
        {"C-u 5 C-x C-n", 15, 26}, // dot left the window: to its middle row
        {"C-u -5 C-x C-p", 15, 26},
        {"C-u 100 C-x C-p", 0, 12},  // not past the first line
        {"C-u 100 C-x C-n", 40, 40}, // not past the header; dot stops there
        {"C-u 0 C-x C-p", 10, 12},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.keys);
        forty();
        curwp->top_line = lineno(10);
        curwp->dot_line = lineno(12);
        curwp->dot_offset = 3;
        curwp->flags = 0;
        kenv::run(t.keys);
        checkwindows();
        EXPECT_EQ(numberof(curbp, curwp->top_line), t.top);
        EXPECT_EQ(numberof(curbp, curwp->dot_line), t.dot);
        EXPECT_EQ(curwp->dot_offset, t.dot == 12 ? 3 : 0);
        EXPECT_NE(curwp->flags & WIN_HARD, 0);
    }
}

TEST(WindowCommands, RepositionPutsDotsLineOnTheRowAsked) {
    const std::pair<const char *, int> cases[] = {
        {"M-!", 30},             // the top row
        {"C-u 3 M-!", 28},       // the third row
        {"C-u 0 M-!", 30 - 11},  // the middle of 22 rows
        {"C-u -1 M-!", 30 - 21}, // the last row
        {"C-u -3 M-!", 30 - 19},
    };
    for (const auto &[keys, top] : cases) {
        SCOPED_TRACE(keys);
        forty();
        curwp->dot_line = lineno(30);
        kenv::run(keys);
        EXPECT_NE(curwp->flags & WIN_FORCE, 0);
        update();
        EXPECT_EQ(numberof(curbp, curwp->top_line), top);
        EXPECT_EQ(curwp->force_row, 0) << "asked for once";
    }
}

TEST(WindowCommands, RefreshRepaintsAndFollowsANewSize) {
    forty();
    kenv::run("C-l");
    EXPECT_EQ(sgarbf, TRUE);
    kenv::io.take();
    update();
    EXPECT_NE(kenv::io.take().find("\x1b[J"), std::string::npos) << "the screen is cleared";
    // The terminal grew without a resize being seen by the key reader.
    kenv::run("C-x 2");
    kenv::io.rows = 30;
    kenv::io.cols = 100;
    kenv::run("C-l");
    EXPECT_EQ(nrow, 30);
    EXPECT_EQ(ncol, 100);
    EXPECT_EQ(kenv::echoline(), "[New size 30 by 100]");
    checkwindows();
    int current = -1;
    EXPECT_EQ(layout(&current), (Layout{{0, 10}, {11, 17}}));
    // It shrank so far that the second window has no room left.
    kenv::io.rows = 10;
    kenv::run("C-l");
    checkwindows();
    EXPECT_EQ(layout(&current), (Layout{{0, 8}}));
    EXPECT_EQ(kenv::echoline(), "[New size 10 by 100]");
}

} // namespace
