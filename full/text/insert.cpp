// Insertion primitives: characters at dot and the split of the dot line.
#include "text/text.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "screen/screen.h"

// Puts n bytes at to: those of p, or n copies of c when p is null.
static void putbytes(unsigned char *to, const unsigned char *p, int n, int c) {
    if (p != nullptr)
        std::memcpy(to, p, static_cast<size_t>(n));
    else
        std::memset(to, c, static_cast<size_t>(n));
}

// Inserts n bytes (p, or copies of c) at the end of the buffer (dot on the header at
// offset 0): the new characters make a new last line, recorded as its line end
// followed by them. No other window is adjusted on this path.
static int appendline(const unsigned char *p, int n, int c) {
    const long before = lserial();
    Line *lp = lalloc(n);
    if (lp == nullptr) return FALSE;
    static const unsigned char lineend = '\n';
    hrecord(EDIT_INSERT, curbp->header, 0, &lineend, 1);
    const int at = hrecord(EDIT_INSERT, curbp->header, 0, p, n, c);
    llink(lp, curbp->header);
    putbytes(lp->text(), p, n, c);
    curwp->dot_line = lp;
    curwp->dot_offset = n;
    hplace(curbp, lp, at);
    lkeep(curbp, before, 1);
    return TRUE;
}

// Inserts n bytes (p, or copies of c) at dot; the work of linsert and linstext.
static int insertrun(const unsigned char *p, int n, int c) {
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
        return n == 0 ? TRUE : appendline(p, n, c);
    }
    const int doto = curwp->dot_offset;
    const int at = hrecord(EDIT_INSERT, lp1, doto, p, n, c);
    // The record may move when it grows; positions on it are matched by address.
    const std::uintptr_t old = reinterpret_cast<std::uintptr_t>(lp1);
    Line *lp2 = lp1;
    if (n > lp1->size - lp1->used) {
        lp2 = lgrow(lp1, static_cast<long>(lp1->used) + n);
        // The history holds a change that did not happen: it can no longer be replayed.
        if (lp2 == nullptr) {
            undoreset(curbp);
            return FALSE;
        }
        lp2->prev->next = lp2;
        lp2->next->prev = lp2;
    }
    std::memmove(lp2->text() + doto + n, lp2->text() + doto, static_cast<size_t>(lp2->used - doto));
    lp2->used += n;
    putbytes(lp2->text() + doto, p, n, c);
    hplace(curbp, lp2, at);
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

int linsert(int n, int c) {
    return insertrun(nullptr, n, c);
}

int lnewline() {
    if (curbp->modes & VIEW) return viewerror();
    lchange(WIN_HARD);
    Line *lp1 = curwp->dot_line;
    const int doto = curwp->dot_offset;
    const long before = lserial();
    Line *lp2 = lalloc(doto);
    if (lp2 == nullptr) return FALSE;
    static const unsigned char lineend = '\n';
    const int at = hrecord(EDIT_INSERT, lp1, doto, &lineend, 1);
    std::memcpy(lp2->text(), lp1->text(), static_cast<size_t>(doto));
    std::memmove(lp1->text(), lp1->text() + doto, static_cast<size_t>(lp1->used - doto));
    lp1->used -= doto;
    llink(lp2, lp1);
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->top_line == lp1) wp->top_line = lp2;
        splitpos(wp->dot_line, wp->dot_offset, lp1, lp2, doto);
        splitpos(wp->mark_line, wp->mark_offset, lp1, lp2, doto);
    }
    hplace(curbp, lp1, at + 1);
    lkeep(curbp, before, 1);
    return TRUE;
}

int linstext(const unsigned char *text, long n) {
    if (curbp->modes & VIEW) return viewerror();
    if (n <= 0) return n == 0 ? TRUE : FALSE;
    // At the end of the buffer the text goes into a new last line, whose own line end
    // the text's last one becomes.
    const bool atend = curwp->dot_line == curbp->header;
    if (atend) {
        if (lnewline() != TRUE) return FALSE;
        curwp->dot_line = curbp->header->prev;
        curwp->dot_offset = 0;
    }
    const unsigned char *end = text + n;
    for (const unsigned char *p = text; p < end;) {
        const auto *nl =
            static_cast<const unsigned char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const long len = (nl != nullptr ? nl : end) - p;
        if (len > INT_MAX) return FALSE;
        int s = TRUE;
        if (len > 0) s = insertrun(p, static_cast<int>(len), 0);
        if (s == TRUE && nl != nullptr) s = lnewline();
        if (s != TRUE) return s;
        // The first piece opened the step the rest of the text goes into.
        if (p == text) hreserve(n);
        p += len + (nl != nullptr ? 1 : 0);
    }
    if (atend && end[-1] == '\n') return ldelete(1, false);
    return TRUE;
}

int lputc(Line *lp, int off, int c) {
    if (curbp->modes & VIEW) return viewerror();
    const unsigned char pair[2] = {lp->text()[off], static_cast<unsigned char>(c)};
    if (pair[0] == pair[1]) return TRUE;
    hrecord(EDIT_CHANGE, lp, off, pair, 1);
    lp->text()[off] = pair[1];
    lchange(lp == curwp->dot_line ? WIN_EDIT : WIN_HARD);
    return TRUE;
}

void llinked(Line *first, Line *last) {
    std::string text;
    for (const Line *lp = first;; lp = lp->next) {
        text.append(reinterpret_cast<const char *>(lp->text()), static_cast<size_t>(lp->used));
        text += '\n';
        if (lp == last) break;
    }
    // The lines were linked behind the history's back: its known line is counted again.
    hplace(curbp, curbp->header->next, 0);
    hrecord(EDIT_INSERT, first, 0, reinterpret_cast<const unsigned char *>(text.data()),
            static_cast<long>(text.size()));
}
