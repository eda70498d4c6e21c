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
// characters taken by alternatives that failed do not count).
static int domatch(const PatElem *pe, int direction, Line **lpp, int *offp, int *len) {
    Line *cl = *lpp;
    int co = *offp;
    int n = 0;
    const int back = direction ^ 1;
    if (pe->kind == PE_BOL) {
        if (co != 0) return FALSE;
        ++pe;
    }
    if (pe->kind == PE_EOL) {
        if (co != cl->used) return FALSE;
        ++pe;
    }
    while (pe->kind != PE_END) {
        int x = nextchar(&cl, &co, direction);
        if (pe->kind & PE_CLOSURE) {
            // The longest repetition first (never across a line end), then each
            // shorter one down to none.
            int count = 0;
            while (x != '\n' && elemeq(x, pe)) {
                x = nextchar(&cl, &co, direction);
                ++count;
            }
            for (;;) {
                nextchar(&cl, &co, back);
                Line *rl = cl;
                int ro = co;
                int rest = 0;
                if (domatch(pe + 1, direction, &rl, &ro, &rest)) {
                    cl = rl;
                    co = ro;
                    n += count + rest;
                    break;
                }
                if (count == 0) return FALSE;
                --count;
            }
            break;
        }
        if (pe->kind == PE_BOL || pe->kind == PE_EOL) {
            // Met only last: at the start of a line when walking backward, at its end
            // walking forward. The character just taken must be a line end.
            const bool crossed = pe->kind == PE_BOL ? co == cl->used : co == 0;
            if (!crossed) return FALSE;
            nextchar(&cl, &co, back);
            break;
        }
        if (!elemeq(x, pe)) return FALSE;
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
    Line *cl = curwp->dot_line;
    int co = curwp->dot_offset;
    while (!atboundary(cl, co, direction)) {
        Line *ml = cl;
        int mo = co;
        int len = 0;
        matchsize = 0;
        if (domatch(elems, direction, &ml, &mo, &len)) {
            matchsize = len;
            found(cl, co, ml, mo, direction, leave);
            return TRUE;
        }
        nextchar(&cl, &co, direction);
    }
    return FALSE;
}

int plainscan(const char *text, int direction, int leave) {
    const unsigned char *t = reinterpret_cast<const unsigned char *>(text);
    Line *cl = curwp->dot_line;
    int co = curwp->dot_offset;
    if (t[0] == '\0' || atboundary(cl, co, direction)) return FALSE;
    for (;;) {
        Line *candl = cl;
        const int cando = co;
        if (eq(nextchar(&cl, &co, direction), t[0])) {
            // The rest of the text may run over the end of the last line.
            Line *sl = cl;
            int so = co;
            int i = 1;
            while (t[i] != '\0' && eq(nextchar(&sl, &so, direction), t[i])) ++i;
            if (t[i] == '\0') {
                found(candl, cando, sl, so, direction, leave);
                return TRUE;
            }
        }
        if (atboundary(cl, co, direction)) return FALSE;
    }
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
