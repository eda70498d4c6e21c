// Lines and the primitives that insert into them: allocation, freeing with the
// position fix-ups, change hints, insertion of characters and splitting a line.
// Every change keeps the dot, mark and top line of every window valid.
#include "kernel/kernel.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int LINEBLOCK = 16; // line text grows in steps of this many bytes

// Moves a position on lp to the start of the line after it.
void stepoff(Line *lp, Line **pos, int *offset) {
    if (*pos != lp) return;
    *pos = lp->next;
    *offset = 0;
}

// Moves the remembered positions of a buffer without a window off lp.
void stepbuffer(Buffer *bp, Line *lp) {
    if (bp->windows != 0) return;
    stepoff(lp, &bp->dot_line, &bp->dot_offset);
    stepoff(lp, &bp->mark_line, &bp->mark_offset);
}

} // namespace

Line *lalloc(int used) {
    long long size = used == 0
                         ? LINEBLOCK
                         : (static_cast<long long>(used) + LINEBLOCK - 1) / LINEBLOCK * LINEBLOCK;
    void *mem = nullptr;
    if (size <= INT_MAX) mem = std::malloc(sizeof(Line) + static_cast<size_t>(size));
    if (mem == nullptr) {
        eprintf("Cannot allocate %d bytes", size <= INT_MAX ? static_cast<int>(size) : INT_MAX);
        return nullptr;
    }
    Line *lp = new (mem) Line;
    lp->next = nullptr;
    lp->prev = nullptr;
    lp->size = static_cast<int>(size);
    lp->used = used;
    return lp;
}

void lfree(Line *lp) {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->top_line == lp) wp->top_line = lp->next;
        stepoff(lp, &wp->dot_line, &wp->dot_offset);
        stepoff(lp, &wp->mark_line, &wp->mark_offset);
    }
    // Buffers without a window remember their positions themselves; the list buffer
    // is not in the buffer list but remembers them too.
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) stepbuffer(bp, lp);
    if (blistp != nullptr) stepbuffer(blistp, lp);
    lp->prev->next = lp->next;
    lp->next->prev = lp->prev;
    std::free(lp);
}

void lchange(int flag) {
    if (curbp->windows != 1) flag = WIN_HARD;
    if ((curbp->flags & BUF_CHANGED) == 0) {
        flag |= WIN_MODE;
        curbp->flags |= BUF_CHANGED;
    }
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next)
        if (wp->buffer == curbp) wp->flags |= flag;
}

int linsert(int n, int c) {
    lchange(WIN_EDIT);
    Line *lp1 = curwp->dot_line;
    if (lp1 == curbp->header) {
        if (curwp->dot_offset != 0) {
            eprintf("bug: linsert");
            return FALSE;
        }
        Line *lp2 = lalloc(n);
        if (lp2 == nullptr) return FALSE;
        lp2->prev = lp1->prev;
        lp2->next = lp1;
        lp1->prev->next = lp2;
        lp1->prev = lp2;
        std::memset(lp2->text(), c, static_cast<size_t>(n));
        curwp->dot_line = lp2;
        curwp->dot_offset = n;
        return TRUE;
    }
    int doto = curwp->dot_offset;
    Line *lp2 = lp1;
    if (n > lp1->size - lp1->used) {
        if (n > INT_MAX - lp1->used) {
            eprintf("Cannot allocate %d bytes", INT_MAX);
            return FALSE;
        }
        lp2 = lalloc(lp1->used + n);
        if (lp2 == nullptr) return FALSE;
        std::memcpy(lp2->text(), lp1->text(), static_cast<size_t>(doto));
        std::memcpy(lp2->text() + doto + n, lp1->text() + doto,
                    static_cast<size_t>(lp1->used - doto));
        lp2->prev = lp1->prev;
        lp2->next = lp1->next;
        lp1->prev->next = lp2;
        lp1->next->prev = lp2;
    } else {
        std::memmove(lp1->text() + doto + n, lp1->text() + doto,
                     static_cast<size_t>(lp1->used - doto));
        lp1->used += n;
    }
    std::memset(lp2->text() + doto, c, static_cast<size_t>(n));
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->top_line == lp1) wp->top_line = lp2;
        if (wp->dot_line == lp1) {
            wp->dot_line = lp2;
            if (wp == curwp || wp->dot_offset > doto) wp->dot_offset += n;
        }
        if (wp->mark_line == lp1) {
            wp->mark_line = lp2;
            if (wp->mark_offset > doto) wp->mark_offset += n;
        }
    }
    if (lp2 != lp1) std::free(lp1);
    return TRUE;
}

int lnewline() {
    lchange(WIN_HARD);
    Line *lp1 = curwp->dot_line;
    int doto = curwp->dot_offset;
    Line *lp2 = lalloc(doto);
    if (lp2 == nullptr) return FALSE;
    std::memcpy(lp2->text(), lp1->text(), static_cast<size_t>(doto));
    std::memmove(lp1->text(), lp1->text() + doto, static_cast<size_t>(lp1->used - doto));
    lp1->used -= doto;
    lp2->prev = lp1->prev;
    lp2->next = lp1;
    lp1->prev->next = lp2;
    lp1->prev = lp2;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->top_line == lp1) wp->top_line = lp2;
        if (wp->dot_line == lp1) {
            if (wp->dot_offset < doto)
                wp->dot_line = lp2;
            else
                wp->dot_offset -= doto;
        }
        if (wp->mark_line == lp1) {
            if (wp->mark_offset < doto)
                wp->mark_line = lp2;
            else
                wp->mark_offset -= doto;
        }
    }
    return TRUE;
}
