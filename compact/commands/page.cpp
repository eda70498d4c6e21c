// Paging: the window's top line moves a page and dot goes to it.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <climits>

namespace {

// The page in lines: rows - 2 (at least 1) without an argument, n windows with one.
int pagelines(int f, int n) {
    if (f == FALSE) return curwp->rows - 2 > 0 ? curwp->rows - 2 : 1;
    const long long lines = static_cast<long long>(n) * curwp->rows;
    return lines > INT_MAX ? INT_MAX : static_cast<int>(lines);
}

// Shows the window from lp, with dot at its start.
void settop(Line *lp) {
    curwp->top_line = lp;
    curwp->dot_line = lp;
    curwp->dot_offset = 0;
    curwp->flags |= WIN_HARD;
}

} // namespace

int forwpage(int f, int n, int k) {
    if (f != FALSE && n < 0) return backpage(f, negcount(n), k);
    n = pagelines(f, n);
    Line *lp = curwp->top_line;
    while (n-- > 0 && lp != curbp->header) lp = lforw(lp);
    settop(lp);
    return TRUE;
}

int backpage(int f, int n, int k) {
    if (f != FALSE && n < 0) return forwpage(f, negcount(n), k);
    n = pagelines(f, n);
    Line *lp = curwp->top_line;
    while (n-- > 0 && lback(lp) != curbp->header) lp = lback(lp);
    settop(lp);
    return TRUE;
}
