// Word wrap: the command the wrap hook runs when a space or a line end is typed beyond
// the fill column. It moves the word that ends at dot to a new line.
#include "edit/edit.h"
#include "text/text.h"

// TRUE when dot is on a space or a tab (a line end is neither).
static bool onspace() {
    const Line *lp = curwp->dot_line;
    if (curwp->dot_offset == lp->used) return false;
    const int c = lp->text()[curwp->dot_offset];
    return c == ' ' || c == '\t';
}

int wordwrap(int, int) {
    if (backchar(FALSE, 1) != TRUE) return FALSE;
    int count = 0;
    for (;;) {
        if (onspace()) {
            // Only the one blank before the word goes; the line breaks in its place.
            if (forwdel(FALSE, 1) != TRUE || lnewline() != TRUE) return FALSE;
            return forwchar(FALSE, count);
        }
        // A word that starts its line has no break point before it: going on from
        // offset 0 would break the line above instead.
        if (curwp->dot_offset == 0) break;
        ++count;
        backchar(FALSE, 1);
        // Once the search has stepped onto offset 0, the character there is not looked
        // at; only the first move back may land on a blank there.
        if (curwp->dot_offset == 0) break;
    }
    // No blank before the word: it stays, and a new line starts after it.
    curwp->dot_offset = curwp->dot_line->used;
    return lnewline();
}
