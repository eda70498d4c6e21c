// Window commands: moving between windows, scrolling a window's text, splitting the
// current window, keeping only it, and asking for dot's row at the next update.
#include "commands/commands.h"

#include "display/display.h"
#include "kernel/kernel.h"

#include <climits>

// Windows are linked from wheadp in one direction, and switching curwp also switches curbp so both
// name the same text. Scrolling walks the line ring: backlines stops at the first line, while
// forwlines can end on the header. Negative counts are reversed by negcount, which turns INT_MIN
// into INT_MAX because its negation would overflow.
int negcount(int n) {
    return n == INT_MIN ? INT_MAX : -n;
}

Line *backlines(Buffer *bp, Line *lp, int n) {
    while (n-- > 0 && lback(lp) != bp->header) lp = lback(lp);
    return lp;
}

Line *forwlines(Buffer *bp, Line *lp, int n) {
    while (n-- > 0 && lp != bp->header) lp = lforw(lp);
    return lp;
}

int reposition(int, int n, int) {
    curwp->force_row = n;
    curwp->flags |= WIN_FORCE;
    return TRUE;
}

int nextwind(int, int, int) {
    curwp = curwp->next != nullptr ? curwp->next : wheadp;
    curbp = curwp->buffer;
    return TRUE;
}

int prevwind(int, int, int) {
    Window *wp = wheadp;
    if (wp == curwp) {
        while (wp->next != nullptr) wp = wp->next;
    } else {
        while (wp->next != curwp) wp = wp->next;
    }
    curwp = wp;
    curbp = wp->buffer;
    return TRUE;
}

int mvupwind(int, int n, int) {
    Window *wp = curwp;
    if (n >= 0)
        wp->top_line = backlines(curbp, wp->top_line, n);
    else
        wp->top_line = forwlines(curbp, wp->top_line, negcount(n));
    wp->flags |= WIN_HARD;
    // Dot stays put while still in view; otherwise it goes to mid-window, 10 lines below the top
    // for 20 rows, or to the header if the text ends sooner.
    if (!dotvisible(wp)) {
        wp->dot_line = forwlines(curbp, wp->top_line, wp->rows / 2);
        wp->dot_offset = 0;
    }
    return TRUE;
}

int mvdnwind(int f, int n, int k) {
    return mvupwind(f, negcount(n), k);
}

int onlywind(int, int, int) {
    Window *wp = wheadp;
    while (wp != nullptr) {
        // Fetched first, because wp may be deleted below.
        Window *next = wp->next;
        if (wp != curwp) {
            wleave(wp);
            delete wp;
        }
        wp = next;
    }
    wheadp = curwp;
    curwp->next = nullptr;
    // The text keeps its place on the screen.
    curwp->top_line = backlines(curbp, curwp->top_line, curwp->top_row);
    // Reset only after backlines has used the old row as its count.
    curwp->top_row = 0;
    curwp->rows = nrow - 2;
    curwp->flags |= WIN_MODE | WIN_HARD;
    return TRUE;
}

int splitwind(int, int, int) {
    return wsplit() != nullptr ? TRUE : FALSE;
}
