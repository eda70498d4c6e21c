// Line records: allocation and growth in 16-byte steps (lines carved from the store's
// chunks leave them to grow), freeing with the fix-up of every
// position that pointed at the line, linking and stepping through a ring, and the
// change hints left for the screen.
#include "text/text.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "screen/screen.h"

int viewerror() {
    return refuse("[Key illegal in VIEW mode]");
}

// realloc lets a long line grow without copying its text every LINE_BLOCK characters;
// a null lp makes a new record. A line carved from a chunk moves to a block of its own.
Line *lgrow(Line *lp, long n) {
    if (n >= 0 && n <= INT_MAX - LINE_BLOCK) {
        int size = static_cast<int>((n + LINE_BLOCK - 1) & ~(LINE_BLOCK - 1));
        if (size == 0) size = LINE_BLOCK;
        const size_t bytes = sizeof(Line) + static_cast<size_t>(size);
        if (lp != nullptr && lcarved(lp)) {
            if (void *block = std::malloc(bytes)) {
                const int keep = lp->size < size ? lp->size : size;
                std::memcpy(block, lp, sizeof(Line) + static_cast<size_t>(keep));
                lmoved(reinterpret_cast<std::uintptr_t>(lp), static_cast<Line *>(block));
                lrelease(lp);
                lp = static_cast<Line *>(block);
                lp->size = size;
                return lp;
            }
        } else {
            const std::uintptr_t old = reinterpret_cast<std::uintptr_t>(lp);
            if (void *block = std::realloc(lp, bytes)) {
                lp = static_cast<Line *>(block);
                lp->size = size;
                if (old != 0) lmoved(old, lp);
                return lp;
            }
        }
    }
    eprintf("[OUT OF MEMORY]");
    return nullptr;
}

Line *lalloc(int n) {
    Line *lp = lgrow(nullptr, n);
    if (lp != nullptr) {
        lp->used = n;
        lstale();
    }
    return lp;
}

// Moves a position off the line being freed, to the start of the next line.
static void stepoff(Line *&line, int &offset, const Line *lp) {
    if (line == lp) {
        line = lp->next;
        offset = 0;
    }
}

void lfree(Line *lp) {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->top_line == lp) wp->top_line = lp->next;
        stepoff(wp->dot_line, wp->dot_offset, lp);
        stepoff(wp->mark_line, wp->mark_offset, lp);
    }
    // Buffers no window shows hold their own dot and mark.
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) {
        if (bp->windows != 0) continue;
        stepoff(bp->dot_line, bp->dot_offset, lp);
        stepoff(bp->mark_line, bp->mark_offset, lp);
    }
    lp->prev->next = lp->next;
    lp->next->prev = lp->prev;
    lrelease(lp);
    lstale();
}

void llink(Line *lp, Line *next) {
    lstale();
    lp->prev = next->prev;
    lp->next = next;
    next->prev->next = lp;
    next->prev = lp;
}

Line *lforward(Line *lp, long n, const Buffer *bp) {
    while (n-- > 0 && lp != bp->header) lp = lp->next;
    return lp;
}

Line *lbackward(Line *lp, long n, const Buffer *bp) {
    while (n-- > 0 && lp->prev != bp->header) lp = lp->prev;
    return lp;
}

void lchange(int hint) {
    // Another window may show the same line, so a one-line hint is not enough.
    if (curbp->windows != 1) hint = WIN_HARD;
    if ((curbp->flags & BUF_CHANGED) == 0) {
        curbp->flags |= BUF_CHANGED;
        hint |= WIN_MODE;
    }
    bhint(curbp, hint);
}
