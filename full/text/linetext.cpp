// The dot line as a string: read for the variable that shows the current line, and
// replaced for the variable that sets it.
#include "text/text.h"

#include <cstring>

#include "edit/edit.h"

const char *lgettext() {
    static char text[128];
    const Line *lp = curwp->dot_line;
    const int n = lp->used < 127 ? lp->used : 127;
    std::memcpy(text, lp->text(), static_cast<size_t>(n));
    text[n] = '\0';
    return text;
}

int lputtext(const char *s) {
    curwp->dot_offset = 0;
    const int killed = killline(TRUE, 1);
    if (killed != TRUE) return killed;
    // Killing the last line leaves dot at the end of the buffer.
    const bool atend = curwp->dot_line == curbp->header;
    for (; *s != '\0'; ++s) {
        const int ok = *s == '\n' ? lnewline() : linsert(1, static_cast<unsigned char>(*s));
        if (ok != TRUE) return FALSE;
    }
    // Text inserted at the end forms a new last line, whose line end is implied.
    const bool implied = atend && curwp->dot_line != curbp->header;
    // The kill took the line end too; put it back and stay on the line just written.
    const int status = lnewline();
    backline(TRUE, 1);
    // A last line needs no line end of its own: the empty line split off goes again.
    if (implied && status == TRUE) {
        Line *const line = curwp->dot_line;
        const int offset = curwp->dot_offset;
        curwp->dot_line = curbp->header->prev;
        curwp->dot_offset = 0;
        ldelete(1, false);
        curwp->dot_line = line;
        curwp->dot_offset = offset;
    }
    return status;
}
