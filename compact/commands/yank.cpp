// yank: inserts the kill text n times at dot, keeping yanked lines in view when dot
// stays on the window's top line.
#include "commands/commands.h"

#include "kernel/kernel.h"

int yank(int, int n, int) {
    if (n < 0) return FALSE;
    int nline = 0;
    while (n-- > 0) {
        if (abortpending()) return ABORT;
        for (int i = 0; i < kused; ++i) {
            const int c = kremove(i);
            if (c == '\n') {
                if (nlinsert() != TRUE) return FALSE;
                ++nline;
            } else if (linsert(1, c) != TRUE) {
                return FALSE;
            }
        }
    }
    if (curwp->dot_line == curwp->top_line) {
        Line *lp = curwp->top_line;
        while (nline-- > 0 && lback(lp) != curbp->header) lp = lback(lp);
        curwp->top_line = lp;
        curwp->flags |= WIN_HARD;
    }
    return TRUE;
}
