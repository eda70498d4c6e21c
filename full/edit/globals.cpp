// The settings of the editing commands, every global of edit/ in one place, and the
// reset that gives each its start value (run once before main, then by edinit and the
// tests).
#include "edit/edit.h"

int curgoal;
int fillcol;
int tabsize;
int gmode;

void resetedit() {
    curgoal = 0;
    fillcol = 72;
    tabsize = 0;
    gmode = 0;
}

[[maybe_unused]] static const bool started = (resetedit(), true);
