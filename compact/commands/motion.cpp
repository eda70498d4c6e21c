// Motion by characters within and across lines, and to either end of the line or
// the buffer.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <algorithm>

int gotobol(int, int, int) {
    curwp->dot_offset = 0;
    return TRUE;
}

int gotoeol(int, int, int) {
    curwp->dot_offset = llength(curwp->dot_line);
    return TRUE;
}

// On TRUE, *size holds the bytes passed, a line end counting one. On FALSE, dot stays at the start
// of the buffer and *size covers the part that was done.
int backunits(int n, int *size) {
    *size = 0;
    while (n-- > 0) {
        if (curwp->dot_offset == 0) {
            Line *lp = lback(curwp->dot_line);
            if (lp == curbp->header) return FALSE;
            curwp->dot_line = lp;
            curwp->dot_offset = llength(lp);
            curwp->flags |= WIN_MOVE;
            ++*size;
        } else {
            const int off = unitprev(curwp->dot_line, curwp->dot_offset);
            *size += curwp->dot_offset - off;
            curwp->dot_offset = off;
        }
    }
    return TRUE;
}

int forwunits(int n, int *size) {
    *size = 0;
    while (n-- > 0) {
        if (curwp->dot_offset == llength(curwp->dot_line)) {
            // Unlike backunits, this may leave dot on the header line, the position after the last
            // line end; only a step from there fails.
            if (curwp->dot_line == curbp->header) return FALSE;
            curwp->dot_line = lforw(curwp->dot_line);
            curwp->dot_offset = 0;
            curwp->flags |= WIN_MOVE;
            ++*size;
        } else {
            const int len = unitlen(curwp->dot_line, curwp->dot_offset);
            *size += len;
            curwp->dot_offset += len;
        }
    }
    return TRUE;
}

// Counts bytes, not units, so lreplace can go back over exactly the length of a match. It stops
// silently at the start of the buffer.
void backbytes(int n) {
    while (n > 0) {
        if (curwp->dot_offset == 0) {
            Line *lp = lback(curwp->dot_line);
            if (lp == curbp->header) return;
            curwp->dot_line = lp;
            curwp->dot_offset = llength(lp);
            curwp->flags |= WIN_MOVE;
            --n;
        } else {
            // With n = 5 and dot at offset 3, this takes 3, the line end takes 1, and the last
            // byte comes off the line before.
            const int step = std::min(n, curwp->dot_offset);
            curwp->dot_offset -= step;
            n -= step;
        }
    }
}

int unitbytes(int n) {
    Line *lp = curwp->dot_line;
    int off = curwp->dot_offset;
    int size = 0;
    for (; n > 0 && lp != curbp->header; --n) {
        const int len = unitlen(lp, off);
        // A zero length means off is at the line end, which counts as one byte.
        if (len == 0) {
            lp = lforw(lp);
            off = 0;
            ++size;
        } else {
            off += len;
            size += len;
        }
    }
    // Units wanted past the end of the buffer add one each: "ab" on the last line with n = 5 gives
    // 2 + 1 + 2.
    return size + n;
}

int backchar(int f, int n, int k) {
    if (n < 0) return forwchar(f, negcount(n), k);
    int size;
    return backunits(n, &size);
}

int forwchar(int f, int n, int k) {
    if (n < 0) return backchar(f, negcount(n), k);
    int size;
    return forwunits(n, &size);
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
