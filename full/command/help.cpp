// The help command: the help file shown in a window of its own, read once into an
// invisible VIEW buffer of its own that every later use shows again. A buffer of the
// user's that happens to have the help file's name is never taken over or hidden.
#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"
#include "window/window.h"

#include <cstring>

// The help's own buffer: the one called HELPFILE when help made it (invisible), else an
// invisible buffer help read the file path into under another name; null when none.
static Buffer *helpbuffer(const char *path) {
    Buffer *bp = bfind(HELPFILE, false, 0);
    if (bp != nullptr && (bp->flags & BUF_INVISIBLE)) return bp;
    if (path == nullptr) return nullptr;
    for (bp = bheadp; bp != nullptr; bp = bp->next)
        if ((bp->flags & BUF_INVISIBLE) && (bp->modes & VIEW) &&
            std::strcmp(bp->file_name, path) == 0)
            return bp;
    return nullptr;
}

int help(int, int) {
    Buffer *bp = helpbuffer(nullptr);
    if (bp == nullptr) {
        const char *path = findfile(HELPFILE, false);
        if (path == nullptr) {
            eprintf("[Help file is not online] M-X describe-bindings lists the keys");
            return FALSE;
        }
        bp = helpbuffer(path);
        int s = TRUE;
        if (bp == nullptr) bp = readaside(path, HELPFILE, BUF_INVISIBLE, &s);
        if (s != TRUE) return s;
    }
    if (splitwind(FALSE, 1) != TRUE) return FALSE;
    switchbuffer(bp);
    curbp->modes |= VIEW;
    curbp->flags |= BUF_INVISIBLE;
    touchmodes();
    return TRUE;
}
