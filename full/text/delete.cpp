// Deletion primitives: characters forward from dot, and the join of the dot line
// with the next one.
#include "text/text.h"

#include <cstdint>
#include <cstring>

// A position at or after doto in the line that lost chunk bytes there moves left,
// but not before doto.
static void cutpos(const Line *line, int &offset, const Line *dotp, int doto, int chunk) {
    if (line != dotp || offset < doto) return;
    offset -= chunk;
    if (offset < doto) offset = doto;
}

int ldelete(long n, bool kill) {
    if (curbp->modes & VIEW) return viewerror();
    if (n < 0) return FALSE;
    while (n != 0) {
        Line *dotp = curwp->dot_line;
        const int doto = curwp->dot_offset;
        if (dotp == curbp->header) return FALSE;
        const int chunk = static_cast<int>(n < dotp->used - doto ? n : dotp->used - doto);
        if (chunk == 0) {
            // The line end of a last line that holds text is implied by the end of
            // the buffer: there is nothing left to delete.
            if (dotp->next == curbp->header && dotp->used != 0) return FALSE;
            lchange(WIN_HARD);
            if (ldelnewline() != TRUE || (kill && kinsert('\n') != TRUE)) return FALSE;
            --n;
            continue;
        }
        lchange(WIN_EDIT);
        if (kill)
            for (int i = doto; i < doto + chunk; ++i)
                if (kinsert(dotp->text()[i]) != TRUE) return FALSE;
        hrecord(EDIT_DELETE, dotp, doto, dotp->text() + doto, chunk);
        std::memmove(dotp->text() + doto, dotp->text() + doto + chunk,
                     static_cast<size_t>(dotp->used - doto - chunk));
        dotp->used -= chunk;
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            cutpos(wp->dot_line, wp->dot_offset, dotp, doto, chunk);
            cutpos(wp->mark_line, wp->mark_offset, dotp, doto, chunk);
        }
        n -= chunk;
    }
    return TRUE;
}

// Moves a position on the line at address `from` to the line `to`, shift bytes
// further right. Addresses are compared because the record may have moved.
static void joinpos(Line *&line, int &offset, std::uintptr_t from, Line *to, int shift) {
    if (reinterpret_cast<std::uintptr_t>(line) != from) return;
    line = to;
    offset += shift;
}

int ldelnewline() {
    if (curbp->modes & VIEW) return viewerror();
    Line *lp1 = curwp->dot_line;
    // The header has no line end to delete; joining it would break the ring.
    if (lp1 == curbp->header) return FALSE;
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
    // lp1 takes lp2's text, growing first when its area has no room for it.
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(lp1);
    const std::uintptr_t second = reinterpret_cast<std::uintptr_t>(lp2);
    Line *lp3 = lp1;
    if (lp2->used > lp1->size - lp1->used) {
        lp3 = lgrow(lp1, static_cast<long>(lp1->used) + lp2->used);
        // The history holds a change that did not happen: it can no longer be replayed.
        if (lp3 == nullptr) {
            undoreset(curbp);
            return FALSE;
        }
        lp3->prev->next = lp3;
    }
    std::memcpy(lp3->text() + lp3->used, lp2->text(), static_cast<size_t>(lp2->used));
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(wp->top_line);
        if (top == first || top == second) wp->top_line = lp3;
        joinpos(wp->dot_line, wp->dot_offset, first, lp3, 0);
        joinpos(wp->dot_line, wp->dot_offset, second, lp3, lp3->used);
        joinpos(wp->mark_line, wp->mark_offset, first, lp3, 0);
        joinpos(wp->mark_line, wp->mark_offset, second, lp3, lp3->used);
    }
    lp3->used += lp2->used;
    lp3->next = lp2->next;
    lp2->next->prev = lp3;
    lrelease(lp2);
    hplace(curbp, lp3, at);
    lkeep(curbp, before, -1);
    return TRUE;
}
