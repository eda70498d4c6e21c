// The file commands: reading a file into the current buffer, visiting a file in a
// buffer of its own, writing and saving a buffer, and naming its file. File names are
// taken exactly as typed; no command changes their case, and a name too long for a
// file name area is refused, never cut.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <cstring>

namespace {

// Bytes of a file name reply: one more than a file name may hold, so that a name too
// long shows itself instead of being cut to fit.
constexpr int NFNAME = NFILEN + 1;

// Reads a file name into fname (NFNAME bytes): TRUE with a name that fits, FALSE when
// the reply is empty or the name too long (with the message), ABORT when cancelled.
int readfname(const char *prompt, char *fname) {
    const int s = ereply(prompt, fname, NFNAME);
    if (s == TRUE && !fnamefits(fname)) return FALSE;
    return s;
}

// Gives every window on the buffer a new mode line.
void modechanged(Buffer *bp) {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next)
        if (wp->buffer == bp) wp->flags |= WIN_MODE;
}

// Shows bp, which already holds the file, in the current window with dot on its
// middle row.
int showold(Buffer *bp) {
    wswitch(curwp, bp);
    curwp->top_line = backlines(bp, curwp->dot_line, curwp->rows / 2);
    if (kbdmop == nullptr) eprintf("[Old buffer]");
    return TRUE;
}

// The buffer a new file is read into: named after the file, or as the user says
// while that name is taken; an empty answer takes the buffer of the file's name.
// Null with *s the answer when the user gave up, or with *s FALSE on failure.
Buffer *newbuffer(const char *fname, int *s) {
    char bname[NBUFN];
    makename(bname, fname);
    while (bfind(bname, FALSE) != nullptr) {
        *s = ereply("Buffer name: ", bname, NBUFN);
        if (*s == ABORT) return nullptr;
        if (*s == FALSE) {
            makename(bname, fname);
            return bfind(bname, FALSE);
        }
    }
    Buffer *bp = bfind(bname, TRUE);
    if (bp == nullptr) {
        eprintf("Cannot create buffer");
        *s = FALSE;
    }
    return bp;
}

} // namespace

int fileread(int, int, int) {
    char fname[NFNAME];
    const int s = readfname("Read file: ", fname);
    if (s != TRUE) return s;
    return readin(fname);
}

int filevisit(int, int, int) {
    char fname[NFNAME];
    int s = readfname("Visit file: ", fname);
    if (s != TRUE) return s;
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next)
        if (std::strcmp(bp->file_name, fname) == 0) return showold(bp);
    Buffer *bp = newbuffer(fname, &s);
    if (bp == nullptr) return s;
    wswitch(curwp, bp);
    return readin(fname);
}

int filewrite(int, int, int) {
    char fname[NFNAME];
    int s = readfname("Write file: ", fname);
    if (s != TRUE) return s;
    s = partialguard(fname);
    if (s == TRUE) s = saveguard(fname);
    if (s != TRUE) return s;
    if (writeout(fname) != TRUE) return FALSE;
    std::strcpy(curbp->file_name, fname);
    // Written out deliberately, so a part read is no longer a danger to its file.
    curbp->flags &= ~(BUF_CHANGED | BUF_PARTIAL);
    undosaved(curbp);
    takestamp(curbp);
    modechanged(curbp);
    return TRUE;
}

int filesave(int, int, int) {
    if ((curbp->flags & BUF_CHANGED) == 0) return TRUE;
    if (curbp->file_name[0] == '\0') {
        eprintf("No file name");
        return FALSE;
    }
    if ((curbp->flags & BUF_PARTIAL) != 0) {
        eprintf("File was read only in part; not saved");
        return FALSE;
    }
    const int s = saveguard(curbp->file_name);
    if (s != TRUE) return s;
    if (writeout(curbp->file_name) != TRUE) return FALSE;
    curbp->flags &= ~BUF_CHANGED;
    undosaved(curbp);
    takestamp(curbp);
    modechanged(curbp);
    return TRUE;
}

int filename(int, int, int) {
    char fname[NFNAME];
    if (ereply("Name: ", fname, NFNAME) == ABORT) return ABORT;
    // An empty reply clears the name; one too long leaves it as it was.
    if (!fnamefits(fname)) return FALSE;
    std::strcpy(curbp->file_name, fname);
    // The file of the new name was neither read nor written by this buffer.
    curbp->disk = DiskStamp{};
    modechanged(curbp);
    return TRUE;
}
