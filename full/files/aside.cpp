// Reading a file into a buffer set aside for it: the buffers of command files and of
// the help file. Such a buffer is a new one, or one that already holds the same file
// unchanged and unseen, so that no buffer the user edits is ever read over, renamed or
// put in VIEW mode by them.
#include "files/files.h"

#include "text/text.h"

#include <cstring>

// TRUE when reading fname over bp loses nothing: bp holds that file unchanged in VIEW
// mode and no window shows it (what an earlier failed run of the file leaves).
static bool spare(const Buffer *bp, const char *fname) {
    return (bp->flags & BUF_CHANGED) == 0 && (bp->modes & VIEW) != 0 && bp->windows == 0 &&
           std::strcmp(bp->file_name, fname) == 0;
}

Buffer *readaside(const char *fname, const char *base, int flags, int *status) {
    char bname[NBUFN];
    copytext(bname, NBUFN, base);
    Buffer *bp = bfind(bname, false, 0);
    if (bp != nullptr && !spare(bp, fname)) {
        uniquename(bname);
        bp = nullptr;
    }
    if (bp == nullptr) bp = bfind(bname, true, 0);
    if (bp == nullptr) {
        *status = FALSE;
        return nullptr;
    }
    bp->modes = VIEW;
    Buffer *current = curbp;
    curbp = bp;
    *status = readin(fname, TRUE);
    curbp = current;
    bp->flags |= flags;
    return bp;
}
