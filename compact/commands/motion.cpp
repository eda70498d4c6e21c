// Motion by characters within and across lines, and to either end of the line or
// the buffer.
#include "commands/commands.h"

#include "kernel/kernel.h"

// An offset equal to the line's length stands for the line end, so crossing to another line costs
// one count like a character. Negative counts go to the opposite motion.
int gotobol(int, int, int) {
    curwp->dot_offset = 0;
    return TRUE;
}

int gotoeol(int, int, int) {
    curwp->dot_offset = llength(curwp->dot_line);
    return TRUE;
}

int backchar(int f, int n, int k) {
    if (n < 0) return forwchar(f, negcount(n), k);
    while (n-- > 0) {
        if (curwp->dot_offset == 0) {
            Line *lp = lback(curwp->dot_line);
            // Steps already taken are kept: from offset 2 of the first line, n = 5 moves back 2
            // and returns FALSE.
            if (lp == curbp->header) return FALSE;
            curwp->dot_line = lp;
            curwp->dot_offset = llength(lp);
            curwp->flags |= WIN_MOVE;
        } else {
            --curwp->dot_offset;
        }
    }
    return TRUE;
}

int forwchar(int f, int n, int k) {
    if (n < 0) return backchar(f, negcount(n), k);
    while (n-- > 0) {
        if (curwp->dot_offset == llength(curwp->dot_line)) {
            // Dot may rest on the header line as the end of the buffer; only a step beyond it
            // fails.
            if (curwp->dot_line == curbp->header) return FALSE;
            curwp->dot_line = lforw(curwp->dot_line);
            curwp->dot_offset = 0;
            curwp->flags |= WIN_MOVE;
        } else {
            ++curwp->dot_offset;
        }
    }
    return TRUE;
}

int gotobob(int, int, int) {
    // In an empty buffer this is the header line itself.
    curwp->dot_line = lforw(curbp->header);
    curwp->dot_offset = 0;
    curwp->flags |= WIN_HARD;
    return TRUE;
}

int gotoeob(int, int, int) {
    curwp->dot_line = curbp->header;
    curwp->dot_offset = 0;
    curwp->flags |= WIN_HARD;
    return TRUE;
}
