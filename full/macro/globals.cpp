// The state of the macro language, every global of macro/ in one place, and the reset
// that gives each its start value (run once before main, then by edinit and the
// tests; never while a command line runs).
#include "macro/macro.h"

#include "text/text.h"

const char *execline;
bool lineexec;
int status;
int nesting;
bool overnested;
UserVar uservars[NUVARS];
int debug;
int targetflags;
int seed;
int skipdepth;
bool storing;
Buffer *storebuf;

void resetmacro() {
    execline = nullptr;
    lineexec = false;
    status = TRUE;
    nesting = 0;
    overnested = false;
    clearuservars();
    debug = FALSE;
    targetflags = 0;
    seed = 0;
    skipdepth = 0;
    storing = false;
    storebuf = nullptr;
}

[[maybe_unused]] static const bool started = (resetmacro(), true);
