// The layout of the windows: splitting, deleting, growing and shrinking them, scrolling
// a window's view, the pop-up window, and fitting the windows to the rows and columns
// of the screen in use.
//
// After every command here the windows tile the rows 0 to screen_rows - 1 from the
// top, each with at least one text row and its mode line below them.
#include "window/window.h"

#include <climits>
#include <new>

#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {

constexpr int BOTH = WIN_MODE | WIN_HARD; // redraw a window's text and mode line

// The window just above wp, or null for the top one.
Window *above(const Window *wp) {
    if (wheadp == wp) return nullptr;
    Window *up = wheadp;
    while (up->next != wp) up = up->next;
    return up;
}

// Unlinks and frees wp; its buffer keeps its dot and mark when no other window shows
// it. A saved window that goes is forgotten, so that a later window made at the same
// address is not taken for it.
void wfree(Window *wp) {
    brelease(wp);
    if (savedwin == wp) savedwin = nullptr;
    if (Window *up = above(wp))
        up->next = wp->next;
    else
        wheadp = wp->next;
    delete wp;
}

// Fits the windows to a screen of n rows (the message line included): windows that
// would start below the last text row are removed, and the bottom window ends with its
// mode line on row n - 2.
void fitrows(int n) {
    Window *bottom = wheadp;
    while (bottom->next != nullptr && bottom->next->top_row <= n - 3) bottom = bottom->next;
    bool lostcurrent = false;
    while (bottom->next != nullptr) {
        lostcurrent = lostcurrent || bottom->next == curwp;
        wfree(bottom->next);
    }
    bottom->rows = n - bottom->top_row - 2;
    bottom->flags |= BOTH;
    terminal.screen_rows = n - 1;
    if (lostcurrent) makecurrent(wheadp);
    sgarbf = TRUE;
}

// Uses n screen columns, with the horizontal scroll margin and step that go with them.
void fitcols(int n) {
    terminal.screen_cols = n;
    terminal.margin = n / 10;
    terminal.scroll_size = n - 2 * terminal.margin;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) wp->flags |= BOTH | WIN_MOVE;
    sgarbf = TRUE;
}

} // namespace

int mvdnwind(int f, int n) {
    return mvupwind(f, negcount(n));
}

int mvupwind(int, int n) {
    const Line *header = curbp->header;
    Line *lp = n < 0 ? lforward(curwp->top_line, -static_cast<long>(n), curbp)
                     : lbackward(curwp->top_line, n, curbp);
    curwp->top_line = lp;
    curwp->flags |= WIN_HARD;
    const Line *row = lp;
    for (int i = 0; i < curwp->rows; ++i) {
        if (row == curwp->dot_line) return TRUE;
        if (row == header) break;
        row = row->next;
    }
    // Dot went out of view: it goes to the middle of the window.
    curwp->dot_line = lforward(lp, curwp->rows / 2, curbp);
    curwp->dot_offset = 0;
    return TRUE;
}

int onlywind(int, int) {
    while (wheadp != curwp) wfree(wheadp);
    while (curwp->next != nullptr) wfree(curwp->next);
    // The text keeps its place on the screen where the buffer allows.
    curwp->top_line = lbackward(curwp->top_line, curwp->top_row, curbp);
    curwp->top_row = 0;
    curwp->rows = terminal.screen_rows - 1;
    curwp->flags |= BOTH;
    return TRUE;
}

int killwind(int, int) {
    if (wheadp->next == nullptr) {
        eprintf("Can not delete this window");
        return FALSE;
    }
    Window *receiver = nullptr;
    for (Window *wp = wheadp; wp != nullptr && receiver == nullptr; wp = wp->next) {
        if (curwp->top_row == 0 ? wp->top_row == curwp->rows + 1
                                : wp->top_row + wp->rows == curwp->top_row - 1)
            receiver = wp;
    }
    if (receiver == nullptr) return FALSE;
    if (curwp->top_row == 0) receiver->top_row = 0;
    receiver->rows += curwp->rows + 1;
    wfree(curwp);
    receiver->flags |= WIN_HARD;
    makecurrent(receiver);
    return TRUE;
}

int splitwind(int f, int n) {
    if (curwp->rows < 3) {
        eprintf("Cannot split a %d line window", curwp->rows);
        return FALSE;
    }
    Window *wp = new (std::nothrow) Window();
    if (wp == nullptr) {
        eprintf("[OUT OF MEMORY]");
        return FALSE;
    }
    ++curbp->windows;
    wp->buffer = curbp;
    copydot(wp, curwp);
    wp->flags = 0;
    wp->force_row = 0;
    wp->fore_colour = global_fore;
    wp->back_colour = global_back;
    const int upper = (curwp->rows - 1) / 2;
    const int lower = curwp->rows - upper - 1;
    const int ntrd = dotwinrow() - 1; // text rows above dot
    Line *lp = curwp->top_line;
    if (f ? n == 1 : ntrd <= upper) {
        // Dot would sit on the new mode line: the view moves down one line.
        if (ntrd == upper) lp = lp->next;
        curwp->rows = upper;
        wp->next = curwp->next;
        curwp->next = wp;
        wp->top_row = curwp->top_row + upper + 1;
        wp->rows = lower;
    } else {
        if (Window *up = above(curwp))
            up->next = wp;
        else
            wheadp = wp;
        wp->next = curwp;
        wp->top_row = curwp->top_row;
        wp->rows = upper;
        curwp->top_row += upper + 1;
        curwp->rows = lower;
        lp = lforward(lp, upper + 1, curbp);
    }
    curwp->top_line = wp->top_line = lp;
    curwp->flags |= BOTH;
    wp->flags |= BOTH;
    return TRUE;
}

// The neighbour that grow-window and shrink-window trade rows with: the window below,
// or above for the bottom window. Null (after "Only one window") when there is none.
static Window *neighbour() {
    if (wheadp->next == nullptr) {
        eprintf("Only one window");
        return nullptr;
    }
    return curwp->next != nullptr ? curwp->next : above(curwp);
}

int enlargewind(int f, int n) {
    if (n < 0) return shrinkwind(f, negcount(n));
    Window *adj = neighbour();
    if (adj == nullptr) return FALSE;
    if (adj->rows <= n) {
        eprintf("Impossible change");
        return FALSE;
    }
    if (adj == curwp->next) {
        adj->top_line = lforward(adj->top_line, n, adj->buffer);
        adj->top_row += n;
    } else {
        curwp->top_line = lbackward(curwp->top_line, n, curbp);
        curwp->top_row -= n;
    }
    curwp->rows += n;
    adj->rows -= n;
    curwp->flags |= BOTH;
    adj->flags |= BOTH;
    return TRUE;
}

int shrinkwind(int f, int n) {
    if (n < 0) return enlargewind(f, negcount(n));
    Window *adj = neighbour();
    if (adj == nullptr) return FALSE;
    if (curwp->rows <= n) {
        eprintf("Impossible change");
        return FALSE;
    }
    if (adj == curwp->next) {
        adj->top_line = lbackward(adj->top_line, n, adj->buffer);
        adj->top_row -= n;
    } else {
        curwp->top_line = lforward(curwp->top_line, n, curbp);
        curwp->top_row += n;
    }
    curwp->rows -= n;
    adj->rows += n;
    curwp->flags |= BOTH;
    adj->flags |= BOTH;
    return TRUE;
}

int resizewind(int f, int n) {
    if (!f || n == curwp->rows) return TRUE;
    // A change beyond 32 bits is refused like any other change too large.
    const long change = static_cast<long>(n) - curwp->rows;
    return enlargewind(TRUE, change < INT_MIN ? INT_MIN : static_cast<int>(change));
}

Window *wpopup() {
    if (wheadp->next == nullptr && splitwind(FALSE, 0) == FALSE) return nullptr;
    Window *wp = wheadp;
    while (wp == curwp) wp = wp->next;
    return wp;
}

int setrows(int f, int n) {
    if (!f) n = terminal.max_rows + 1;
    if (n < 3 || n > terminal.max_rows + 1) {
        eprintf("%%Screen size out of range");
        return FALSE;
    }
    if (n - 1 != terminal.screen_rows) fitrows(n);
    return TRUE;
}

int setcols(int f, int n) {
    if (!f) n = terminal.max_cols;
    if (n < 10 || n > terminal.max_cols) {
        eprintf("%%Screen width out of range");
        return FALSE;
    }
    fitcols(n);
    return TRUE;
}

void resizescreen(int rows, int cols) {
    // The smallest screen the windows fit on; a smaller terminal shows part of it.
    if (rows < 3) rows = 3;
    if (cols < 10) cols = 10;
    vtresize(rows, cols);
    fitrows(rows);
    fitcols(cols);
}
