// Choosing and deleting buffers by name.
#include "commands/commands.h"

#include "kernel/kernel.h"

// An unknown name makes a new buffer; any reply status but TRUE returns before the window changes.
int usebuffer(int, int, int) {
    char bname[NBUFN];
    const int s = ereply("Use buffer: ", bname, NBUFN);
    if (s != TRUE) return s;
    Buffer *bp = bfind(bname, TRUE);
    if (bp == nullptr) return FALSE;
    wswitch(curwp, bp);
    // The next update centres dot.
    curwp->top_line = bp->header;
    curwp->flags |= WIN_MODE | WIN_FORCE | WIN_HARD;
    return TRUE;
}

int killbuffer(int, int, int) {
    char bname[NBUFN];
    int s = ereply("Kill buffer: ", bname, NBUFN);
    if (s != TRUE) return s;
    Buffer *bp = bfind(bname, FALSE);
    if (bp == nullptr) return TRUE;
    if (bp->windows != 0) {
        eprintf("Buffer is being displayed");
        return FALSE;
    }
    // Must succeed before anything is freed or unlinked, so a refusal leaves the buffer on the
    // list.
    s = bclear(bp);
    if (s != TRUE) return s;
    lfree(bp->header);
    // Walks the links themselves, so removing the first buffer updates bheadp without a special
    // case; with no end test, bp must be on the list.
    Buffer **bpp = &bheadp;
    while (*bpp != bp) bpp = &(*bpp)->next;
    *bpp = bp->next;
    delete bp;
    return TRUE;
}
