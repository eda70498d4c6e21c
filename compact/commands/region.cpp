// The region between dot and mark: killed, copied into the kill buffer, or changed
// to one case.
#include "commands/commands.h"

#include "kernel/kernel.h"

namespace {

// Applies conv to every character of the region in place, line ends skipped.
int caseregion(int (*conv)(int)) {
    Region r;
    const int s = getregion(&r);
    if (s != TRUE) return s;
    lchange(WIN_HARD);
    Line *lp = r.start_line;
    int off = r.start_offset;
    for (int size = r.size; size > 0; --size) {
        if (off == llength(lp)) {
            lp = lforw(lp);
            off = 0;
        } else {
            // The region's ends are unit boundaries: a character never runs past it.
            int len;
            charat(lp, off, &len);
            recase(lp, off, conv);
            off += len;
            size -= len - 1;
        }
    }
    return TRUE;
}

} // namespace

int killregion(int, int, int) {
    Region r;
    const int s = getregion(&r);
    if (s != TRUE) return s;
    killbegin();
    curwp->dot_line = r.start_line;
    curwp->dot_offset = r.start_offset;
    return ldelete(r.size, TRUE);
}

int copyregion(int, int, int) {
    Region r;
    const int s = getregion(&r);
    if (s != TRUE) return s;
    killbegin();
    Line *lp = r.start_line;
    int off = r.start_offset;
    for (int size = r.size; size > 0; --size) {
        int c;
        if (off == llength(lp)) {
            c = '\n';
            lp = lforw(lp);
            off = 0;
        } else {
            c = lgetc(lp, off++);
        }
        if (kinsert(c) != TRUE) return FALSE;
    }
    return TRUE;
}

int lowerregion(int, int, int) {
    return caseregion(charlower);
}

int upperregion(int, int, int) {
    return caseregion(charupper);
}
