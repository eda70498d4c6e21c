// What the benchmarks of morvane30 share: the current buffer emptied and its window
// painted afresh on the terminal they recorded it with.
#pragma once

#include "display/display.h"
#include "kernel/kernel.h"

// Empties the current buffer, puts the window back to its first state, paints the
// whole screen and forgets the bytes io recorded for it.
inline void paintempty(TestIO &io) {
    curbp->flags = 0;
    bclear(curbp);
    curwp->top_line = curwp->dot_line = curbp->header;
    curwp->dot_offset = 0;
    curwp->mark_line = nullptr;
    curwp->flags = WIN_HARD | WIN_MODE;
    thisflag = lastflag = 0;
    sgarbf = TRUE;
    update();
    io.take();
}
