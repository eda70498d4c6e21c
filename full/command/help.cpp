// The help command: the help file shown in a window of its own, read once into an
// invisible VIEW buffer that every later use shows again.
#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"
#include "window/window.h"

#include <cstring>

int help(int, int) {
    Buffer *bp = bfind(HELPFILE, false, 0);
    char fname[NFILEN] = "";
    if (bp == nullptr) {
        const char *path = findfile(HELPFILE, false);
        if (path == nullptr) {
            eprintf("[Help file is not online]");
            return FALSE;
        }
        std::strcpy(fname, path);
    }
    if (splitwind(FALSE, 1) != TRUE) return FALSE;
    if (bp != nullptr)
        switchbuffer(bp);
    else if (visitfile(fname, FALSE) != TRUE)
        return FALSE;
    curbp->modes |= VIEW;
    curbp->flags |= BUF_INVISIBLE;
    touchmodes();
    return TRUE;
}
