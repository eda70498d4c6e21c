// Walking the text of the current buffer, a byte or a whole character at a time, line
// ends read as newlines, the boundaries where scans stop, and the character comparisons
// under the case rule of EXACT mode.
#include "search/search.h"

#include "command/command.h"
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

int charvalue(const unsigned char *p, int n, int *len) {
    if (p[0] < 0x80 || !utf8mode) {
        *len = 1;
        return p[0];
    }
    const Char c = decodechar(p, n);
    *len = c.len;
    return c.valid ? c.code : CHAR_BYTE + p[0];
}

int charat(const Line *lp, int off, int *len) {
    return charvalue(lp->text() + off, lp->used - off, len);
}

int charbefore(const Line *lp, int off, int *len) {
    const unsigned char *t = lp->text();
    if (t[off - 1] < 0x80 || !utf8mode) {
        *len = 1;
        return t[off - 1];
    }
    // The first byte before off that is no continuation byte begins the character that
    // ends at off, if its sequence is exactly that long; else the byte before off is an
    // invalid byte of its own.
    for (int k = 1; k <= 4 && k <= off; ++k) {
        if ((t[off - k] & 0xC0) == 0x80) continue;
        int n;
        const int v = charvalue(t + off - k, k, &n);
        if (n == k) {
            *len = k;
            return v;
        }
        break;
    }
    *len = 1;
    return CHAR_BYTE + t[off - 1];
}

bool charstart(const Line *lp, int off) {
    const unsigned char *t = lp->text();
    if (!utf8mode || off == 0 || off == lp->used || (t[off] & 0xC0) != 0x80) return true;
    for (int k = 1; k <= 3 && k <= off; ++k) {
        if ((t[off - k] & 0xC0) == 0x80) continue;
        int n;
        charvalue(t + off - k, lp->used - off + k, &n);
        return n <= k;
    }
    return true;
}

int foldchar(int v) {
    if ((curwp->buffer->modes & EXACT) || v >= CHAR_BYTE) return v;
    if (v < 0x80) return fold(v);
    return casecode(v, true);
}

static bool bitset(const unsigned char *bitmap, int c) {
    return (bitmap[c >> 3] >> (c & 7)) & 1;
}

// TRUE when the class of pe lists the character v.
static bool classhas(const PatElem *pe, int v) {
    if (v < 256) return bitset(pe->bitmap, v);
    for (const int *r = pe->wide; r != nullptr && r[0] >= 0; r += 2)
        if (v >= r[0] && v <= r[1]) return true;
    return false;
}

int elemeq(int x, const PatElem *pe) {
    const int kind = pe->kind & PE_KIND;
    switch (kind) {
    case PE_CHAR: return foldchar(x) == foldchar(pe->ch);
    case PE_ANY: return x != '\n';
    case PE_CLASS:
    case PE_NCLASS: {
        bool in = classhas(pe, x);
        if (!in && (curwp->buffer->modes & EXACT) == 0 && x < CHAR_BYTE) {
            const int up = casecode(x, true);
            const int low = casecode(x, false);
            in = (up != x && classhas(pe, up)) || (low != x && classhas(pe, low));
        }
        return kind == PE_CLASS ? in : !in;
    }
    default: eprintf("mceq: what is %d?", kind); return FALSE;
    }
}

bool scanstopped(long *rounds) {
    return ++*rounds % ABORT_ROUNDS == 0 && abortpending();
}
