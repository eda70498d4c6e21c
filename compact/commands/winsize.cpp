// Resizing the current window against a neighbour: the window below it, or the one
// above when it is the last. The text of whichever window moves its first row keeps
// its place on the screen.
#include "commands/commands.h"

#include "kernel/kernel.h"

namespace {

// The window that gives or takes the rows; *below tells which side it is on. Null
// with "Only one window" when there is none.
Window *neighbour(bool *below) {
    if (wheadp->next == nullptr) {
        eprintf("Only one window");
        return nullptr;
    }
    *below = curwp->next != nullptr;
    if (*below) return curwp->next;
    Window *wp = wheadp;
    while (wp->next != curwp) wp = wp->next;
    return wp;
}

// Moves the border between the current window and its neighbour by n rows: the
// current window gains n rows (loses -n), the neighbour the opposite.
void moveborder(Window *adj, bool below, int n) {
    // The window whose first row moves: the neighbour below, or the current window.
    Window *wp = below ? adj : curwp;
    // Its first row moves down by d rows.
    const int d = below ? n : -n;
    if (d > 0)
        wp->top_line = forwlines(wp->buffer, wp->top_line, d);
    else
        wp->top_line = backlines(wp->buffer, wp->top_line, -d);
    wp->top_row += d;
    curwp->rows += n;
    adj->rows -= n;
    curwp->flags |= WIN_MODE | WIN_HARD;
    adj->flags |= WIN_MODE | WIN_HARD;
}

// Moves n rows (n >= 0) from the neighbour to the current window when grow is set,
// else from the current window to the neighbour; the giver must keep a row.
int resize(int n, bool grow) {
    bool below = false;
    Window *adj = neighbour(&below);
    if (adj == nullptr) return FALSE;
    if ((grow ? adj : curwp)->rows <= n) {
        eprintf("Impossible change");
        return FALSE;
    }
    moveborder(adj, below, grow ? n : -n);
    return TRUE;
}

} // namespace

int enlargewind(int f, int n, int k) {
    if (n < 0) return shrinkwind(f, negcount(n), k);
    return resize(n, true);
}

int shrinkwind(int f, int n, int k) {
    if (n < 0) return enlargewind(f, negcount(n), k);
    return resize(n, false);
}
