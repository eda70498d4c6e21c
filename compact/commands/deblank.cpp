// del-blank-lines: the run of blank lines around dot shrinks to none below a
// non-blank line; a blank first line of the buffer stays.
#include "commands/commands.h"

#include "kernel/kernel.h"

int deblank(int, int, int) {
    Line *header = curbp->header;
    Line *anchor = curwp->dot_line;
    while (llength(anchor) == 0 && lback(anchor) != header) anchor = lback(anchor);
    int nblank = 0;
    for (Line *lp = lforw(anchor); lp != header && llength(lp) == 0; lp = lforw(lp)) ++nblank;
    if (nblank == 0) return TRUE;
    curwp->dot_line = lforw(anchor);
    curwp->dot_offset = 0;
    return ldelete(nblank, FALSE);
}
