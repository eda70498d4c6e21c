// The region: the text between dot and the mark of the current window. Measuring it,
// and the commands that kill, copy and change the case of it.
#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

void kstart() {
    if ((lastflag & CF_KILL) == 0) kdelete();
    thisflag |= CF_KILL;
}

int stepchar(Line *&lp, int &offset) {
    if (offset == lp->used) {
        lp = lp->next;
        offset = 0;
        return '\n';
    }
    return lp->text()[offset++];
}

// The mark is looked for on both sides of dot at once, one line each way per round, so
// that a mark near dot is found quickly in a large buffer whichever side it is on.
int getregion(Region *rp) {
    Line *markp = curwp->mark_line;
    if (markp == nullptr) {
        eprintf("No mark set in this window");
        return FALSE;
    }
    Line *dotp = curwp->dot_line;
    const int doto = curwp->dot_offset;
    const int marko = curwp->mark_offset;
    if (dotp == markp) {
        rp->start_line = dotp;
        rp->start_offset = doto < marko ? doto : marko;
        rp->size = doto < marko ? marko - doto : doto - marko;
        return TRUE;
    }
    Line *header = curbp->header;
    Line *flp = dotp; // the forward walker: fsize bytes from dot to its line's start
    Line *blp = dotp; // the backward walker: bsize bytes from its line's start to dot
    long fsize = static_cast<long>(dotp->used) - doto + 1;
    long bsize = doto;
    while (flp != header || blp->prev != header) {
        if (flp != header) {
            flp = flp->next;
            if (flp == markp) {
                rp->start_line = dotp;
                rp->start_offset = doto;
                rp->size = fsize + marko;
                return TRUE;
            }
            fsize += flp->used + 1;
        }
        if (blp->prev != header) {
            blp = blp->prev;
            bsize += blp->used + 1;
            if (blp == markp) {
                rp->start_line = markp;
                rp->start_offset = marko;
                rp->size = bsize - marko;
                return TRUE;
            }
        }
    }
    eprintf("Bug: lost mark");
    return FALSE;
}

int killregion(int, int) {
    if (curbp->modes & VIEW) return viewerror();
    Region region;
    const int s = getregion(&region);
    if (s != TRUE) return s;
    kstart();
    curwp->dot_line = region.start_line;
    curwp->dot_offset = region.start_offset;
    return ldelete(region.size, true);
}

// Copying is allowed in VIEW mode: the text does not change.
int copyregion(int, int) {
    Region region;
    const int s = getregion(&region);
    if (s != TRUE) return s;
    kstart();
    Line *lp = region.start_line;
    int offset = region.start_offset;
    for (long i = 0; i < region.size; ++i)
        if (kinsert(stepchar(lp, offset)) != TRUE) return FALSE;
    eprintf("[region copied]");
    return TRUE;
}

// Puts every character of the region into upper (or lower) case; dot and mark stay.
static int caseregion(bool upper) {
    if (curbp->modes & VIEW) return viewerror();
    Region region;
    const int s = getregion(&region);
    if (s != TRUE) return s;
    lchange(WIN_HARD);
    Line *lp = region.start_line;
    int offset = region.start_offset;
    for (long i = 0; i < region.size; ++i) {
        // A character of several bytes changes as its first byte is reached.
        if (offset < lp->used && unitalign(lp->text(), lp->used, offset) == offset)
            casechar(lp, offset, upper);
        stepchar(lp, offset);
    }
    return TRUE;
}

int lowerregion(int, int) {
    return caseregion(false);
}

int upperregion(int, int) {
    return caseregion(true);
}
