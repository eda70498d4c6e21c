// Moving between windows: next and previous window, paging the next window,
// remembering a window; redraws; and the row of dot.
#include "window/window.h"

#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

// Commands here choose a window by walking the list from wheadp and switch to it through
// makecurrent, which changes curwp and curbp together; redraw requests are only left as flags.
void makecurrent(Window *wp) {
    curwp = wp;
    curbp = wp->buffer;
    touchmodes();
}

int reposition(int f, int n) {
    curwp->force_row = f ? n : 0;
    curwp->flags |= WIN_FORCE;
    return TRUE;
}

int refresh(int f, int) {
    if (f) {
        curwp->force_row = 0;
        curwp->flags |= WIN_FORCE;
    } else {
        sgarbf = TRUE;
    }
    return TRUE;
}

int nextwind(int f, int n) {
    Window *wp;
    if (f) {
        int nwin = 0;
        for (wp = wheadp; wp != nullptr; wp = wp->next) ++nwin;
        // Negative counts run from the bottom: with three windows -1 becomes 3 and -3 becomes 1,
        // while -4 becomes 0 and is refused below.
        if (n < 0) n = nwin + n + 1;
        if (n <= 0 || n > nwin) {
            eprintf("Window number out of range");
            return FALSE;
        }
        wp = wheadp;
        while (--n > 0) wp = wp->next;
    } else {
        wp = curwp->next != nullptr ? curwp->next : wheadp;
    }
    makecurrent(wp);
    return TRUE;
}

int prevwind(int f, int n) {
    if (f) return nextwind(f, negcount(n));
    // The window above curwp; from the top window, the bottom one.
    Window *wp = wheadp;
    // Links run forward only, and the top window has no predecessor for the second loop to find.
    if (wp == curwp)
        while (wp->next != nullptr) wp = wp->next;
    else
        while (wp->next != curwp) wp = wp->next;
    makecurrent(wp);
    return TRUE;
}

int scrollnextup(int f, int n) {
    // FALSE keeps n for the paging alone; a sole window wraps to itself and is paged.
    nextwind(FALSE, 1);
    backpage(f, n);
    return prevwind(FALSE, 1);
}

int scrollnextdown(int f, int n) {
    nextwind(FALSE, 1);
    forwpage(f, n);
    return prevwind(FALSE, 1);
}

int savewind(int, int) {
    savedwin = curwp;
    return TRUE;
}

int restwind(int, int) {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        // Only the address is compared, so savedwin is not dereferenced and null matches nothing.
        if (wp == savedwin) {
            makecurrent(wp);
            return TRUE;
        }
    }
    eprintf("[No such window exists]");
    return FALSE;
}

int dotwinrow() {
    int row = 1;
    // Dot on top_line gives 1, two lines further down 3.
    for (const Line *lp = curwp->top_line; lp != curwp->dot_line; lp = lp->next) ++row;
    return row;
}
