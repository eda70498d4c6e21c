// The deleting primitives: deleting characters forward from dot (optionally into the
// kill buffer) and joining a line with the next, with the position fix-ups.
#include "kernel/kernel.h"

#include <climits>
#include <cstring>

namespace {

// After a chunk of n characters at doto of lp went away, a position beyond doto
// moves left with its text, but not before doto.
void pullback(Line *lp, int doto, int n, Line *pos, int *offset) {
    if (pos != lp || *offset < doto) return;
    *offset -= n;
    if (*offset < doto) *offset = doto;
}

// A position on from moves to to, its offset increased by shift.
void moveto(Line *from, Line *to, int shift, Line **pos, int *offset) {
    if (*pos != from) return;
    *pos = to;
    *offset += shift;
}

} // namespace

int ldelete(int n, int kflag) {
    while (n > 0) {
        Line *dotp = curwp->dot_line;
        int doto = curwp->dot_offset;
        if (dotp == curbp->header) return FALSE;
        int chunk = dotp->used - doto;
        if (chunk > n) chunk = n;
        if (chunk == 0) {
            lchange(WIN_HARD);
            // The end of a last line that is not empty has no line end to remove:
            // nothing is deleted or killed, and the rest of the count is used up.
            if (dotp->next == curbp->header && dotp->used != 0) return TRUE;
            if (ldelnewline() == FALSE || (kflag && kinsert('\n') == FALSE)) return FALSE;
            --n;
            continue;
        }
        lchange(WIN_EDIT);
        char *cp = dotp->text() + doto;
        if (kflag) {
            for (int i = 0; i < chunk; ++i)
                if (kinsert(static_cast<unsigned char>(cp[i])) == FALSE) return FALSE;
        }
        hrecord(EDIT_DELETE, dotp, doto, reinterpret_cast<unsigned char *>(cp), chunk);
        std::memmove(cp, cp + chunk, static_cast<size_t>(dotp->used - doto - chunk));
        dotp->used -= chunk;
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            pullback(dotp, doto, chunk, wp->dot_line, &wp->dot_offset);
            pullback(dotp, doto, chunk, wp->mark_line, &wp->mark_offset);
        }
        n -= chunk;
    }
    return TRUE;
}

int ldelnewline() {
    Line *lp1 = curwp->dot_line;
    Line *lp2 = lp1->next;
    static const unsigned char lineend = '\n';
    const long before = lserial();
    if (lp2 == curbp->header) {
        if (lp1->used == 0) {
            const int at = hrecord(EDIT_DELETE, lp1, 0, &lineend, 1);
            lfree(lp1);
            hplace(curbp, curbp->header, at);
            lkeep(curbp, before, -1);
        }
        return TRUE;
    }
    const int at = hrecord(EDIT_DELETE, lp1, lp1->used, &lineend, 1);
    if (lp2->used <= lp1->size - lp1->used) {
        std::memcpy(lp1->text() + lp1->used, lp2->text(), static_cast<size_t>(lp2->used));
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            if (wp->top_line == lp2) wp->top_line = lp1;
            moveto(lp2, lp1, lp1->used, &wp->dot_line, &wp->dot_offset);
            moveto(lp2, lp1, lp1->used, &wp->mark_line, &wp->mark_offset);
        }
        lp1->used += lp2->used;
        lp1->next = lp2->next;
        lp2->next->prev = lp1;
        lrelease(lp2);
        hplace(curbp, lp1, at);
        lkeep(curbp, before, -1);
        return TRUE;
    }
    // On failure the history holds a change that did not happen: it is forgotten.
    if (lp2->used > INT_MAX - lp1->used) {
        eprintf("Cannot allocate %d bytes", INT_MAX);
        undoreset(curbp);
        return FALSE;
    }
    Line *lp3 = lalloc(lp1->used + lp2->used);
    if (lp3 == nullptr) {
        undoreset(curbp);
        return FALSE;
    }
    std::memcpy(lp3->text(), lp1->text(), static_cast<size_t>(lp1->used));
    std::memcpy(lp3->text() + lp1->used, lp2->text(), static_cast<size_t>(lp2->used));
    lp3->prev = lp1->prev;
    lp3->next = lp2->next;
    lp1->prev->next = lp3;
    lp2->next->prev = lp3;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->top_line == lp1 || wp->top_line == lp2) wp->top_line = lp3;
        moveto(lp1, lp3, 0, &wp->dot_line, &wp->dot_offset);
        moveto(lp2, lp3, lp1->used, &wp->dot_line, &wp->dot_offset);
        moveto(lp1, lp3, 0, &wp->mark_line, &wp->mark_offset);
        moveto(lp2, lp3, lp1->used, &wp->mark_line, &wp->mark_offset);
    }
    lrelease(lp1);
    lrelease(lp2);
    hplace(curbp, lp3, at);
    lkeep(curbp, before, -1);
    return TRUE;
}
