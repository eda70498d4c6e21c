// Deleting characters and killing lines. Kills collect in one kill text while the
// commands that make them follow each other.
#include "commands/commands.h"

#include "kernel/kernel.h"

// Commands turn their argument into a byte count for ldelete, which works forward from dot, so
// backward ones move dot first. Killing ones call killbegin beforehand, which keeps earlier kill
// text only right after another kill.
void killbegin() {
    if ((lastflag & CF_KILL) == 0) kdelete();
    thisflag |= CF_KILL;
}

int forwdel(int f, int n, int k) {
    if (n < 0) return backdel(f, negcount(n), k);
    if (f != FALSE) killbegin();
    return ldelete(unitbytes(n), f);
}

int backdel(int f, int n, int k) {
    if (n < 0) return forwdel(f, negcount(n), k);
    if (f != FALSE) killbegin();
    int size;
    int s = backunits(n, &size);
    if (s == TRUE) s = ldelete(size, f);
    return s;
}

int killline(int f, int n, int) {
    killbegin();
    Line *lp = curwp->dot_line;
    int chunk;
    if (f == FALSE) {
        chunk = llength(lp) - curwp->dot_offset;
        // At the end of a line the line break itself is killed.
        if (chunk == 0) chunk = 1;
    } else if (n > 0) {
        // With dot at 2 in a 5-byte line, n = 2 and a 3-byte next line, this gives 4 + 4 = 8.
        chunk = llength(lp) - curwp->dot_offset + 1;
        Line *next = lforw(lp);
        for (int i = 1; i < n; ++i) {
            if (next == curbp->header) return FALSE;
            chunk += llength(next) + 1;
            next = lforw(next);
        }
    } else {
        chunk = curwp->dot_offset;
        curwp->dot_offset = 0;
        // An argument of 0 skips the loop and kills only back to the line's start.
        for (int i = n; i < 0 && lback(curwp->dot_line) != curbp->header; ++i) {
            curwp->dot_line = lback(curwp->dot_line);
            curwp->flags |= WIN_MOVE;
            chunk += llength(curwp->dot_line) + 1;
        }
    }
    return ldelete(chunk, TRUE);
}
