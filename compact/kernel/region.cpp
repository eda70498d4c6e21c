// The region: the text between dot and mark, found by searching for the mark in both
// directions from dot at once.
#include "kernel/kernel.h"

#include <climits>

// Walks outward from dot, one line forward and one line back per turn, so the work follows the
// distance to the mark and not the buffer's length. Each line counts its newline as one character,
// and setsize checks the long long sum before it becomes an int.
int getregion(Region *rp) {
    if (curwp->mark_line == nullptr) {
        eprintf("No mark in this window");
        return FALSE;
    }
    Line *dotp = curwp->dot_line;
    int doto = curwp->dot_offset;
    Line *markp = curwp->mark_line;
    int marko = curwp->mark_offset;
    if (dotp == markp) {
        rp->start_line = dotp;
        rp->start_offset = doto < marko ? doto : marko;
        rp->size = doto < marko ? marko - doto : doto - marko;
        return TRUE;
    }
    Line *header = curbp->header;
    Line *flp = dotp;
    Line *blp = dotp;
    // The rest of dot's line and its newline: 5 used with dot at 2 gives 4, and a mark at 3 on the
    // next line makes 7.
    long long fsize = static_cast<long long>(dotp->used) - doto + 1;
    long long bsize = doto;
    while (flp != header || blp->prev != header) {
        if (flp != header) {
            flp = flp->next;
            if (flp == markp) {
                rp->start_line = dotp;
                rp->start_offset = doto;
                return setsize(rp, fsize + marko);
            }
            fsize += flp->used + 1;
        }
        if (blp->prev != header) {
            blp = blp->prev;
            bsize += blp->used + 1;
            if (blp == markp) {
                rp->start_line = markp;
                rp->start_offset = marko;
                return setsize(rp, bsize - marko);
            }
        }
    }
    eprintf("Bug: lost mark");
    return FALSE;
}

int setsize(Region *rp, long long size) {
    if (size > INT_MAX) {
        eprintf("Region is too large");
        return FALSE;
    }
    rp->size = static_cast<int>(size);
    return TRUE;
}
