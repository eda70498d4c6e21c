// The plain scanner that looks for a literal text from dot forward or backward, and the
// record of the last match.
#include "search/search.h"

#include "edit/edit.h"
#include "text/text.h"

#include <cstdlib>

int matchsize = 0;
Line *mstart_line = nullptr;
int mstart_off = 0;
char *match = nullptr;
int matchlen = 0;

void recordmatch(Line *candl, int cando, Line *endl, int endo, int direction, int leave) {
    mstart_line = direction == FORWARD ? candl : endl;
    mstart_off = direction == FORWARD ? cando : endo;
    if (direction ^ leave)
        setdot(endl, endo);
    else
        setdot(candl, cando);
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
                recordmatch(candl, cando, sl, so, direction, leave);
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
