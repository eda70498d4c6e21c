// Deleting buffers, and the buffer commands that delete, rename and unmark them.
#include "text/text.h"

#include <cstdlib>
#include <cstring>

#include "command/command.h"
#include "screen/screen.h"

int freebuffer(Buffer *bp) {
    if (bp->windows != 0) {
        eprintf("Buffer is being displayed");
        return FALSE;
    }
    const int status = bclear(bp);
    if (status != TRUE) return status;
    lrelease(bp->header);
    undoreset(bp);
    bunlink(bp);
    // The list buffer is made again when it is next needed.
    if (bp == blistp) blistp = nullptr;
    delete bp;
    return TRUE;
}

int killbuffer(int, int) {
    char name[NBUFN];
    const int status = ereply("Kill buffer: ", name, NBUFN);
    if (status != TRUE) return status;
    Buffer *bp = bfind(name, false, 0);
    // Internal buffers cannot be deleted; a name nobody has is no error. The list
    // buffer stays even when reading a file into it has made it visible, since
    // list-buffers always refills it.
    if (bp == nullptr || bp == blistp || (bp->flags & BUF_INVISIBLE)) return TRUE;
    return freebuffer(bp);
}

int namebuffer(int, int) {
    char name[NBUFN];
    for (;;) {
        // An empty name is refused: from a command line the reply can be empty, and a
        // buffer with no name would match every later empty reply as taken, asking
        // forever once the line has no tokens left.
        if (ereply("Change buffer name to: ", name, NBUFN) != TRUE || name[0] == '\0') return FALSE;
        const Buffer *other = bfind(name, false, 0);
        if (other == nullptr || other == curbp) break;
    }
    std::strcpy(curbp->name, name);
    // The list stays in name order under the new name.
    bunlink(curbp);
    blink(curbp);
    curwp->flags |= WIN_MODE;
    eerase();
    return TRUE;
}

int unmarkbuffer(int, int) {
    curbp->flags &= ~BUF_CHANGED;
    curwp->flags |= WIN_MODE;
    return TRUE;
}
