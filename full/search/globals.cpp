// The state of searching, every global of search/ in one place: the pattern and its
// compiled forms, the last match and the replacement; and the reset that gives each its
// start value (run once before main, then by edinit and the tests).
#include "search/search.h"

#include <cstdlib>

#include "text/text.h"

char pat[NPAT];
char revpat[NPAT];
PatElem patelems[NPAT];
PatElem revelems[NPAT];
bool patismagic;
int matchsize;
Line *mstart_line;
int mstart_off;
char *match;
int matchlen;
char replace[NPAT];

void resetsearch() {
    setpattern("");
    patismagic = false;
    std::free(match);
    match = nullptr;
    matchlen = 0;
    mstart_line = nullptr;
    mstart_off = 0;
    replace[0] = '\0';
}

[[maybe_unused]] static const bool started = (resetsearch(), true);
