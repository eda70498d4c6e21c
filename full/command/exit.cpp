// Leaving the editor: exit-quorl and quick-exit.
#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstdlib>

// The exit status of a leave with the argument n: n itself when a status can carry it,
// otherwise 1. So "ESC 1 ^X^C" tells the caller (git, a script) that the edit was
// abandoned.
static int exitstatus(int n) {
    return n >= 0 && n <= 255 ? n : 1;
}

// With an argument the editor leaves at once, discarding changes, and exits with the
// argument as its status; without one it exits 0.
int quit(int f, int n) {
    if (!f && anycb()) {
        const int s = eyesno("Modified buffers exist. Leave anyway");
        if (s != TRUE) {
            eprintf("");
            return s;
        }
    }
    vttidy();
    std::exit(f ? exitstatus(n) : 0);
}

// Saves every changed visible buffer in list order, making each current for the save
// (the windows stay as they are); the first failed save keeps the editor running.
int quickexit(int f, int n) {
    Buffer *const oldbp = curbp;
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) {
        if ((bp->flags & (BUF_CHANGED | BUF_INVISIBLE)) != BUF_CHANGED) continue;
        curbp = bp;
        eprintf("[Saving %s]", bp->file_name);
        eprintf("\n");
        const int s = filesave(f, n);
        if (s != TRUE) {
            curbp = oldbp;
            return s;
        }
    }
    // Every change is saved: nothing is abandoned, so the status is 0 whatever n is.
    quit(TRUE, 0);
    return TRUE;
}
