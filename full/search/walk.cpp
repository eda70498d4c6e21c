// Walking the text of the current buffer one character at a time, line ends read as
// newlines, the boundaries where scans stop, and the character comparisons under the
// case rule of EXACT mode.
#include "search/search.h"

#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

int nextchar(Line **lpp, int *offp, int direction) {
    if (direction == FORWARD) return stepchar(*lpp, *offp);
    Line *lp = *lpp;
    if (*offp == 0) {
        *lpp = lp->prev;
        *offp = lp->prev->used;
        return '\n';
    }
    return lp->text()[--*offp];
}

int scanstart(Line **lpp, int *offp, int direction) {
    Line *header = curbp->header;
    if (header->next == header) return FALSE;
    Line *lp = curwp->dot_line;
    int off = curwp->dot_offset;
    if (lp == header) {
        lp = direction == FORWARD ? header->next : header->prev;
        off = direction == FORWARD ? 0 : lp->used;
    }
    *lpp = lp;
    *offp = off;
    return TRUE;
}

int atboundary(const Line *lp, int off, int direction) {
    const Line *header = curbp->header;
    if (direction == FORWARD) return off == lp->used && lp->next == header;
    return off == 0 && lp == header->next;
}

// A letter a to z as upper case, unless the current buffer has EXACT.
static int fold(int c) {
    if ((curwp->buffer->modes & EXACT) == 0 && c >= 'a' && c <= 'z') return c & ~0x20;
    return c;
}

int eq(int x, int p) {
    return fold(x) == fold(p);
}

static bool bitset(const unsigned char *bitmap, int c) {
    return (bitmap[c >> 3] >> (c & 7)) & 1;
}

// The other case of a letter when case folds, else -1.
static int othercase(int c) {
    if (curwp->buffer->modes & EXACT) return -1;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return c ^ 0x20;
    return -1;
}

int elemeq(int x, const PatElem *pe) {
    const int kind = pe->kind & PE_KIND;
    switch (kind) {
    case PE_CHAR: return eq(x, pe->ch);
    case PE_ANY: return x != '\n';
    case PE_CLASS:
    case PE_NCLASS: {
        const int y = othercase(x);
        const bool in = bitset(pe->bitmap, x) || (y >= 0 && bitset(pe->bitmap, y));
        return kind == PE_CLASS ? in : !in;
    }
    default: eprintf("mceq: what is %d?", kind); return FALSE;
    }
}
