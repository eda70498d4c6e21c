// Vertical motion by lines, keeping the goal column over consecutive line moves.
#include "commands/commands.h"

#include "kernel/kernel.h"

// The goal is capped at the last column, so the count may stop there.
void setgoal() {
    curgoal = linecollimit(curwp->dot_line, curwp->dot_offset, ncol);
    if (curgoal > ncol - 1) curgoal = ncol - 1;
}

// Zero-width characters take no column, so the walk passes them with the character
// before them and stops only where a unit begins.
int getgoal(Line *lp) {
    int col = 0;
    int off = 0;
    while (off != llength(lp)) {
        int len;
        const int newcol = nextcol(col, ltext(lp) + off, llength(lp) - off, &len);
        if (newcol > curgoal) break;
        col = newcol;
        off += len;
    }
    return off;
}

namespace {

// Starts or continues a run of line moves, then puts dot on lp at the goal column.
void movetoline(Line *lp) {
    curwp->dot_line = lp;
    curwp->dot_offset = getgoal(lp);
    curwp->flags |= WIN_MOVE;
}

// Keeps the goal column of the previous line move, or takes it from dot.
void keepgoal() {
    if ((lastflag & CF_LINEMOVE) == 0) setgoal();
    thisflag |= CF_LINEMOVE;
}

} // namespace

int forwline(int f, int n, int k) {
    if (n < 0) return backline(f, negcount(n), k);
    keepgoal();
    Line *lp = curwp->dot_line;
    while (n-- > 0 && lp != curbp->header) lp = lforw(lp);
    movetoline(lp);
    return TRUE;
}

int backline(int f, int n, int k) {
    if (n < 0) return forwline(f, negcount(n), k);
    keepgoal();
    Line *lp = curwp->dot_line;
    while (n-- > 0 && lback(lp) != curbp->header) lp = lback(lp);
    movetoline(lp);
    return TRUE;
}
