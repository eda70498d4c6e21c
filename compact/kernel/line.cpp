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
    lstale();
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
    lrelease(lp);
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

// Puts n bytes at to: those of p, or n copies of c when p is null.
static void putbytes(char *to, const char *p, int n, int c) {
    if (p != nullptr)
        std::memcpy(to, p, static_cast<size_t>(n));
    else
        std::memset(to, c, static_cast<size_t>(n));
}

// Inserts n bytes (p, or copies of c) at dot; the work of linsert and linstext.
static int insertrun(const char *p, int n, int c = 0) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(p);
    lchange(WIN_EDIT);
    const long before = lserial();
    Line *lp1 = curwp->dot_line;
    if (lp1 == curbp->header) {
        if (curwp->dot_offset != 0) {
            eprintf("bug: linsert");
            return FALSE;
        }
        Line *lp2 = lalloc(n);
        if (lp2 == nullptr) return FALSE;
        // A new last line: its line end, then its characters.
        static const unsigned char lineend = '\n';
        hrecord(EDIT_INSERT, lp1, 0, &lineend, 1);
        const int at = hrecord(EDIT_INSERT, lp1, 0, bytes, n, c);
        lp2->prev = lp1->prev;
        lp2->next = lp1;
        lp1->prev->next = lp2;
        lp1->prev = lp2;
        putbytes(lp2->text(), p, n, c);
        curwp->dot_line = lp2;
        curwp->dot_offset = n;
        hplace(curbp, lp2, at);
        lkeep(curbp, before, 1);
        return TRUE;
    }
    int doto = curwp->dot_offset;
    const int at = hrecord(EDIT_INSERT, lp1, doto, bytes, n, c);
    Line *lp2 = lp1;
    if (n > lp1->size - lp1->used) {
        if (n > INT_MAX - lp1->used) {
            eprintf("Cannot allocate %d bytes", INT_MAX);
            undoreset(curbp);
            return FALSE;
        }
        lp2 = lalloc(lp1->used + n);
        // The history holds a change that did not happen: it can no longer be replayed.
        if (lp2 == nullptr) {
            undoreset(curbp);
            return FALSE;
        }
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
    putbytes(lp2->text() + doto, p, n, c);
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
    if (lp2 != lp1) {
        lrelease(lp1);
        lkeep(curbp, before, 0);
    }
    hplace(curbp, lp2, at);
    return TRUE;
}

int linsert(int n, int c) {
    return insertrun(nullptr, n, c);
}

int lnewline() {
    lchange(WIN_HARD);
    Line *lp1 = curwp->dot_line;
    int doto = curwp->dot_offset;
    const long before = lserial();
    Line *lp2 = lalloc(doto);
    if (lp2 == nullptr) return FALSE;
    static const unsigned char lineend = '\n';
    const int at = hrecord(EDIT_INSERT, lp1, doto, &lineend, 1);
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
    hplace(curbp, lp1, at + 1);
    lkeep(curbp, before, 1);
    return TRUE;
}

int linstext(const char *text, long n) {
    if (n <= 0) return n == 0 ? TRUE : FALSE;
    // At the end of the buffer the text goes into a new last line, whose own line end
    // the text's last one becomes.
    const bool atend = curwp->dot_line == curbp->header;
    if (atend) {
        if (lnewline() != TRUE) return FALSE;
        curwp->dot_line = curbp->header->prev;
        curwp->dot_offset = 0;
    }
    const char *end = text + n;
    for (const char *p = text; p < end;) {
        const auto *nl =
            static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const long len = (nl != nullptr ? nl : end) - p;
        if (len > INT_MAX) return FALSE;
        if (len > 0 && insertrun(p, static_cast<int>(len)) != TRUE) return FALSE;
        if (nl != nullptr && lnewline() != TRUE) return FALSE;
        // The first piece opened the step the rest of the text goes into.
        if (p == text) hreserve(n);
        p += len + (nl != nullptr ? 1 : 0);
    }
    if (atend && end[-1] == '\n') return ldelete(1, FALSE);
    return TRUE;
}

void lputc(Line *lp, int n, int c) {
    const unsigned char pair[2] = {static_cast<unsigned char>(lp->text()[n]),
                                   static_cast<unsigned char>(c)};
    if (pair[0] == pair[1]) return;
    hrecord(EDIT_CHANGE, lp, n, pair, 1);
    lp->text()[n] = static_cast<char>(c);
}
