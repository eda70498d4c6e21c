// Showing buffers in the current window: the switch itself with its dot bookkeeping,
// the plain attachment of a buffer to be filled, select-buffer and next-buffer.
#include "text/text.h"

#include <cstring>

#include "command/command.h"
#include "files/files.h"

void brelease(Window *wp) {
    Buffer *bp = wp->buffer;
    if (--bp->windows == 0) copydot(bp, wp);
}

void battach(Buffer *bp) {
    brelease(curwp);
    curbp = bp;
    curwp->buffer = bp;
    ++bp->windows;
    curwp->top_line = curwp->dot_line = bp->header;
    curwp->dot_offset = 0;
    curwp->mark_line = nullptr;
    curwp->mark_offset = 0;
}

int switchbuffer(Buffer *bp) {
    brelease(curwp);
    curbp = bp;
    if (!bp->active) {
        // A buffer made for a file named at start-up is read when first shown.
        char fname[NFILEN];
        std::memcpy(fname, bp->file_name, sizeof fname);
        readin(fname, TRUE);
        bp->dot_line = bp->header->next;
        bp->dot_offset = 0;
        bp->active = true;
    }
    curwp->buffer = bp;
    curwp->top_line = bp->header;
    curwp->flags |= WIN_MODE | WIN_HARD | WIN_FORCE;
    const Window *from = nullptr;
    if (bp->windows++ != 0)
        for (const Window *wp = wheadp; wp != nullptr && from == nullptr; wp = wp->next)
            if (wp != curwp && wp->buffer == bp) from = wp;
    if (from != nullptr)
        copydot(curwp, from);
    else
        copydot(curwp, bp);
    return TRUE;
}

int usebuffer(int, int) {
    char name[NBUFN];
    const int status = ereply("Use buffer: ", name, NBUFN);
    if (status != TRUE) return status;
    Buffer *bp = bfind(name, true, 0);
    if (bp == nullptr) return FALSE;
    return switchbuffer(bp);
}

int nextbuffer(int f, int n) {
    if (!f) n = 1;
    if (n < 1) return FALSE;
    Buffer *bp = curbp;
    while (n-- > 0) {
        const Buffer *start = bp;
        do {
            bp = bp->next != nullptr ? bp->next : bheadp;
            if (bp == start) return FALSE;
        } while (bp->flags & BUF_INVISIBLE);
    }
    return switchbuffer(bp);
}
