// Insertion primitives: characters at dot and the split of the dot line.
#include "text/text.h"

#include <cstdint>
#include <cstring>

#include "command/command.h"
#include "screen/screen.h"

// Inserts n copies of c at the end of the buffer (dot on the header at offset 0): the
// new characters make a new last line. No other window is adjusted on this path.
static int appendline(int n, int c) {
    Line *lp = lalloc(n);
    if (lp == nullptr) return FALSE;
    llink(lp, curbp->header);
    std::memset(lp->text(), c, static_cast<size_t>(n));
    curwp->dot_line = lp;
    curwp->dot_offset = n;
    return TRUE;
}

int linsert(int n, int c) {
    if (curbp->modes & VIEW) return viewerror();
    // A negative count would move text backwards over the start of the line.
    if (n < 0) return FALSE;
    lchange(WIN_EDIT);
    Line *lp1 = curwp->dot_line;
    if (lp1 == curbp->header) {
        if (curwp->dot_offset != 0) {
            eprintf("bug: linsert");
            return FALSE;
        }
        // Inserting nothing at the end of the buffer makes no line.
        return n == 0 ? TRUE : appendline(n, c);
    }
    const int doto = curwp->dot_offset;
    // The record may move when it grows; positions on it are matched by address.
    const std::uintptr_t old = reinterpret_cast<std::uintptr_t>(lp1);
    Line *lp2 = lp1;
    if (n > lp1->size - lp1->used) {
        lp2 = lgrow(lp1, static_cast<long>(lp1->used) + n);
        if (lp2 == nullptr) return FALSE;
        lp2->prev->next = lp2;
        lp2->next->prev = lp2;
    }
    std::memmove(lp2->text() + doto + n, lp2->text() + doto, static_cast<size_t>(lp2->used - doto));
    lp2->used += n;
    std::memset(lp2->text() + doto, c, static_cast<size_t>(n));
    const auto on = [old](const Line *lp) { return reinterpret_cast<std::uintptr_t>(lp) == old; };
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (on(wp->top_line)) wp->top_line = lp2;
        if (on(wp->dot_line)) {
            wp->dot_line = lp2;
            if (wp == curwp || wp->dot_offset > doto) wp->dot_offset += n;
        }
        if (on(wp->mark_line)) {
            wp->mark_line = lp2;
            if (wp->mark_offset > doto) wp->mark_offset += n;
        }
    }
    return TRUE;
}

// A position in the line being split: before the split point it goes with the head
// (the new line lp2), else it stays in the tail, doto bytes further left.
static void splitpos(Line *&line, int &offset, const Line *lp1, Line *lp2, int doto) {
    if (line != lp1) return;
    if (offset < doto)
        line = lp2;
    else
        offset -= doto;
}

int lnewline() {
    if (curbp->modes & VIEW) return viewerror();
    lchange(WIN_HARD);
    Line *lp1 = curwp->dot_line;
    const int doto = curwp->dot_offset;
    Line *lp2 = lalloc(doto);
    if (lp2 == nullptr) return FALSE;
    std::memcpy(lp2->text(), lp1->text(), static_cast<size_t>(doto));
    std::memmove(lp1->text(), lp1->text() + doto, static_cast<size_t>(lp1->used - doto));
    lp1->used -= doto;
    llink(lp2, lp1);
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->top_line == lp1) wp->top_line = lp2;
        splitpos(wp->dot_line, wp->dot_offset, lp1, lp2, doto);
        splitpos(wp->mark_line, wp->mark_offset, lp1, lp2, doto);
    }
    return TRUE;
}
