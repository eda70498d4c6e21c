// The screen update: reframe windows whose dot has left them, refill the virtual rows
// their hints name, then send the difference from the physical image: a full repaint,
// line scoring over the rows that differ after a hard update, or changed rows alone.
#include "display/display.h"

#include "kernel/kernel.h"

bool dotvisible(const Window *wp) {
    Line *lp = wp->top_line;
    for (int i = 0; i < wp->rows; ++i) {
        if (lp == wp->dot_line) return true;
        if (lp == wp->buffer->header) return false;
        lp = lforw(lp);
    }
    return false;
}

namespace {

// Picks a new top line so that dot lands on the row force_row asks for.
void reframe(Window *wp) {
    int i;
    if (wp->force_row > 0) {
        i = wp->force_row - 1;
        if (i > wp->rows - 1) i = wp->rows - 1;
    } else if (wp->force_row < 0) {
        i = wp->force_row + wp->rows;
        if (i < 0) i = 0;
    } else {
        i = wp->rows / 2;
    }
    Line *lp = wp->dot_line;
    while (i-- > 0 && lback(lp) != wp->buffer->header) lp = lback(lp);
    wp->top_line = lp;
    wp->flags |= WIN_HARD;
}

// Refills virtual row `row` as a text row showing lp, or blank when lp is null.
void drawline(int row, Line *lp) {
    VideoRow *vp = vscreen[row];
    vp->colour = COLOUR_TEXT;
    vp->flags |= ROW_CHANGED | ROW_REHASH;
    vtmove(row, 0);
    if (lp != nullptr) vtputtext(lp->text(), llength(lp)); // stops at the right edge
    vteeol();
}

// Refills the rows the window's hints name; TRUE when every row was redrawn.
bool drawwindow(Window *wp) {
    Line *lp = wp->top_line;
    const int hints = wp->flags & ~WIN_MODE;
    if (hints == WIN_EDIT) {
        int r = wp->top_row;
        for (int i = 1; i < wp->rows && lp != wp->dot_line; ++i) {
            lp = lforw(lp);
            ++r;
        }
        drawline(r, lp);
        return false;
    }
    if ((hints & (WIN_EDIT | WIN_HARD)) == 0) return false;
    Line *header = wp->buffer->header;
    for (int r = wp->top_row; r < wp->top_row + wp->rows; ++r) {
        if (lp == header) {
            drawline(r, nullptr);
        } else {
            drawline(r, lp);
            lp = lforw(lp);
        }
    }
    return true;
}

// TRUE when two rows look the same to the line scoring.
bool samerow(const VideoRow *a, const VideoRow *b) {
    return a->colour == b->colour && a->hash == b->hash;
}

// Updates a matched row in place and records it as sent.
void keeprow(int row) {
    uline(row, vscreen[row], pscreen[row]);
    ucopy(vscreen[row], pscreen[row]);
}

// Sends a hard update: the rows that match at the top and bottom are updated in
// place and the band between them goes through the line scoring.
void scoreupdate() {
    const int rows = nrow - 1;
    for (int r = 0; r < rows; ++r) {
        hash(vscreen[r]);
        hash(pscreen[r]);
    }
    int offs = 0;
    while (offs < rows && samerow(vscreen[offs], pscreen[offs])) keeprow(offs++);
    if (offs == rows) return;
    int size = rows;
    while (size != offs && samerow(vscreen[size - 1], pscreen[size - 1])) keeprow(--size);
    size -= offs;
    setscores(offs, size);
    traceback(offs, size, size, size);
    for (int r = offs; r < offs + size; ++r) ucopy(vscreen[r], pscreen[r]);
}

// Clears the terminal and paints every row.
void repaint() {
    sgarbf = FALSE;
    epresf = FALSE;
    // Nothing is known of the terminal any more (another program may have used it).
    tthue = COLOUR_NONE;
    ttrow = 1000;
    ttcol = 1000;
    ttcolor(COLOUR_TEXT); // the erase paints with the colour in force
    ttmove(0, 0);
    tteeop();
    for (int r = 0; r < nrow - 1; ++r) {
        uline(r, vscreen[r], &blanks);
        ucopy(vscreen[r], pscreen[r]);
    }
}

} // namespace

// While keys are typed ahead nothing is drawn or sent: each window is only reframed
// as it would have been, so the frames come out as if every key had been shown, and
// its hints wait for the update that draws once the keys are read.
void update() {
    if (ttpending()) {
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            if (wp->flags == 0) continue;
            if ((wp->flags & WIN_FORCE) != 0 || !dotvisible(wp)) reframe(wp);
            wp->flags &= ~WIN_FORCE;
            wp->force_row = 0;
        }
        return;
    }
    if (curmsgf || newmsgf)
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) wp->flags |= WIN_MODE;
    curmsgf = newmsgf;
    bool hard = false;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->flags == 0) continue;
        if ((wp->flags & WIN_FORCE) != 0 || !dotvisible(wp)) reframe(wp);
        if (drawwindow(wp)) hard = true;
        if ((wp->flags & WIN_MODE) != 0) modeline(wp);
        wp->flags = 0;
        wp->force_row = 0;
    }
    // Cursor at dot.
    int row = curwp->top_row;
    for (Line *lp = curwp->top_line; lp != curwp->dot_line && row < curwp->top_row + curwp->rows;
         lp = lforw(lp))
        ++row;
    // Past the right edge the cursor stays in the last column: no need to count on.
    int col = linecollimit(curwp->dot_line, curwp->dot_offset, ncol);
    if (col >= ncol) col = ncol - 1;
    if (sgarbf) {
        repaint();
    } else if (hard) {
        scoreupdate();
    } else {
        for (int r = 0; r < nrow - 1; ++r)
            if ((vscreen[r]->flags & ROW_CHANGED) != 0) keeprow(r);
    }
    ttmove(row, col);
    ttflush();
}
