// Buffers: the buffer list, finding and creating buffers, clearing them, and the
// name a buffer gets from its file.
#include "kernel/kernel.h"

#include <cstdlib>
#include <cstring>
#include <new>

Buffer *bfind(const char *bname, int cflag) {
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next)
        if (std::strcmp(bp->name, bname) == 0) return bp;
    if (!cflag) return nullptr;
    Buffer *bp = bcreate(bname);
    if (bp == nullptr) return nullptr;
    bp->next = bheadp;
    bheadp = bp;
    return bp;
}

Buffer *bcreate(const char *bname) {
    Buffer *bp = new (std::nothrow) Buffer();
    if (bp == nullptr) return nullptr;
    Line *lp = lalloc(0);
    if (lp == nullptr) {
        delete bp;
        return nullptr;
    }
    // A header linked to itself means no lines, the state bclear's loop works back to.
    lp->next = lp;
    lp->prev = lp;
    bp->header = lp;
    bp->dot_line = lp;
    std::strncpy(bp->name, bname, NBUFN - 1);
    bp->name[NBUFN - 1] = '\0';
    return bp;
}

int bclear(Buffer *bp) {
    if (bp->flags & BUF_CHANGED) {
        int s = eyesno("Discard changes");
        if (s != TRUE) return s;
    }
    bp->flags &= ~BUF_CHANGED;
    undoreset(bp);
    Line *lp;
    while ((lp = bp->header->next) != bp->header) lfree(lp);
    // Lines may be linked into the empty ring directly, by whoever emptied it.
    lstale();
    bp->dot_line = bp->header;
    bp->dot_offset = 0;
    bp->mark_line = nullptr;
    bp->mark_offset = 0;
    return TRUE;
}

int anycb() {
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next)
        if (bp->flags & BUF_CHANGED) return TRUE;
    return FALSE;
}

void makename(char *bname, const char *fname) {
    // "src/a.c" gives "a.c"; a path ending in a slash gives an empty name.
    const char *cp = std::strrchr(fname, '/');
    cp = cp == nullptr ? fname : cp + 1;
    std::strncpy(bname, cp, NBUFN - 1);
    bname[NBUFN - 1] = '\0';
}
