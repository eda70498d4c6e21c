// The mark: setting it at dot and exchanging it with dot.
#include "commands/commands.h"

#include "kernel/kernel.h"

// Dot and mark are each a line and offset pair in the current window; swapmark refuses while the
// mark line is null, and a second swap undoes the first.
int setmark(int, int, int) {
    curwp->mark_line = curwp->dot_line;
    curwp->mark_offset = curwp->dot_offset;
    if (kbdmop == nullptr) eprintf("[Mark set]");
    return TRUE;
}

int swapmark(int, int, int) {
    if (curwp->mark_line == nullptr) {
        eprintf("No mark in this window");
        return FALSE;
    }
    // Dot is saved first, since the mark is about to overwrite it.
    Line *lp = curwp->dot_line;
    const int off = curwp->dot_offset;
    curwp->dot_line = curwp->mark_line;
    curwp->dot_offset = curwp->mark_offset;
    curwp->mark_line = lp;
    curwp->mark_offset = off;
    curwp->flags |= WIN_MOVE;
    return TRUE;
}
