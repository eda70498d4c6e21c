// Deleting at dot: characters forward and backward, blank lines, and killing to the
// end of the line. Deletions given an argument, and every kill, collect in the kill
// buffer across consecutive killing commands.
#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

int forwdel(int f, int n) {
    if (curbp->modes & VIEW) return viewerror();
    if (n < 0) return backdel(f, negcount(n));
    if (f) kstart();
    return ldelete(unitbytes(n), f != FALSE);
}

int backdel(int f, int n) {
    if (curbp->modes & VIEW) return viewerror();
    if (n < 0) return forwdel(f, negcount(n));
    if (f) kstart();
    Line *lp = curwp->dot_line;
    const int off = curwp->dot_offset;
    int s = backchar(f, n);
    if (s != TRUE) return s;
    const long bytes = spanbytes(curwp->dot_line, curwp->dot_offset, lp, off);
    return f ? lkillback(bytes) : ldelete(bytes, false);
}

int killline(int f, int n) {
    if (curbp->modes & VIEW) return viewerror();
    kstart();
    Line *lp = curwp->dot_line;
    long chunk;
    if (!f) {
        chunk = lp->used - curwp->dot_offset;
        if (chunk == 0) chunk = 1;
    } else if (n == 0) {
        // The text before dot: a backward kill.
        chunk = curwp->dot_offset;
        curwp->dot_offset = 0;
        return lkillback(chunk);
    } else if (n > 0) {
        chunk = lp->used - curwp->dot_offset + 1;
        Line *header = curbp->header;
        for (Line *next = lp->next; --n > 0; next = next->next) {
            if (next == header) return FALSE;
            chunk += next->used + 1;
        }
    } else {
        eprintf("neg kill");
        return FALSE;
    }
    return ldelete(chunk, true);
}

int deblank(int, int) {
    if (curbp->modes & VIEW) return viewerror();
    Line *header = curbp->header;
    Line *lp1 = curwp->dot_line;
    while (lp1->used == 0 && lp1->prev != header) lp1 = lp1->prev;
    long nld = 0;
    for (Line *lp2 = lp1->next; lp2 != header && lp2->used == 0; lp2 = lp2->next) ++nld;
    if (nld == 0) return TRUE;
    // The blank or text line lp1 stays; each empty line after it is one character, its line end,
    // so nld characters remove them all.
    curwp->dot_line = lp1->next;
    curwp->dot_offset = 0;
    return ldelete(nld, false);
}
