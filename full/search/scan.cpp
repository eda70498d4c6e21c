// The matcher of compiled patterns with its backtracking closures, the two scanners
// that look for a match from dot forward or backward, and the record of the last match.
#include "search/search.h"

#include "edit/edit.h"
#include "text/text.h"

#include <cstdlib>

int matchsize = 0;
Line *mstart_line = nullptr;
int mstart_off = 0;
char *match = nullptr;
int matchlen = 0;

// matchhere, also counting in *len the characters the match took (line ends count one;
// characters taken by alternatives that failed do not count). No element takes a
// character past the boundary of the text in direction.
static int domatch(const PatElem *pe, int direction, Line **lpp, int *offp, int *len) {
    Line *cl = *lpp;
    int co = *offp;
    int n = 0;
    const int back = direction ^ 1;
    while (pe->kind != PE_END) {
        if (pe->kind == PE_BOL || pe->kind == PE_EOL) {
            // Anchors take no character: the position must be a line start or end.
            if (co != (pe->kind == PE_BOL ? 0 : cl->used)) return FALSE;
            ++pe;
            continue;
        }
        if (pe->kind & PE_CLOSURE) {
            // The longest repetition first (never across a line end), then each
            // shorter one down to none.
            int count = 0;
            while (!atboundary(cl, co, direction)) {
                Line *sl = cl;
                const int so = co;
                const int x = nextchar(&cl, &co, direction);
                if (x == '\n' || !elemeq(x, pe)) {
                    cl = sl;
                    co = so;
                    break;
                }
                ++count;
            }
            for (;;) {
                Line *rl = cl;
                int ro = co;
                int rest = 0;
                if (domatch(pe + 1, direction, &rl, &ro, &rest)) {
                    *lpp = rl;
                    *offp = ro;
                    *len = n + count + rest;
                    return TRUE;
                }
                if (count == 0) return FALSE;
                --count;
                nextchar(&cl, &co, back);
            }
        }
        if (atboundary(cl, co, direction) || !elemeq(nextchar(&cl, &co, direction), pe))
            return FALSE;
        ++n;
        ++pe;
    }
    *lpp = cl;
    *offp = co;
    *len = n;
    return TRUE;
}

int matchhere(const PatElem *elems, int direction, Line **lpp, int *offp) {
    int len;
    return domatch(elems, direction, lpp, offp, &len);
}

// Records a match found by a scan in direction: the candidate (candl, cando) where the
// scan stood and the far end (endl, endo) it reached. Dot goes to the far end when
// direction XOR leave is 1, else to the candidate.
static void found(Line *candl, int cando, Line *endl, int endo, int direction, int leave) {
    mstart_line = direction == FORWARD ? candl : endl;
    mstart_off = direction == FORWARD ? cando : endo;
    if (direction ^ leave)
        setdot(endl, endo);
    else
        setdot(candl, cando);
}

int magicscan(const PatElem *elems, int direction, int leave) {
    Line *cl;
    int co;
    if (!scanstart(&cl, &co, direction)) return FALSE;
    // Every position is a candidate, the boundary too: a match there takes nothing.
    for (;;) {
        Line *ml = cl;
        int mo = co;
        int len = 0;
        matchsize = 0;
        if (domatch(elems, direction, &ml, &mo, &len)) {
            matchsize = len;
            found(cl, co, ml, mo, direction, leave);
            return TRUE;
        }
        if (atboundary(cl, co, direction)) return FALSE;
        nextchar(&cl, &co, direction);
    }
}

int plainscan(const char *text, int direction, int leave) {
    const unsigned char *t = reinterpret_cast<const unsigned char *>(text);
    Line *cl;
    int co;
    if (t[0] == '\0' || !scanstart(&cl, &co, direction)) return FALSE;
    while (!atboundary(cl, co, direction)) {
        Line *candl = cl;
        const int cando = co;
        if (eq(nextchar(&cl, &co, direction), t[0])) {
            Line *sl = cl;
            int so = co;
            int i = 1;
            while (t[i] != '\0' && !atboundary(sl, so, direction) &&
                   eq(nextchar(&sl, &so, direction), t[i]))
                ++i;
            if (t[i] == '\0') {
                found(candl, cando, sl, so, direction, leave);
                return TRUE;
            }
        }
    }
    return FALSE;
}

void keepmatch() {
    std::free(match);
    matchlen = 0;
    match = static_cast<char *>(std::malloc(static_cast<size_t>(matchsize) + 1));
    if (match == nullptr) return;
    Line *lp = mstart_line;
    int off = mstart_off;
    for (int i = 0; i < matchsize; ++i) match[i] = static_cast<char>(nextchar(&lp, &off, FORWARD));
    match[matchsize] = '\0';
    matchlen = matchsize;
}
