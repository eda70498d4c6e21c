// The record of the last match: where a scan leaves dot and the start of the match,
// and the copy of its text.
#include "search/search.h"

#include "edit/edit.h"
#include "text/text.h"

#include <cstdlib>

void recordmatch(Line *candl, int cando, Line *endl, int endo, int direction, int leave) {
    mstart_line = direction == FORWARD ? candl : endl;
    mstart_off = direction == FORWARD ? cando : endo;
    if (direction ^ leave)
        setdot(endl, endo);
    else
        setdot(candl, cando);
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
