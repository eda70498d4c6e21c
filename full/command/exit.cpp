// Leaving the editor: exit-quorl and quick-exit.
#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstdlib>

// With an argument the editor leaves at once, discarding changes.
int quit(int f, int) {
    if (!f && anycb()) {
        const int s = eyesno("Modified buffers exist. Leave anyway");
        if (s != TRUE) {
            eprintf("");
            return s;
        }
    }
    vttidy();
    std::exit(0);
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
    quit(f, n);
    return TRUE;
}
