// The plain scanner: a literal text looked for a line at a time. Candidates for its
// first character come from memchr (memrchr backward); the rest is compared through
// the case table built once per scan, or in UTF-8 mode, for a text with characters
// from 0x80 up, character by character, so that a match never begins or ends inside a
// character. A text without a line end must lie within one
// line; a text with line ends has one possible place per line, where its first line
// end meets the line's end, and only there does the comparison step into the next line.
#include "search/search.h"

#include "text/text.h"

#include <cstring>

namespace {

// The text being looked for, and where its line ends fall.
struct Plain {
    unsigned char text[NPAT]; // the text in buffer order, each byte folded by fold
    unsigned char raw[NPAT];  // the same bytes unfolded
    int len;                  // its length
    int firstnl;              // offset of its first line end, -1 when it has none
    int lines;                // the line ends it holds
    int tail;                 // characters after its last line end
    FoldTable fold;           // the case rule of this scan
    bool bychar;              // compared by characters: UTF-8 mode, bytes from 0x80 up
    bool checkstart;          // it begins with an invalid byte: test each match start
    int value[NPAT];          // by characters: at the offset of each, its folded value,
    int width[NPAT];          //   and its bytes
    Finder first;             // the places where its first character may begin
};

// TRUE when p->text[from..to) matches the bytes of lp from off under the case rule;
// from is the start of a character of the text.
bool samerun(const Plain *p, const Line *lp, int off, int from, int to) {
    const unsigned char *t = lp->text() + off - from;
    if (!p->bychar) {
        for (int i = from; i < to; ++i)
            if (p->fold.map[t[i]] != p->text[i]) return false;
        return true;
    }
    for (int i = from; i < to;) {
        if (p->width[i] == 1 && p->value[i] < 0x80) {
            if (p->fold.map[t[i]] != p->text[i]) return false;
            ++i;
            continue;
        }
        // A valid character of the text in the very bytes of the pattern's is equal.
        if (p->value[i] < CHAR_BYTE && std::memcmp(t + i, p->raw + i, p->width[i]) == 0) {
            i += p->width[i];
            continue;
        }
        int n;
        const int v = charvalue(t + i, lp->used - (off + i - from), &n);
        if (n != p->width[i] || foldchar(v) != p->value[i]) return false;
        i += n;
    }
    return true;
}

// TRUE when the whole text matches at (lp, off), stepping over line ends but never
// past the last line; *endl, *endo are then where the match ends.
bool matchesat(const Plain *p, const Line *header, Line *lp, int off, Line **endl, int *endo) {
    int i = 0;
    for (;;) {
        const unsigned char *nl = static_cast<const unsigned char *>(
            std::memchr(p->text + i, '\n', static_cast<size_t>(p->len - i)));
        const int run = (nl == nullptr ? p->len : static_cast<int>(nl - p->text)) - i;
        if (off + run > lp->used || !samerun(p, lp, off, i, i + run)) return false;
        i += run;
        off += run;
        if (i == p->len) break;
        // A line end of the text: the line must end here, and another one follow.
        if (off != lp->used || lp->next == header) return false;
        lp = lp->next;
        off = 0;
        ++i;
    }
    *endl = lp;
    *endo = off;
    return true;
}

// Forward from (lp, off): the first place at or after it where the text matches.
int forward(const Plain *p, Line *lp, int off, int leave) {
    Line *header = curbp->header;
    Line *endl;
    int endo;
    long rounds = 0;
    for (; lp != header; lp = lp->next, off = 0) {
        if (scanstopped(&rounds)) return ABORT;
        if (p->firstnl >= 0) {
            const int at = lp->used - p->firstnl;
            if (at >= off && (!p->checkstart || charstart(lp, at)) &&
                matchesat(p, header, lp, at, &endl, &endo)) {
                recordmatch(lp, at, endl, endo, FORWARD, leave);
                return TRUE;
            }
            continue;
        }
        const int last = lp->used - p->len; // the last offset a match fits at
        if (last < off) continue;
        Finder fi = p->first;
        findline(&fi, lp, last + 1, FORWARD);
        for (int at = findnext(&fi, off); at <= last; at = findnext(&fi, at + 1)) {
            if (scanstopped(&rounds)) return ABORT;
            if ((!p->checkstart || charstart(lp, at)) && samerun(p, lp, at, 0, p->len)) {
                recordmatch(lp, at, lp, at + p->len, FORWARD, leave);
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Backward from (lp, off): the match that ends last at or before it.
int backward(const Plain *p, Line *lp, int off, int leave) {
    Line *first = curbp->header->next;
    long rounds = 0;
    if (p->firstnl >= 0) {
        // The match ends on line e, p->lines lines after the line it starts on.
        const Line *dotline = lp;
        Line *e = lp;
        for (int k = 0; k < p->lines; ++k) {
            if (lp == first) return FALSE;
            lp = lp->prev;
        }
        for (;; lp = lp->prev, e = e->prev) {
            if (scanstopped(&rounds)) return ABORT;
            Line *endl;
            int endo;
            const int at = lp->used - p->firstnl;
            if (at >= 0 && (e != dotline || p->tail <= off) &&
                (!p->checkstart || charstart(lp, at)) &&
                matchesat(p, curbp->header, lp, at, &endl, &endo)) {
                recordmatch(endl, endo, lp, at, REVERSE, leave);
                return TRUE;
            }
            if (lp == first) return FALSE;
        }
    }
    for (int limit = off;; lp = lp->prev, limit = lp->used) {
        if (scanstopped(&rounds)) return ABORT;
        const int last = limit - p->len; // the last offset a match fits at
        if (last >= 0) {
            Finder fi = p->first;
            findline(&fi, lp, last + 1, REVERSE);
            for (int at = findprev(&fi, last + 1); at >= 0; at = findprev(&fi, at)) {
                if (scanstopped(&rounds)) return ABORT;
                if ((!p->checkstart || charstart(lp, at)) && samerun(p, lp, at, 0, p->len)) {
                    recordmatch(lp, at + p->len, lp, at, REVERSE, leave);
                    return TRUE;
                }
            }
        }
        if (lp == first) return FALSE;
    }
}

} // namespace

int plainscan(const char *text, int direction, int leave) {
    Plain p;
    p.len = static_cast<int>(std::strlen(text));
    Line *lp;
    int off;
    if (p.len == 0 || !scanstart(&lp, &off, direction)) return FALSE;
    makefold(&p.fold);
    p.firstnl = -1;
    p.lines = 0;
    p.tail = 0;
    p.bychar = false;
    for (int i = 0; i < p.len; ++i) {
        // The backward text is reversed: put it back in buffer order.
        const int c = static_cast<unsigned char>(text[direction == FORWARD ? i : p.len - 1 - i]);
        p.text[i] = p.fold.map[c];
        p.raw[i] = static_cast<unsigned char>(c);
        p.bychar |= utf8mode && c >= 0x80;
        ++p.tail;
        if (c == '\n') {
            if (p.firstnl < 0) p.firstnl = i;
            ++p.lines;
            p.tail = 0;
        }
    }
    // The characters of the text, each folded as a whole.
    int firstchar = p.text[0];
    for (int i = 0; i < p.len;) {
        int n;
        const int v = charvalue(p.raw + i, p.len - i, &n);
        if (i == 0) firstchar = v;
        p.value[i] = foldchar(v);
        p.width[i] = n;
        i += n;
    }
    p.checkstart = firstchar >= CHAR_BYTE;
    findchar(&p.first, firstchar);
    return direction == FORWARD ? forward(&p, lp, off, leave) : backward(&p, lp, off, leave);
}
