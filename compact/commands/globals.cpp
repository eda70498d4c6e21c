// The commands' state, every global of commands/ in one place: the goal column of
// vertical motion and the search pattern with the direction of the last search; and
// the reset that gives each its start value (run once before main, then by edinit and
// the tests).
#include "commands/commands.h"

#include "kernel/kernel.h"

int curgoal;
char pat[NPAT];
int npat;
int srch_lastdir;

void resetcommands() {
    curgoal = 0;
    pat[0] = '\0';
    npat = 0;
    srch_lastdir = STEP_NONE;
}

[[maybe_unused]] static const bool started = (resetcommands(), true);
