// Window primitives: a window leaving its buffer (which remembers dot and mark),
// showing another buffer in a window, putting a buffer's windows at its first line,
// and splitting the current window in two.
#include "kernel/kernel.h"

#include <new>

// Keeps each buffer's count of windows and its resting dot and mark in step. The last window to
// leave stores its position in the buffer; a window arriving copies that, or the live position of
// another window on the same buffer. Every change of view sets the mode line and hard redraw
// flags.
void wleave(Window *wp) {
    Buffer *bp = wp->buffer;
    if (bp == nullptr || --bp->windows != 0) return;
    bp->dot_line = wp->dot_line;
    bp->dot_offset = wp->dot_offset;
    bp->mark_line = wp->mark_line;
    bp->mark_offset = wp->mark_offset;
}

void wswitch(Window *wp, Buffer *bp) {
    wleave(wp);
    wp->buffer = bp;
    const Window *from = nullptr;
    // Counted after wleave, so showing a window's own buffer again saves and reloads the position
    // when it is the only window.
    if (bp->windows++ != 0) {
        for (const Window *op = wheadp; op != nullptr && from == nullptr; op = op->next)
            if (op != wp && op->buffer == bp) from = op;
    }
    if (from != nullptr) {
        wp->dot_line = from->dot_line;
        wp->dot_offset = from->dot_offset;
        wp->mark_line = from->mark_line;
        wp->mark_offset = from->mark_offset;
    } else {
        wp->dot_line = bp->dot_line;
        wp->dot_offset = bp->dot_offset;
        wp->mark_line = bp->mark_line;
        wp->mark_offset = bp->mark_offset;
    }
    wp->top_line = wp->dot_line;
    wp->flags |= WIN_MODE | WIN_HARD;
    if (wp == curwp) curbp = bp;
}

void wrewind(Buffer *bp) {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->buffer != bp) continue;
        wp->top_line = lforw(bp->header);
        wp->dot_line = wp->top_line;
        wp->dot_offset = 0;
        wp->mark_line = nullptr;
        wp->mark_offset = 0;
        wp->flags |= WIN_MODE | WIN_HARD;
    }
}

Window *wsplit() {
    Window *wp = curwp;
    if (wp->rows < 3) {
        eprintf("Cannot split a %d line window", wp->rows);
        return nullptr;
    }
    Window *nwp = new (std::nothrow) Window();
    if (nwp == nullptr) {
        eprintf("Cannot allocate WINDOW block");
        return nullptr;
    }
    // Counted only once the allocation has succeeded, so a failed split changes nothing.
    ++curbp->windows;
    nwp->buffer = curbp;
    nwp->dot_line = wp->dot_line;
    nwp->dot_offset = wp->dot_offset;
    nwp->mark_line = wp->mark_line;
    nwp->mark_offset = wp->mark_offset;
    // One row goes to the new mode line: 10 rows give 4 above and 5 below.
    int upper = (wp->rows - 1) / 2;
    int lower = wp->rows - 1 - upper;
    // The row of dot in the window, counted from its top line.
    int dotrow = 0;
    Line *header = curbp->header;
    // Stops past upper, which is enough to choose the half.
    for (Line *lp = wp->top_line; lp != wp->dot_line && dotrow <= upper; lp = lp->next) ++dotrow;
    Line *lp = wp->top_line;
    if (dotrow <= upper) {
        // Dot on the row that becomes the mode line would be hidden, so the text moves up one
        // line.
        if (dotrow == upper && lp != header) lp = lp->next;
        nwp->next = wp->next;
        wp->next = nwp;
        nwp->top_row = wp->top_row + upper + 1;
        nwp->rows = lower;
        wp->rows = upper;
    } else {
        // Dot is in the lower half, so the current window moves down and the new one is linked in
        // before it.
        if (wheadp == wp) {
            wheadp = nwp;
        } else {
            Window *pwp = wheadp;
            while (pwp->next != wp) pwp = pwp->next;
            pwp->next = nwp;
        }
        nwp->next = wp;
        nwp->top_row = wp->top_row;
        nwp->rows = upper;
        wp->top_row += upper + 1;
        wp->rows = lower;
        // Skipping the upper rows and the mode line keeps the text on its screen rows: with upper
        // 4, dot on row 7 becomes row 2 of the lower window.
        for (int i = 0; i < upper + 1 && lp != header; ++i) lp = lp->next;
    }
    wp->top_line = lp;
    nwp->top_line = lp;
    wp->flags |= WIN_MODE | WIN_HARD;
    nwp->flags |= WIN_MODE | WIN_HARD;
    return nwp;
}
