// The file commands: read, insert, find, view, write and save files, and change a
// buffer's file name; with visitfile, which finds or makes the buffer for a file.
#include "files/files.h"

#include <cstring>

#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

// Bytes of a file name reply: one more than a file name may hold, so that a name too
// long reaches the workers whole enough to be refused instead of being cut to fit.
constexpr int NFREPLY = NFILEN + 1;

// Records a successful write of curbp: unchanged, whole on disk as stamped now, and
// its mode lines redrawn.
static void written() {
    curbp->flags &= ~(BUF_CHANGED | BUF_PARTIAL);
    undosaved(curbp);
    takestamp(curbp);
    bhint(curbp, WIN_MODE);
}

int fileread(int, int) {
    char fname[NFREPLY];
    const int status = guardedreply("Read file: ", fname, NFREPLY, false);
    if (status != TRUE) return status;
    return readin(fname, TRUE);
}

int insfile(int, int) {
    char fname[NFREPLY];
    const int status = guardedreply("Insert file: ", fname, NFREPLY, true);
    if (status != TRUE) return status;
    return readinto(fname);
}

int filevisit(int, int) {
    char fname[NFREPLY];
    const int status = guardedreply("Find file: ", fname, NFREPLY, false);
    if (status != TRUE) return status;
    return visitfile(fname, TRUE);
}

int viewfile(int, int) {
    char fname[NFREPLY];
    int status = guardedreply("View file: ", fname, NFREPLY, false);
    if (status != TRUE) return status;
    status = visitfile(fname, FALSE);
    if (status != FALSE) {
        curwp->buffer->modes |= VIEW;
        touchmodes();
    }
    return status;
}

int filewrite(int, int) {
    char fname[NFREPLY];
    int status = guardedreply("Write file: ", fname, NFREPLY, false);
    if (status != TRUE) return status;
    if (!fnamecheck(fname)) return FALSE;
    status = partialguard(fname);
    if (status == TRUE) status = saveguard(fname);
    if (status != TRUE) return status;
    status = writeout(fname);
    if (status == TRUE) {
        std::strcpy(curbp->file_name, fname);
        written();
    }
    return status;
}

int filesave(int, int) {
    if (curbp->modes & VIEW) return viewerror();
    if ((curbp->flags & BUF_CHANGED) == 0) return TRUE;
    if (curbp->file_name[0] == '\0') {
        eprintf("No file name");
        return FALSE;
    }
    int status = saveguard(curbp->file_name);
    if (status != TRUE) return status;
    status = writeout(curbp->file_name);
    if (status == TRUE) written();
    return status;
}

int filename(int, int) {
    if (restricted) return restricterror();
    char fname[NFREPLY];
    const int status = ereplywhole("Name: ", fname, NFREPLY);
    if (status == ABORT) return ABORT;
    if (status == TRUE && !fnamecheck(fname)) return FALSE;
    std::strcpy(curbp->file_name, status == FALSE ? "" : fname);
    bhint(curbp, WIN_MODE);
    curbp->modes &= ~VIEW;
    // The file of the new name was neither read nor written by this buffer.
    curbp->flags &= ~BUF_PARTIAL;
    curbp->disk = DiskStamp{};
    return TRUE;
}

int visitfile(const char *fname, int flag) {
    if (!fnamecheck(fname)) return FALSE;
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) {
        if ((bp->flags & BUF_INVISIBLE) || std::strcmp(bp->file_name, fname) != 0) continue;
        switchbuffer(bp);
        // Show the old dot with some text above it.
        curwp->top_line = lbackward(curwp->dot_line, curwp->rows / 2, curbp);
        curwp->flags |= WIN_MODE | WIN_HARD;
        eprintf("[Old buffer]");
        return TRUE;
    }
    char bname[NBUFN];
    makename(bname, fname);
    Buffer *bp = nullptr;
    while (bp == nullptr && bfind(bname, false, 0) != nullptr) {
        const int status = ereply("Buffer name: ", bname, NBUFN);
        if (status == ABORT) return ABORT;
        if (status == FALSE) {
            // An empty reply takes the buffer of the made name; its text is replaced.
            makename(bname, fname);
            bp = bfind(bname, false, 0);
        }
    }
    if (bp == nullptr) {
        bp = bfind(bname, true, 0);
        if (bp == nullptr) {
            eprintf("Cannot create buffer");
            return FALSE;
        }
    }
    // The buffer holds its file now, so it is not read for being shown. Until readin
    // places them, dot and mark are the buffer's own (the current window's, when it
    // shows the buffer already), so a refused read leaves them where the user had them.
    bp->active = true;
    if (bp != curbp) switchbuffer(bp);
    return readin(fname, flag);
}
